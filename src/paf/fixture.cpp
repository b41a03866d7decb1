// Parsing of the fixture text. Every field is first unescaped into CP437
// bytes, keeping track of which blanks were typed plainly (they trim and
// separate) and which were escaped (they stay).
#include "paf/fixture.h"

#include <charconv>
#include <map>
#include <optional>

#include "paf/date_encoder.h"
#include "text/ascii_case.h"
#include "text/cp437.h"

namespace corvandel::paf {
namespace {

// A field's bytes, and for each byte whether it is a plain blank or tab.
struct FieldText {
  std::string bytes;
  // Has one entry for each byte of bytes; whoever adds to or cuts one must do the same to the
  // other.
  std::vector<bool> plainBlank;
};

// Carries no line number; parseFixture adds it when it turns this into a FixtureError.
struct Failure {
  std::string reason;
};

// The value is the first alternative, and code that unwraps a result with get<0> depends on that
// order.
template <class T>
using Parsed = std::variant<T, Failure>;

template <class T>
bool failed(const Parsed<T>& parsed) {
  return std::holds_alternative<Failure>(parsed);
}

// A CP437 text for a message: UTF-8, with control bytes written as \xHH.
std::string shown(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127) {
      static constexpr char kHex[] = "0123456789ABCDEF";
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      // Each CP437 byte is a whole character, so converting byte by byte cannot split one.
      out += text::cp437ToUtf8(std::string_view(&c, 1));
    }
  }
  return out;
}

// Splits a line at every "|" that is not escaped.
std::vector<std::string_view> splitFields(std::string_view line) {
  // The pieces are views into the line with their escapes still in place. At least one piece comes
  // back, even for an empty line, so callers may use the first without a check.
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\\') {
      // Skips whatever follows the backslash. In a\|b the bar is text, while in a\\|b the
      // backslash itself is escaped and the bar separates.
      ++i;
    } else if (line[i] == '|') {
      fields.push_back(line.substr(start, i - start));
      start = i + 1;
    }
  }
  // The rest counts even when empty, so "indi|1|" has three fields.
  fields.push_back(line.substr(start));
  return fields;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Why a UTF-8 text has no CP437 form: its first character that fails alone.
std::string unconvertible(std::string_view text) {
  // Runs only after the whole text failed to convert, and walks it character by character to name
  // the first culprit.
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte tells the length: E2 announces three bytes. A stray continuation byte counts
    // as length 1 and is refused by the next check.
    const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    const std::string_view character = text.substr(i, length);
    // C0, C1 and anything above F4 cannot start a character. The size comparison also protects the
    // loop below, which would otherwise index past a character cut off at the end of the text.
    bool wellFormed = lead < 0x80 || (lead >= 0xC2 && lead <= 0xF4 && character.size() == length);
    for (std::size_t k = 1; wellFormed && k < length; ++k)
      wellFormed = (static_cast<unsigned char>(character[k]) & 0xC0) == 0x80;
    if (!wellFormed) return "a byte that is not UTF-8";
    if (!text::utf8ToCp437(character)) return "no CP437 character for " + std::string(character);
    i += length;
  }
  return "a byte that is not UTF-8";
}

// Plain text is collected and converted in runs, since a UTF-8 character may span several bytes.
// Each escape first flushes the run before it, which keeps the bytes in the order typed.
Parsed<FieldText> unescape(std::string_view raw) {
  FieldText field;
  std::string plain;  // UTF-8 typed text waiting for conversion
  auto flush = [&]() -> std::optional<Failure> {
    if (plain.empty()) return std::nullopt;
    const std::optional<std::string> converted = text::utf8ToCp437(plain);
    if (!converted) return Failure{unconvertible(plain)};
    for (char c : *converted) {
      field.bytes += c;
      // Marked from the converted bytes, not the typed ones, so that the marks match the stored
      // text when a character took two or three bytes in UTF-8.
      field.plainBlank.push_back(c == ' ' || c == '\t');
    }
    plain.clear();
    return std::nullopt;
  };
  // Bypasses the conversion: \x82 is the CP437 byte itself. The mark is false even for a blank, so
  // trimmed and words leave it alone.
  auto literal = [&](char c) {
    field.bytes += c;
    field.plainBlank.push_back(false);
  };
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '\\') {
      plain += raw[i];
      continue;
    }
    if (auto failure = flush()) return *failure;
    // NUL stands for a backslash at the very end of the field; it matches no escape and so ends in
    // the failure below.
    const char next = i + 1 < raw.size() ? raw[i + 1] : '\0';
    if (next == 's') {
      literal(' ');
      ++i;
    } else if (next == '|' || next == '\\') {
      literal(next);
      ++i;
    } else if (next == 'x' && i + 3 < raw.size() && hexValue(raw[i + 2]) >= 0 &&
               hexValue(raw[i + 3]) >= 0) {
      literal(static_cast<char>(hexValue(raw[i + 2]) * 16 + hexValue(raw[i + 3])));
      // Together with the loop's own step this passes all four characters of \xHH.
      i += 3;
    } else {
      return Failure{"unknown escape (use \\s, \\|, \\\\ or \\xHH)"};
    }
  }
  if (auto failure = flush()) return *failure;
  return field;
}

// Cuts the bytes and their marks in step. A field of nothing but plain blanks becomes empty, while
// one that starts with \s keeps that blank.
FieldText trimmed(const FieldText& field) {
  std::size_t begin = 0;
  std::size_t end = field.bytes.size();
  while (begin < end && field.plainBlank[begin]) ++begin;
  while (end > begin && field.plainBlank[end - 1]) --end;
  FieldText out;
  out.bytes = field.bytes.substr(begin, end - begin);
  out.plainBlank.assign(field.plainBlank.begin() + static_cast<std::ptrdiff_t>(begin),
                        field.plainBlank.begin() + static_cast<std::ptrdiff_t>(end));
  return out;
}

// The words of a field, split at plain blanks.
std::vector<std::string> words(const FieldText& field) {
  std::vector<std::string> out;
  std::string word;
  // Runs one step past the last byte so that the last word is stored too; the end is tested first,
  // before the marks are indexed. Runs of blanks yield no empty words, and "Mary\sAnn Lou" gives
  // "Mary Ann" and "Lou".
  for (std::size_t i = 0; i <= field.bytes.size(); ++i) {
    if (i == field.bytes.size() || field.plainBlank[i]) {
      if (!word.empty()) out.push_back(word);
      word.clear();
    } else {
      word += field.bytes[i];
    }
  }
  return out;
}

// The whole text must be a number: trailing characters, a value outside low to high and one too
// large for 32 bits all give the same message.
Parsed<std::int32_t> integer(std::string_view text, std::int32_t low, std::int32_t high,
                             std::string_view what) {
  std::int32_t value = 0;
  const char* first = text.data();
  // from_chars does not accept a plus sign, so it is stepped over here.
  if (!text.empty() && text.front() == '+') ++first;
  const auto [end, ec] = std::from_chars(first, text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < low ||
      value > high)
    return Failure{std::string(what) + " must be a number from " + std::to_string(low) +
                   " to " + std::to_string(high) + ", not \"" + std::string(text) + "\""};
  return value;
}

// A spouse field: a signed 16-bit RIN, or 0 (no spouse) when left empty.
Parsed<std::int16_t> spouseRin(std::string_view text) {
  if (text.empty()) return std::int16_t{0};
  const Parsed<std::int32_t> rin = integer(text, -32768, 32767, "a RIN");
  if (failed(rin)) return std::get<Failure>(rin);
  // The limits passed above are those of 16 bits, so the cast keeps the value.
  return static_cast<std::int16_t>(std::get<0>(rin));
}

// Three forms: "_" for no name, @ with a number for a reference taken as it stands, anything else
// the name itself. A lone "@" is a name, since a reference needs at least one character after it.
Parsed<FixtureName> name(const std::string& text) {
  FixtureName out;
  if (text == "_") return out;
  if (text.size() > 1 && text.front() == '@') {
    const Parsed<std::int32_t> reference =
        integer(std::string_view(text).substr(1), -32768, 32767, "a name reference");
    if (failed(reference)) return std::get<Failure>(reference);
    out.isReference = true;
    out.reference = static_cast<std::int16_t>(std::get<std::int32_t>(reference));
    return out;
  }
  // Measured in CP437 bytes, so an accented letter that took two bytes in UTF-8 counts as one.
  if (text.size() > static_cast<std::size_t>(kMaxNameLength))
    return Failure{"the name \"" + shown(text) + "\" is " + std::to_string(text.size()) +
                   " bytes long; NAME2.DAT holds names of at most " +
                   std::to_string(kMaxNameLength) + " bytes"};
  // Names are padded with NUL in their record, so one inside a name could not be told from the
  // padding.
  if (text.find('\0') != std::string::npos)
    return Failure{"a name cannot hold a NUL byte (lay such bytes with a raw line)"};
  out.text = text;
  return out;
}

Parsed<PafDate> date(const FieldText& field) {
  std::string error;
  // Dates are ASCII; the CP437 bytes are the typed text.
  const std::optional<PafDate> parsed = parseDateText(field.bytes, error);
  if (!parsed) return Failure{error};
  return *parsed;
}

// Plain blanks were trimmed before this, so a blank as flag has to be typed \s, giving 32; an
// empty field gives 0.
Parsed<std::uint8_t> flag(const FieldText& field) {
  if (field.bytes.empty()) return std::uint8_t{0};
  if (field.bytes.size() != 1)
    return Failure{"a flag is one character, not \"" + shown(field.bytes) + "\""};
  return static_cast<std::uint8_t>(field.bytes[0]);
}

// The case typed does not matter: the field is raised to capitals, the form in which fileName
// gives the names.
Parsed<PafFile> file(const FieldText& field) {
  const std::string upperName = text::upperCaseAscii(field.bytes);
  for (PafFile f : {PafFile::Individuals, PafFile::Marriages, PafFile::Names})
    if (upperName == fileName(f)) return f;
  return Failure{"the file must be INDIV2.DAT, MARR2.DAT or NAME2.DAT, not \"" +
                 shown(field.bytes) + "\""};
}

Parsed<std::string> hexBytes(const FieldText& field) {
  std::string digits;
  for (char c : field.bytes)
    if (c != ' ' && c != '\t') digits += c;
  std::string out;
  // Stops at the first pair that is not hex; the comparison of lengths below then notices the
  // shortfall, so "20 3G" gives one byte for four digits and fails.
  for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
    const int high = hexValue(digits[i]);
    const int low = hexValue(digits[i + 1]);
    if (high < 0 || low < 0) break;
    out += static_cast<char>(high * 16 + low);
  }
  if (digits.empty() || digits.size() % 2 != 0 || out.size() * 2 != digits.size())
    return Failure{"raw bytes must be pairs of hex digits, as 20 31 FF"};
  return out;
}

int recordLength(PafFile f) {
  switch (f) {
    case PafFile::Individuals: return kIndividualRecordLength;
    case PafFile::Marriages: return kMarriageRecordLength;
    case PafFile::Names: return kNameRecordLength;
  }
  return 0;
}

// Unwraps a Parsed value into target, or returns its failure from the caller.
#define TAKE(target, expression)                              \
  do {                                                        \
    auto taken_ = (expression);                               \
    if (failed(taken_)) return std::get<Failure>(taken_);     \
    target = std::get<0>(std::move(taken_));                  \
  } while (false)

// One parser serves a whole text, because the maps of numbers already used must last from line to
// line. Each line kind has a method that checks all its fields first and adds its record to the
// fixture last.
class LineParser {
 public:
  explicit LineParser(Fixture& fixture) : fixture_(fixture) {}

  // All fields are unescaped before the kind is looked at, so a bad escape is reported ahead of an
  // unknown kind. Blank lines and comments must be left out by the caller.
  std::optional<Failure> parse(int lineNumber, std::string_view line) {
    std::vector<FieldText> fields;
    for (std::string_view raw : splitFields(line)) {
      const Parsed<FieldText> field = unescape(raw);
      if (failed(field)) return std::get<Failure>(field);
      fields.push_back(trimmed(std::get<FieldText>(field)));
    }
    std::string kind = fields[0].bytes;
    for (char& c : kind)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (kind == "indi") return individual(lineNumber, fields);
    if (kind == "marr") return marriage(lineNumber, fields);
    if (kind == "raw") return rawBytes(lineNumber, fields);
    if (kind == "count") return count(lineNumber, fields);
    if (kind == "gap") return gap(lineNumber, fields);
    return Failure{"a line begins with indi, marr, count, gap or raw, not \"" +
                   shown(fields[0].bytes) + "\""};
  }

 private:
  // The limits include the kind itself, and the message takes it off again: 2 to 7 reads as "1 to
  // 6 fields after it".
  static std::optional<Failure> fieldCount(const std::vector<FieldText>& fields,
                                           std::size_t least, std::size_t most) {
    if (fields.size() >= least && fields.size() <= most) return std::nullopt;
    std::string message = "\"";
    message += shown(fields[0].bytes);
    message += "\" takes " + std::to_string(least - 1);
    if (least != most) message += " to " + std::to_string(most - 1);
    message += " fields after it, not " + std::to_string(fields.size() - 1);
    return Failure{message};
  }

  std::optional<Failure> individual(int lineNumber, std::vector<FieldText> fields) {
    if (auto failure = fieldCount(fields, 2, 7)) return failure;
    // A shorter line is filled up with empty fields, which read as no name, the empty date and
    // flag 0, so the code below can index all seven.
    fields.resize(7);
    FixtureIndividual record;
    record.line = lineNumber;
    TAKE(record.rin, integer(fields[1].bytes, 1, kMaxFixtureNumber, "a RIN"));
    // Only plain blanks separate given names; the surname field is taken whole, so "van Dyke"
    // needs no escape there.
    const std::vector<std::string> given = words(fields[2]);
    if (given.size() > 3)
      return Failure{"at most three given names, not " + std::to_string(given.size())};
    for (std::size_t i = 0; i < given.size(); ++i) TAKE(record.givenNames[i], name(given[i]));
    if (fields[3].bytes != "_") TAKE(record.surname, name(fields[3].bytes));
    TAKE(record.birthDate, date(fields[4]));
    TAKE(record.deathDate, date(fields[5]));
    TAKE(record.statusFlag, flag(fields[6]));
    // Comes after the field checks, so a line that has a bad field as well as a used RIN is
    // reported for the field.
    if (auto failure = firstUse(individualLines_, record.rin, lineNumber, "RIN")) return failure;
    fixture_.individuals.push_back(std::move(record));
    return std::nullopt;
  }

  std::optional<Failure> marriage(int lineNumber, std::vector<FieldText> fields) {
    if (auto failure = fieldCount(fields, 2, 6)) return failure;
    fields.resize(6);
    FixtureMarriage record;
    record.line = lineNumber;
    TAKE(record.mrin, integer(fields[1].bytes, 1, kMaxFixtureNumber, "an MRIN"));
    // The spouses are not looked up among the individuals, so a fixture may name a RIN that has no
    // indi line.
    TAKE(record.spouse1Rin, spouseRin(fields[2].bytes));
    TAKE(record.spouse2Rin, spouseRin(fields[3].bytes));
    TAKE(record.marriageDate, date(fields[4]));
    TAKE(record.statusFlag, flag(fields[5]));
    if (auto failure = firstUse(marriageLines_, record.mrin, lineNumber, "MRIN")) return failure;
    fixture_.marriages.push_back(record);
    return std::nullopt;
  }

  std::optional<Failure> rawBytes(int lineNumber, const std::vector<FieldText>& fields) {
    if (auto failure = fieldCount(fields, 5, 5)) return failure;
    FixtureRawBytes raw;
    raw.line = lineNumber;
    TAKE(raw.file, file(fields[1]));
    // Records count from 0 here, 0 being the header, while byte positions count from 1.
    TAKE(raw.number, integer(fields[2].bytes, 0, kMaxFixtureNumber, "a record number"));
    // Depends on the file, so the file field must be read before the position.
    const int length = recordLength(raw.file);
    TAKE(raw.position, integer(fields[3].bytes, 1, length, "a byte position"));
    TAKE(raw.bytes, hexBytes(fields[4]));
    // In a 28-byte record, position 27 leaves room for two bytes: 26 + 2 is 28, while three would
    // make 29. RecordFile::put asserts the same limit when the bytes are laid.
    if (raw.position - 1 + static_cast<int>(raw.bytes.size()) > length)
      return Failure{"the bytes run past the end of the " + std::to_string(length) +
                     "-byte record"};
    fixture_.rawBytes.push_back(std::move(raw));
    return std::nullopt;
  }

  std::optional<Failure> count(int lineNumber, const std::vector<FieldText>& fields) {
    if (auto failure = fieldCount(fields, 3, 3)) return failure;
    FixtureCount count;
    count.line = lineNumber;
    TAKE(count.file, file(fields[1]));
    if (count.file == PafFile::Names) return Failure{"NAME2.DAT has no header count"};
    // Both limits are ten characters long as text, sign included, which is the room a header has
    // for its count.
    TAKE(count.count, integer(fields[2].bytes, -999'999'999, 2'147'483'647, "a count"));
    fixture_.counts.push_back(count);
    return std::nullopt;
  }

  // Names a record that must exist even if no other line fills it. The same number may appear
  // twice, since a second gap changes nothing.
  std::optional<Failure> gap(int lineNumber, const std::vector<FieldText>& fields) {
    if (auto failure = fieldCount(fields, 3, 3)) return failure;
    FixtureGap gap;
    gap.line = lineNumber;
    TAKE(gap.file, file(fields[1]));
    TAKE(gap.number, integer(fields[2].bytes, 0, kMaxFixtureNumber, "a record number"));
    fixture_.gaps.push_back(gap);
    return std::nullopt;
  }

  static std::optional<Failure> firstUse(std::map<std::int32_t, int>& seen, std::int32_t number,
                                         int lineNumber, std::string_view what) {
    // emplace leaves an existing entry alone, so where points at the line that used the number
    // first. RINs and MRINs have separate maps and may share numbers.
    const auto [where, fresh] = seen.emplace(number, lineNumber);
    if (fresh) return std::nullopt;
    return Failure{std::string(what) + " " + std::to_string(number) + " is already on line " +
                   std::to_string(where->second)};
  }

  Fixture& fixture_;
  std::map<std::int32_t, int> individualLines_;
  std::map<std::int32_t, int> marriageLines_;
};

#undef TAKE

}  // namespace

// The capitals matter: the file field is compared with these after it has been raised to capitals.
std::string_view fileName(PafFile f) {
  switch (f) {
    case PafFile::Individuals: return "INDIV2.DAT";
    case PafFile::Marriages: return "MARR2.DAT";
    case PafFile::Names: return "NAME2.DAT";
  }
  return {};
}

// Stops at the first faulty line and returns its error alone, without the records read up to then.
std::variant<Fixture, FixtureError> parseFixture(std::string_view text) {
  Fixture fixture;
  // Holds a reference to the fixture and fills it directly, so the fixture has to be declared
  // first.
  LineParser parser(fixture);
  int lineNumber = 0;
  // A byte order mark that an editor put in front is no part of the first line.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  while (!text.empty()) {
    // Counted before blank and comment lines are skipped, so that the numbers match those in an
    // editor.
    ++lineNumber;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // After the last line text becomes empty and the loop ends, so a final line break adds no
    // extra line.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Removes what is left of a CR LF line end, which would otherwise become part of the last
    // field.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t first = line.find_first_not_of(" \t");
    // A # starts a comment only as the first character that is not blank; further along it belongs
    // to a field.
    if (first == std::string_view::npos || line[first] == '#') continue;
    if (std::optional<Failure> failure = parser.parse(lineNumber, line))
      return FixtureError{lineNumber, failure->reason};
  }
  return fixture;
}

}  // namespace corvandel::paf
