// The iCalendar text rules that libical leaves to its caller: the escaping of
// an X- property's value (libical escapes backslashes and line breaks there,
// but not commas and semicolons) and the folding of a line written without it.
#pragma once

#include <string>
#include <string_view>

namespace corvandel::pafcal {

/// A TEXT value as RFC 5545 writes it: backslash, semicolon and comma behind a
/// backslash, each line break (LF, CR LF or CR) as "\n", every other control
/// character a blank, and each byte that is not part of well-formed UTF-8 the
/// replacement character U+FFFD.
[[nodiscard]] std::string icsEscapedText(std::string_view text);

/// A content line (without its CRLF) folded as RFC 5545 asks: lines of at most
/// 75 octets, each continuation line opened by one blank, and no UTF-8
/// character split between two lines. Every line ends in CRLF.
[[nodiscard]] std::string icsFoldedLine(std::string_view line);

}  // namespace corvandel::pafcal
