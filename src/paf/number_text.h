// Numbers written as decimal text, read the way the header count field of
// INDIV2.DAT and MARR2.DAT is read.
#pragma once

#include <cstdint>
#include <string_view>

namespace corvandel::paf {

/// Reads a number the way the header field is read: blanks, tabs and line feeds
/// are skipped wherever they stand, a sign may lead, and only decimal digits
/// continue it ("1E3" is 1, "12.7" is 12, "  12 34" is 1234). No digits give 0;
/// a value beyond 32 bits saturates.
[[nodiscard]] std::int32_t readNumber(std::string_view text);

/// The record count in the header at the start of INDIV2.DAT or MARR2.DAT:
/// bytes 2 to 11 read by readNumber (fewer when the file is shorter; an empty
/// file gives 0).
[[nodiscard]] std::int32_t headerCount(std::string_view fileStart);

}  // namespace corvandel::paf
