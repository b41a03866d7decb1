// The packing is the bit layout of decodeDate read the other way:
//   byte 1 = year bits 11-4; byte 2 = year bits 3-0, month bits 4-1;
//   byte 3 = month bit 0, day bits 4-0, qualifier bits 1-0; byte 4 = offset.
#include "paf/date_encoder.h"

#include <cctype>
#include <charconv>
#include <vector>

#include "paf/date.h"
#include "text/ascii_case.h"

namespace corvandel::paf {

// Values too large are masked, not refused: a year of 4096 would become 0, so callers check ranges
// first. Traced for 12 Feb 1700/1701: year 6A4 hex gives byte 6A, its last digit 4 with month 2
// halved gives 41, day 12 shifted by two plus qualifier 2 gives 32, and the offset gives 01.
PafDate encodeDate(int day, int month, int year, int qualifierBits, int secondYearOffset) {
  const unsigned y = static_cast<unsigned>(year) & 0xFFFu;
  const unsigned m = static_cast<unsigned>(month) & 0x1Fu;
  const unsigned d = static_cast<unsigned>(day) & 0x1Fu;
  const unsigned q = static_cast<unsigned>(qualifierBits) & 0x3u;
  return PafDate{static_cast<std::uint8_t>(y >> 4),
                 static_cast<std::uint8_t>(((y & 0xFu) << 4) | (m >> 1)),
                 static_cast<std::uint8_t>(((m & 1u) << 7) | (d << 2) | q),
                 static_cast<std::uint8_t>(static_cast<unsigned>(secondYearOffset) & 0xFFu)};
}

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// At most four characters, all of which must be used up, so "19x0" is refused and overflow cannot
// occur. A minus sign does parse, and the callers' range checks turn it away.
std::optional<int> number(std::string_view token) {
  if (token.empty() || token.size() > 4) return std::nullopt;
  int value = 0;
  const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (ec != std::errc() || end != token.data() + token.size()) return std::nullopt;
  return value;
}

// The code of a month or status word, or 0.
int wordCode(std::string_view token) {
  const std::string word = text::upperCaseAscii(token);
  // Compares whole words in capitals against the table that decodeDate prints from, so displayed
  // words read back in any case. "March" matches nothing, since only "Mar" is in the table.
  for (int code = 1; code <= 24; ++code)
    if (word == text::upperCaseAscii(monthText(code))) return code;
  return 0;
}

bool isPlaceholder(std::string_view token) {
  return !token.empty() && token.find_first_not_of('_') == std::string_view::npos;
}

// Blanks may stand anywhere or be left out, so "6A413201" equals the spaced form. The parts are
// not checked, which lets a fixture hold dates that the written form cannot express.
std::optional<PafDate> rawBytes(std::string_view inner, std::string& error) {
  std::string digits;
  for (char c : inner)
    if (!isBlank(c)) digits += c;
  if (digits.size() != 8) {
    error = "raw date bytes must be four hex bytes, as [6A 41 32 01]";
    return std::nullopt;
  }
  PafDate date{};
  for (std::size_t i = 0; i < 4; ++i) {
    unsigned value = 0;
    const char* first = digits.data() + 2 * i;
    // For an unsigned value from_chars takes neither a sign nor a 0x prefix. The end check catches
    // a pair such as "4G", where only the first digit was read.
    const auto [end, ec] = std::from_chars(first, first + 2, value, 16);
    if (ec != std::errc() || end != first + 2) {
      error = "raw date bytes must be hex digits, as [6A 41 32 01]";
      return std::nullopt;
    }
    date[i] = static_cast<std::uint8_t>(value);
  }
  return date;
}

struct YearField {
  int year = 0;
  int offset = 0;
};

// Accepts one year or a double year. Year 0 is refused because the packed form uses it for no
// year.
std::optional<YearField> yearField(std::string_view token, std::string& error) {
  YearField field;
  const std::size_t slash = token.find('/');
  const std::optional<int> first = number(token.substr(0, slash));
  if (!first || *first < 1 || *first > 4095) {
    error = "a year is a number from 1 to 4095";
    return std::nullopt;
  }
  field.year = *first;
  if (slash == std::string_view::npos) return field;
  // 1700/1701, or 1700/01 with the second year's last digits only.
  const std::string_view firstText = token.substr(0, slash);
  std::string_view secondText = token.substr(slash + 1);
  std::string whole(secondText);
  // A shorter second year borrows the leading digits of the first: 1700/01 becomes 1701, offset 1.
  // No century is carried, so 1799/00 becomes 1700 and is refused; it has to be written 1799/1800.
  // An empty second part stays empty and fails as a number.
  if (!secondText.empty() && secondText.size() < firstText.size())
    whole = std::string(firstText.substr(0, firstText.size() - secondText.size())) +
            std::string(secondText);
  const std::optional<int> second = number(whole);
  // The offset has one byte, hence 255, and 0 there means no second year, so an equal year is
  // refused too.
  if (!second || *second <= field.year || *second - field.year > 255) {
    error = "the second year must follow the first by 1 to 255 years";
    return std::nullopt;
  }
  field.offset = *second - field.year;
  return field;
}

}  // namespace

// Works in stages: raw bytes in brackets leave early; otherwise the text is cut into words, double
// words are joined, a qualifier is taken off, and the one to three words left are given the roles
// of day, month and year. The string error is written only when nothing is returned.
std::optional<PafDate> parseDateText(std::string_view text, std::string& error) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  if (text.empty()) return kEmptyDate;
  if (text.front() == '[') {
    if (text.back() != ']') {
      error = "raw date bytes must end with ]";
      return std::nullopt;
    }
    // The text begins with [ and ends with ], so it has at least two characters and the length
    // cannot wrap.
    return rawBytes(text.substr(1, text.size() - 2), error);
  }

  std::vector<std::string> tokens;
  for (std::size_t i = 0; i < text.size();) {
    if (isBlank(text[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && !isBlank(text[end])) ++end;
    tokens.emplace_back(text.substr(i, end - i));
    i = end;
  }
  // "SEE NOTES" is the one status word of two words.
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i)
    if (text::upperCaseAscii(tokens[i]) == "SEE" && text::upperCaseAscii(tokens[i + 1]) == "NOTES") {
      // Joined before the words are counted, so that the status fills the single month place.
      tokens[i] = "SEE NOTES";
      tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    }
  // The lists show a double year as "1700/ 1701"; take it as one.
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i)
    if (tokens[i].size() > 1 && tokens[i].back() == '/') {
      // "1700/" and "1701" become one word for yearField. A slash standing alone is not joined.
      tokens[i] += tokens[i + 1];
      tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    }

  int qualifierBits = 2;
  // Remembers that a qualifier was typed, because "ABT ____" must keep its qualifier bits while
  // "____" alone becomes the empty date.
  bool qualified = false;
  if (!tokens.empty()) {
    const std::string first = text::upperCaseAscii(tokens.front());
    if (first == "BEF" || first == "ABT" || first == "AFT") {
      qualifierBits = first == "BEF" ? 0 : first == "ABT" ? 1 : 3;
      qualified = true;
      tokens.erase(tokens.begin());
    }
  }
  const std::string badDate = "not a date: \"" + std::string(text) +
                              "\" (write it as 15 Mar 1950, ABT 1850, AFT Jun 1776, "
                              "12 Feb 1700/1701, SUBMITTED or [6A 41 32 01])";
  // A qualifier with nothing after it has left no words and fails here as well.
  if (tokens.empty() || tokens.size() > 3) {
    error = badDate;
    return std::nullopt;
  }

  auto isMonth = [](const std::string& t) { return wordCode(t) != 0 || isPlaceholder(t); };
  // Looks at the first character only; yearField does the real check. This way "Foo" is reported
  // as no date, while "19x0" gets the message about years.
  auto isYear = [](const std::string& t) {
    return isPlaceholder(t) || (!t.empty() && std::isdigit(static_cast<unsigned char>(t[0])));
  };
  std::string dayToken, monthToken, yearToken;
  if (tokens.size() == 3) {
    dayToken = tokens[0], monthToken = tokens[1], yearToken = tokens[2];
  } else if (tokens.size() == 2) {
    // The second word decides: "15 Mar" is day and month, "Mar 1950" month and year. Underscores
    // pass as a month, so "15 ____" is a day with an unknown month.
    if (isMonth(tokens[1]))
      dayToken = tokens[0], monthToken = tokens[1];
    else
      monthToken = tokens[0], yearToken = tokens[1];
  } else if (isMonth(tokens[0])) {
    monthToken = tokens[0];
  } else {
    yearToken = tokens[0];
  }

  int day = 0;
  if (!dayToken.empty() && !isPlaceholder(dayToken)) {
    const std::optional<int> value = number(dayToken);
    // The day is not compared with the month, so 31 Feb is accepted and packed as written.
    if (!value || *value < 1 || *value > 31) {
      error = "a day is a number from 1 to 31 in \"" + std::string(text) + "\"";
      return std::nullopt;
    }
    day = *value;
  }
  int month = 0;
  if (!monthToken.empty() && !isPlaceholder(monthToken)) {
    month = wordCode(monthToken);
    if (month == 0) {
      error = badDate;
      return std::nullopt;
    }
  }
  YearField year;
  if (!yearToken.empty() && !isPlaceholder(yearToken)) {
    if (!isYear(yearToken)) {
      error = badDate;
      return std::nullopt;
    }
    std::string yearError;
    const std::optional<YearField> field = yearField(yearToken, yearError);
    if (!field) {
      error = yearError + " in \"" + std::string(text) + "\"";
      return std::nullopt;
    }
    year = *field;
  }
  // Nothing but underscores is no date at all, as the lists show the empty date.
  if (day == 0 && month == 0 && year.year == 0 && !qualified) return kEmptyDate;
  // Without a typed qualifier the bits are 2, even when there is no year. "ABT 1850" packs to 73
  // A0 01 00, and "SUBMITTED", code 14, to 00 07 02 00.
  return encodeDate(day, month, year.year, qualifierBits, year.offset);
}

}  // namespace corvandel::paf
