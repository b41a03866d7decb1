// CP437 text as UTF-8 for the host: file names and the print spooler's job.
#pragma once

#include <cstdint>
#include <string>

namespace corvandel::tui {

/// Appends the UTF-8 form of a CP437 byte from 32 to 255 (127 is the house
/// glyph, 255 the no-break space). Bytes below 32 are appended unchanged: the
/// callers decide what a control byte means before they get here.
void appendUtf8OfCp437(std::string& out, std::uint8_t byte);

}  // namespace corvandel::tui
