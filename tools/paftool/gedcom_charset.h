// The character sets a synthetic GEDCOM file is written in: UTF-8 with LF line
// ends; UTF-16 (either byte order, with a byte-order mark) and ANSEL with CR LF,
// as the exporters that write those sets end their lines.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvandel::paftool {

enum class Charset { Utf8, Utf16Le, Utf16Be, Ansel };

/// The set named on the command line ("utf-8", "utf-16le", "utf-16be",
/// "ansel", any case); nothing for another name.
[[nodiscard]] std::optional<Charset> charsetNamed(std::string_view name);

/// The value of the HEAD's CHAR line: UTF-8, UNICODE or ANSEL.
[[nodiscard]] std::string_view charValue(Charset charset);

/// Whether the set carries Greek and Cyrillic letters (ANSEL does not).
[[nodiscard]] bool holdsGreekAndCyrillic(Charset charset);

/// The bytes that open the file: UTF-16's byte-order mark, else nothing.
[[nodiscard]] std::string_view byteOrderMark(Charset charset);

/// Appends whole lines of UTF-8 text, each ended by "\n", in the set and with
/// its line ends. Returns the first code point the set cannot hold (only
/// ANSEL has such; the rest of the text is still appended, that character
/// left out), or nothing when all of it was written.
[[nodiscard]] std::optional<char32_t> encodeLines(Charset charset, std::string_view utf8Lines, std::string& out);

}  // namespace corvandel::paftool
