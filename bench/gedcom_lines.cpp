// The GEDCOM line reader against its floor, on a synthetic family file.
//
//   bench_gedcom_lines generate N FILE     N individuals and N/2 families, UTF-8, LF ends
//   bench_gedcom_lines convert IN OUT SET  the same file in utf16le or ansel
//   bench_gedcom_lines floor FILE          read in 1 MiB blocks, split the lines, find each level and tag
//   bench_gedcom_lines birthdays FILE      the line reader, asked for what the birthday lists need
//   bench_gedcom_lines lists FILE          the same for all four lists (marriages too)
//   bench_gedcom_lines lines FILE          the line reader, every line, nothing asked
//   bench_gedcom_lines decoders FILE       one-byte and UTF-16 decoding: our tables against iconv
//
// floor and the readers print what they found, so that a run can be checked
// (a reader prints the same for every copy of the file). The readers ask for
// values as the record layer does, and skip every other substructure and
// record unread; they add up the values' sizes rather than keeping them, so
// that what is measured is the reader's. Times come from bench_measure around
// the whole process.
#include <fcntl.h>
#include <iconv.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gedcom/file_source.h"
#include "gedcom/line_reader.h"
#include "gedcom/single_byte_table.h"
#include "gedcom/utf16_decoder.h"
#include "text/utf8.h"
#include "line_floor.h"

namespace corvandel::bench {
namespace {

// A fixed sequence of pseudo-random numbers, so that a file is the same each time.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint32_t below(std::uint32_t bound) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::uint32_t>((state_ >> 33) % bound);
  }

 private:
  std::uint64_t state_;
};

constexpr const char* kGiven[] = {"Anna", "Johann", "Maria", "Jörg", "François", "José", "Åsa", "Zoë",
                                  "Lars", "Søren", "Čeněk", "Margaret", "William", "Elisabeth", "Jean-Baptiste",
                                  "Núria", "Heinrich", "Ingrid", "Pierre", "Catharina"};
constexpr const char* kSurnames[] = {"Müller", "Smith", "Lefèvre", "Núñez", "Ångström", "Dvořák", "Jensen",
                                     "O'Brien", "Schmidt", "García", "Johansson", "Moreau", "Kowalski",
                                     "Brown", "Fischer", "Çelik"};
constexpr const char* kPlaces[] = {"Zürich, Switzerland", "Paris, France", "Boston, Massachusetts, USA",
                                   "Göteborg, Sweden", "Kraków, Poland", "Sevilla, España"};
constexpr const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                   "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

std::string dateText(Random& random) {
  const std::uint32_t form = random.below(20);
  const std::string year = std::to_string(1700 + random.below(320));
  if (form == 0) return "ABT " + year;
  if (form == 1) return year;
  if (form == 2) return std::string(kMonths[random.below(12)]) + " " + year;
  return std::to_string(1 + random.below(28)) + " " + kMonths[random.below(12)] + " " + year;
}

bool writeAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
    if (wrote <= 0) return false;
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

int generate(long individuals, const char* path) {
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return std::perror(path), 1;
  Random random(1);
  const long families = individuals / 2;
  std::string out = "0 HEAD\n1 SOUR BENCH\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n";
  out.reserve(1 << 21);
  const auto flush = [&] {
    if (out.size() < (1 << 20)) return true;
    const bool ok = writeAll(fd, out);
    out.clear();
    return ok;
  };
  for (long i = 1; i <= individuals; ++i) {
    out += "0 @I" + std::to_string(i) + "@ INDI\n1 NAME ";
    out += kGiven[random.below(20)];
    out += " /";
    out += kSurnames[random.below(16)];
    out += "/\n";
    if (random.below(10) != 0) {
      out += "1 BIRT\n2 DATE " + dateText(random) + "\n";
      if (random.below(6) == 0) out += std::string("2 PLAC ") + kPlaces[random.below(6)] + "\n";
    }
    if (random.below(5) < 2) out += random.below(4) == 0 ? "1 DEAT Y\n" : "1 DEAT\n2 DATE " + dateText(random) + "\n";
    if (random.below(8) == 0) {
      out += "1 _UID ";
      for (int k = 0; k < 32; ++k) out += "0123456789ABCDEF"[random.below(16)];
      out += "\n";
    }
    if (random.below(10) < 7) out += "1 FAMC @F" + std::to_string(1 + random.below(static_cast<std::uint32_t>(families))) + "@\n";
    if (random.below(2) == 0) out += "1 FAMS @F" + std::to_string(1 + random.below(static_cast<std::uint32_t>(families))) + "@\n";
    if (random.below(50) == 0)
      out += "1 NOTE Emigrated with the family in the spring,\n2 CONC  as the letters say.\n2 CONT Source: parish book\n";
    if (random.below(100) == 0) out += "1 RESN confidential\n";
    if (!flush()) return std::perror(path), 1;
  }
  for (long f = 1; f <= families; ++f) {
    out += "0 @F" + std::to_string(f) + "@ FAM\n";
    out += "1 HUSB @I" + std::to_string(1 + random.below(static_cast<std::uint32_t>(individuals))) + "@\n";
    out += "1 WIFE @I" + std::to_string(1 + random.below(static_cast<std::uint32_t>(individuals))) + "@\n";
    if (random.below(10) < 8) out += "1 MARR\n2 DATE " + dateText(random) + "\n";
    for (std::uint32_t c = random.below(3); c > 0; --c)
      out += "1 CHIL @I" + std::to_string(1 + random.below(static_cast<std::uint32_t>(individuals))) + "@\n";
    if (random.below(20) == 0) out += "1 DIV\n";
    if (!flush()) return std::perror(path), 1;
  }
  out += "0 @S1@ SOUR\n1 TITL Parish registers\n0 TRLR\n";
  const bool ok = writeAll(fd, out);
  ::close(fd);
  return ok ? 0 : (std::perror(path), 1);
}

// ANSEL for the letters the generator writes: the mark before its letter.
std::string anselOf(char32_t c) {
  struct Letter {
    char32_t codePoint;
    const char* bytes;
  };
  static constexpr Letter kLetters[] = {
      {U'ö', "\xE8" "o"}, {U'ç', "\xF0" "c"}, {U'é', "\xE2" "e"}, {U'Å', "\xEA" "A"}, {U'å', "\xEA" "a"},
      {U'ë', "\xE8" "e"}, {U'ø', "\xB2"},      {U'Č', "\xE9" "C"}, {U'ě', "\xE9" "e"}, {U'ü', "\xE8" "u"},
      {U'í', "\xE2" "i"}, {U'ñ', "\xE4" "n"}, {U'è', "\xE1" "e"}, {U'ú', "\xE2" "u"}, {U'á', "\xE2" "a"},
      {U'ř', "\xE9" "r"}, {U'Ç', "\xF0" "C"}, {U'Ø', "\xA2"},      {U'ó', "\xE2" "o"},
  };
  for (const Letter& letter : kLetters)
    if (letter.codePoint == c) return letter.bytes;
  if (c < 0x80) return std::string(1, static_cast<char>(c));
  std::fprintf(stderr, "bench_gedcom_lines: no ANSEL for U+%04X\n", static_cast<unsigned>(c));
  std::exit(1);
}

int convert(const char* in, const char* outPath, std::string_view set) {
  auto opened = gedcom::FileSource::open(in);
  if (auto* error = std::get_if<i18n::Message>(&opened))
    return std::fprintf(stderr, "%s\n", error->english().c_str()), 1;
  auto& source = *std::get<std::unique_ptr<gedcom::FileSource>>(opened);
  std::string text;
  std::vector<char> block(1 << 20);
  for (;;) {
    const gedcom::ReadResult got = source.read(block);
    if (got.error) return std::fprintf(stderr, "%s\n", got.error->english().c_str()), 1;
    if (got.count == 0) break;
    text.append(block.data(), got.count);
  }
  std::string out = set == "utf16le" ? "\xFF\xFE" : "";
  for (std::size_t i = 0; i < text.size();) {
    const std::optional<char32_t> c = text::nextCodePoint(text, i);
    if (!c) return std::fprintf(stderr, "%s: not UTF-8\n", in), 1;
    if (set == "utf16le") {
      if (*c >= 0x10000) return std::fprintf(stderr, "%s: outside the BMP\n", in), 1;
      out += static_cast<char>(*c & 0xFF);
      out += static_cast<char>(*c >> 8);
    } else {
      out += anselOf(*c);
    }
  }
  if (set == "ansel") {
    const std::size_t at = out.find("1 CHAR UTF-8");
    if (at != std::string::npos) out.replace(at, 12, "1 CHAR ANSEL");
  }
  const int fd = ::open(outPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0 || !writeAll(fd, out)) return std::perror(outPath), 1;
  ::close(fd);
  return 0;
}

// The floor: large blocks, lines split at LF, each level and tag found.
int floor(const char* path) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::perror(path), 1;
  LineCounts counts;
  if (!readBlocks(fd, true, counts)) return std::perror(path), 1;
  ::close(fd);
  printCounts(counts);
  return 0;
}

class CountingSink final : public gedcom::WarningSink {
 public:
  void warn(gedcom::WarningKind, std::string place, i18n::Message what) override {
    if (++count <= 3) std::fprintf(stderr, "%s: %s\n", place.c_str(), what.english().c_str());
  }
  long count = 0;
};

// birthdaysOnly: what the birthday lists need, each individual's first NAME,
// the DATE of its BIRT, its UID or _UID and RESN, and whether it has a DEAT,
// BURI or CREM; families and every other record are skipped unread. Else also
// what the marriage lists need: the FAMC and FAMS of individuals, and each
// family's HUSB, WIFE, CHIL, MARR and DIV.
int reader(const char* path, bool birthdaysOnly) {
  auto opened = gedcom::FileSource::open(path);
  if (auto* error = std::get_if<i18n::Message>(&opened))
    return std::fprintf(stderr, "%s\n", error->english().c_str()), 1;
  CountingSink warnings;
  gedcom::LineReader lines(*std::get<std::unique_ptr<gedcom::FileSource>>(opened), path, warnings);
  using gedcom::tagIs;
  enum class Record { Other, Individual, Family } record = Record::Other;
  enum class Event { None, Birth, Marriage, Divorce } event = Event::None;
  long individuals = 0, families = 0, births = 0, dead = 0, pointers = 0;
  bool named = false;
  // What was asked for is summed up (its bytes and last byte), so that two
  // copies of a file can be compared and no value goes unread.
  std::uint64_t valueBytes = 0, valueSum = 0;
  const auto keep = [&](std::string_view value) {
    valueBytes += value.size();
    if (!value.empty()) valueSum = valueSum * 31 + static_cast<unsigned char>(value.back()) + value.size();
  };
  for (gedcom::Line line; lines.next(line);) {
    if (line.level == 0) {
      record = tagIs(line.tag, "INDI")                   ? Record::Individual
               : !birthdaysOnly && tagIs(line.tag, "FAM") ? Record::Family
                                                         : Record::Other;
      individuals += record == Record::Individual;
      families += record == Record::Family;
      named = false;
      if (record == Record::Other) lines.skipSubstructure();
      continue;
    }
    if (line.level == 1) {
      event = Event::None;
      const std::string_view tag = line.tag;
      if (record == Record::Individual) {
        if (tagIs(tag, "NAME") && !named) {
          named = true;
          keep(lines.value());
        } else if (tagIs(tag, "BIRT")) {
          event = Event::Birth;
        } else if (tagIs(tag, "DEAT") || tagIs(tag, "BURI") || tagIs(tag, "CREM")) {
          ++dead;
          lines.skipSubstructure();
        } else if (tagIs(tag, "_UID") || tagIs(tag, "UID") || tagIs(tag, "RESN") ||
                   (!birthdaysOnly && (tagIs(tag, "FAMC") || tagIs(tag, "FAMS")))) {
          ++pointers;
          keep(lines.value());
        } else {
          lines.skipSubstructure();
        }
      } else {
        if (tagIs(tag, "HUSB") || tagIs(tag, "WIFE") || tagIs(tag, "CHIL")) {
          ++pointers;
          keep(lines.value());
        } else if (tagIs(tag, "MARR")) {
          event = Event::Marriage;
        } else if (tagIs(tag, "DIV") || tagIs(tag, "ANUL")) {
          event = Event::Divorce;
          keep(lines.value());
        } else {
          lines.skipSubstructure();
        }
      }
      continue;
    }
    if (line.level == 2 && event != Event::None && (tagIs(line.tag, "DATE") || tagIs(line.tag, "RESN"))) {
      births += event == Event::Birth && tagIs(line.tag, "DATE");
      keep(lines.value());
    }
  }
  if (lines.error()) return std::fprintf(stderr, "%s\n", lines.error()->english().c_str()), 1;
  std::printf("individuals=%ld families=%ld births=%ld dead=%ld values=%ld value_bytes=%llu sum=%llx warnings=%ld\n",
              individuals, families, births, dead, pointers, static_cast<unsigned long long>(valueBytes),
              static_cast<unsigned long long>(valueSum), warnings.count);
  return 0;
}

// Every line through the reader, nothing asked of it: the reader's own cost.
int lines(const char* path) {
  auto opened = gedcom::FileSource::open(path);
  if (auto* error = std::get_if<i18n::Message>(&opened))
    return std::fprintf(stderr, "%s\n", error->english().c_str()), 1;
  CountingSink warnings;
  gedcom::LineReader reader(*std::get<std::unique_ptr<gedcom::FileSource>>(opened), path, warnings);
  std::uint64_t count = 0, levels = 0, tagBytes = 0;
  for (gedcom::Line line; reader.next(line);) {
    ++count;
    levels += static_cast<std::uint64_t>(line.level);
    tagBytes += line.tag.size();
  }
  std::printf("lines=%llu levels=%llu tag_bytes=%llu\n", static_cast<unsigned long long>(count),
              static_cast<unsigned long long>(levels), static_cast<unsigned long long>(tagBytes));
  return 0;
}

// Our decoding against iconv on the same bytes: each NAME value of a file
// decoded alone, as the reader decodes kept values, and a whole file as UTF-16.
int decoders(const char* path) {
  auto opened = gedcom::FileSource::open(path);
  if (auto* error = std::get_if<i18n::Message>(&opened))
    return std::fprintf(stderr, "%s\n", error->english().c_str()), 1;
  std::string text;
  std::vector<char> block(1 << 20);
  for (;;) {
    const gedcom::ReadResult got = std::get<std::unique_ptr<gedcom::FileSource>>(opened)->read(block);
    if (got.error || got.count == 0) break;
    text.append(block.data(), got.count);
  }
  // The names as CP1252 bytes.
  iconv_t toCp1252 = ::iconv_open("CP1252", "UTF-8");
  std::vector<std::string> names;
  for (std::size_t at = text.find("1 NAME "); at != std::string::npos; at = text.find("1 NAME ", at + 1)) {
    const std::size_t end = text.find('\n', at);
    std::string name = text.substr(at + 7, end - at - 7);
    std::string out(name.size() * 2, '\0');
    char* in = name.data();
    std::size_t inLeft = name.size();
    char* outPointer = out.data();
    std::size_t outLeft = out.size();
    if (::iconv(toCp1252, &in, &inLeft, &outPointer, &outLeft) == static_cast<std::size_t>(-1)) continue;
    out.resize(out.size() - outLeft);
    names.push_back(out);
  }
  ::iconv_close(toCp1252);
  using Clock = std::chrono::steady_clock;
  const auto perValue = [&](Clock::time_point start, std::size_t count) {
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / static_cast<double>(count);
  };
  const auto table = std::get<gedcom::SingleByteTable>(gedcom::SingleByteTable::fromIconv("CP1252"));
  std::string decoded;
  std::size_t bytes = 0;
  auto start = Clock::now();
  for (const std::string& name : names) {
    decoded.clear();
    (void)table.decode(name, decoded);
    bytes += decoded.size();
  }
  const double tableNs = perValue(start, names.size());
  iconv_t fromCp1252 = ::iconv_open("UTF-8", "CP1252");
  std::size_t iconvBytes = 0;
  start = Clock::now();
  for (std::string& name : names) {
    char out[256];
    char* in = name.data();
    std::size_t inLeft = name.size();
    char* outPointer = out;
    std::size_t outLeft = sizeof out;
    ::iconv(fromCp1252, nullptr, nullptr, nullptr, nullptr);
    ::iconv(fromCp1252, &in, &inLeft, &outPointer, &outLeft);
    iconvBytes += sizeof out - outLeft;
  }
  const double iconvNs = perValue(start, names.size());
  ::iconv_close(fromCp1252);

  // UTF-16LE of the whole file, decoded in 256 KiB pieces.
  std::string utf16;
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = text::nextCodePoint(text, i).value_or(U'?');
    utf16 += static_cast<char>(c & 0xFF);
    utf16 += static_cast<char>((c >> 8) & 0xFF);
  }
  const std::size_t piece = 256 * 1024;
  std::vector<char> outBlock(gedcom::Utf16Decoder::maxOutput(piece));
  std::size_t ours = 0;
  start = Clock::now();
  gedcom::Utf16Decoder decoder(false);
  for (std::size_t at = 0; at < utf16.size(); at += piece)
    ours += decoder.decode(std::string_view(utf16).substr(at, piece), outBlock);
  const double oursMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  iconv_t fromUtf16 = ::iconv_open("UTF-8", "UTF-16LE");
  std::size_t theirs = 0;
  start = Clock::now();
  for (std::size_t at = 0; at < utf16.size(); at += piece) {
    char* in = utf16.data() + at;
    std::size_t inLeft = std::min(piece, utf16.size() - at);
    char* outPointer = outBlock.data();
    std::size_t outLeft = outBlock.size();
    ::iconv(fromUtf16, &in, &inLeft, &outPointer, &outLeft);
    theirs += outBlock.size() - outLeft;
  }
  const double iconvMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  ::iconv_close(fromUtf16);
  std::printf("cp1252_names=%zu table_ns_per_value=%.1f iconv_ns_per_value=%.1f same_bytes=%s\n", names.size(),
              tableNs, iconvNs, bytes == iconvBytes ? "yes" : "NO");
  std::printf("utf16_mb=%.1f ours_ms=%.1f iconv_ms=%.1f same_bytes=%s\n", static_cast<double>(utf16.size()) / 1e6,
              oursMs, iconvMs, ours == theirs ? "yes" : "NO");
  return 0;
}

}  // namespace
}  // namespace corvandel::bench

int main(int argc, char** argv) {
  using namespace corvandel::bench;
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "generate" && argc == 4) return generate(std::atol(argv[2]), argv[3]);
  if (mode == "convert" && argc == 5) return convert(argv[2], argv[3], argv[4]);
  if (mode == "floor" && argc == 3) return floor(argv[2]);
  if (mode == "birthdays" && argc == 3) return reader(argv[2], true);
  if (mode == "lists" && argc == 3) return reader(argv[2], false);
  if (mode == "lines" && argc == 3) return lines(argv[2]);
  if (mode == "decoders" && argc == 3) return decoders(argv[2]);
  std::fprintf(stderr,
               "usage: bench_gedcom_lines generate N FILE | convert IN OUT utf16le|ansel | floor FILE | "
               "birthdays FILE | lists FILE | lines FILE | decoders FILE\n");
  return 2;
}
