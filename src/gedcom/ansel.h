// ANSEL (ANSI/NISO Z39.47), the character set of older GEDCOM files: ASCII
// below 128, and above it MARC-8's extended Latin set with the GEDCOM additions
// at BE, BF, CD, CE and CF. Bytes E0 to FE are combining marks written before
// the character they go on, several stacked in the order they are drawn.
#pragma once

#include <unicode/uversion.h>

#include <string>
#include <string_view>

U_NAMESPACE_BEGIN
class Normalizer2;
U_NAMESPACE_END

namespace corvandel::gedcom {

/// Appends the UTF-8 of ANSEL bytes to out, each run of combining marks moved
/// after the character that follows it (in Unicode order; not yet NFC). Marks
/// with no character after them go on a no-break space. A byte that is no
/// character in the set becomes U+FFFD, and the result is then false. Given
/// nfc, a letter with one mark that Unicode composes is written composed, so
/// that the common case needs no normalising after.
[[nodiscard]] bool decodeAnsel(std::string_view bytes, std::string& out, const icu::Normalizer2* nfc = nullptr);

}  // namespace corvandel::gedcom
