// Decoding of the packed PAF date. Each part is cut out of the bytes written as
// binary digits, the way the lists have always read it:
//   bytes 1-3  YYYYYYYY YYYYMMMM MDDDDDQQ   byte 4  second-year offset
#include "paf/date.h"

#include <array>

namespace corvandel::paf {
namespace {

// The index is the month code as it is packed. The date encoder finds words through monthText as
// well, with its own upper limit of 24, so a new word must be added to both. Five bits reach 31,
// and codes 25 to 31 have no word.
constexpr std::array<const char*, 25> kMonthWords{
    "",          "Jan",       "Feb",       "Mar",       "Apr",     "May",    "Jun",
    "Jul",       "Aug",       "Sep",       "Oct",       "Nov",     "Dec",    "SEE NOTES",
    "SUBMITTED", "CLEARED",   "UNCLEARED", "COMPLETED", "CANCELLED", "STILLBORN",
    "INFANT",    "DNS/CAN",   "DNS",       "BIC",       "CHILD"};

// Numbers are set to a width of four, as in "  5 " and " 15 ". Each result starts with a blank,
// which decodeDate uses to tell whether a qualifier was put in front.
std::string dayText(int day) {
  if (day == 0) return " ___ ";
  std::string text(day < 10 ? "  " : " ");
  text += std::to_string(day);
  text += ' ';
  return text;
}

}  // namespace

std::string monthText(int code) {
  if (code < 1 || code >= static_cast<int>(kMonthWords.size())) return {};
  return kMonthWords[static_cast<std::size_t>(code)];
}

std::string byteToBits(int value) {
  std::string bits(8, '0');
  // Bit 0 goes to index 7, and bits above the eighth are ignored: 6 gives "00000110".
  for (int bit = 0; bit < 8; ++bit)
    if (value & (1 << bit)) bits[static_cast<std::size_t>(7 - bit)] = '1';
  return bits;
}

int bitsToInt(std::string_view bits) {
  int value = 0;
  // Each step doubles the value and adds the digit, so "0101" runs through 0, 1, 2 and 5.
  for (char digit : bits) value = value * 2 + (digit == '1' ? 1 : 0);
  return value;
}

// Traced for 6A 41 32 01: the first twelve bits are 6A4 hex, year 1700; the next five give 2, Feb;
// then 12 for the day and 2 for no qualifier. Byte 4 adds 1, and the text is " 12 Feb 1700/ 1701".
DateParts decodeDate(std::string_view dateBytes) {
  // A shorter text lacks bytes; they count as zero.
  auto byteAt = [&](std::size_t i) {
    return i < dateBytes.size() ? static_cast<unsigned char>(dateBytes[i]) : 0;
  };
  const std::string bits12 = byteToBits(byteAt(0)) + byteToBits(byteAt(1));
  // The month straddles bytes 2 and 3, so the two are joined before it is cut out, after the
  // year's last four bits.
  const std::string bits23 = byteToBits(byteAt(1)) + byteToBits(byteAt(2));
  const std::string bits3 = byteToBits(byteAt(2));

  DateParts parts;
  parts.month = static_cast<std::int16_t>(bitsToInt(bits23.substr(4, 5)));
  parts.day = static_cast<std::int16_t>(bitsToInt(bits3.substr(1, 5)));
  parts.year = static_cast<std::int16_t>(bitsToInt(bits12.substr(0, 12)));

  std::string text = dayText(parts.day);
  text += parts.month == 0 ? std::string("____") : monthText(parts.month);
  if (parts.year == 0) {
    text += " _____";
  } else {
    text += ' ';
    text += std::to_string(parts.year);
  }
  if (dateBytes.size() == 4 && byteAt(3) != 0) {
    parts.secondYear = static_cast<std::int16_t>(parts.year + byteAt(3));
    text += "/ ";
    text += std::to_string(parts.secondYear);
  }

  // Without a year the qualifier bits are ignored; otherwise the empty date, whose bits are 00,
  // would read as BEF.
  parts.qualifier =
      parts.year == 0 ? std::int16_t{-1} : static_cast<std::int16_t>(bitsToInt(bits3.substr(6, 2)));
  if (parts.qualifier == 0) text = "BEF " + text;
  if (parts.qualifier == 1) text = "ABT " + text;
  if (parts.qualifier == 3) text = "AFT " + text;
  // A qualifier has replaced the leading blank, so it is put back and the column still starts with
  // one.
  if (text.front() != ' ') text = " " + text;
  parts.text = std::move(text);
  return parts;
}

DateParts decodeDate(const PafDate& date) {
  return decodeDate(std::string_view(reinterpret_cast<const char*>(date.data()), date.size()));
}

}  // namespace corvandel::paf
