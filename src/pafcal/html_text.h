// Text as the HTML calendar writes it: every character that could end a text
// or an attribute escaped, and none that HTML forbids.
#pragma once

#include <string>
#include <string_view>

namespace corvandel::pafcal {

/// The UTF-8 text safe in an element's text and in a quoted attribute: & < >
/// " and ' as character references, control characters (C0, DEL, C1) as
/// blanks. The text is UTF-8 already (names from CP437, a checked title); a
/// malformed byte becomes U+FFFD.
[[nodiscard]] std::string htmlEscaped(std::string_view text);

}  // namespace corvandel::pafcal
