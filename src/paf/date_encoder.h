// Writing PAF dates: the packing that decodeDate undoes, and dates as people
// write them ("15 Mar 1950", "ABT 1850", "12 Feb 1700/1701", "SUBMITTED").
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "paf/records.h"

namespace corvandel::paf {

/// Packs the parts of a date; each is cut to its width (day and month 5 bits,
/// year 12, qualifier bits 2: 0 BEF, 1 ABT, 2 none, 3 AFT; offset 8).
[[nodiscard]] PafDate encodeDate(int day, int month, int year, int qualifierBits,
                                 int secondYearOffset);

/// A date as people write it: an optional qualifier BEF, ABT or AFT, then day,
/// month (Jan..Dec or a status word such as SUBMITTED) and year, each of which
/// may be missing or written as underscores ("31 ____ 2000"); a double year as
/// 1700/1701, 1700/01 or 1700/ 1701. Every text that decodeDate gives for a
/// year of 1 or more, or for no year and no second year, reads back to the same
/// parts. An empty text, or underscores only, is the empty date; "[6A 41 32 01]"
/// gives the four bytes as they stand. Nothing, with the reason in error, for
/// any other text.
[[nodiscard]] std::optional<PafDate> parseDateText(std::string_view text, std::string& error);

}  // namespace corvandel::paf
