// The packed PAF date: bytes 1 to 3 are YYYYYYYY YYYYMMMM MDDDDDQQ (year, month
// or status code, day, qualifier), byte 4 a second-year offset.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "paf/records.h"

namespace corvandel::paf {

/// A decoded date: its text for the lists and the parts the sort key uses.
struct DateParts {
  std::string text;             // the display text of the lists' date column
  std::int16_t day = 0;         // 0 to 31
  std::int16_t month = 0;       // month or status code, 0 to 31
  std::int16_t year = 0;        // 0 to 4095
  std::int16_t qualifier = -1;  // -1 when year is 0, else 0 BEF, 1 ABT, 2 none, 3 AFT
  std::int16_t secondYear = 0;  // year plus byte 4, the text's "/ year", when byte 4 is not 0
};

/// Decodes a date given as its bytes; the second year is read only when the
/// text is exactly 4 bytes long.
[[nodiscard]] DateParts decodeDate(std::string_view dateBytes);
[[nodiscard]] DateParts decodeDate(const PafDate& date);
/// "Jan".."Dec" for 1..12, the status words for 13..24, else empty.
[[nodiscard]] std::string monthText(int code);
/// Eight "0"/"1" characters, most significant bit first.
[[nodiscard]] std::string byteToBits(int value);
/// The value of a text of binary digits, most significant first.
[[nodiscard]] int bitsToInt(std::string_view bits);

}  // namespace corvandel::paf
