// Code page 437, the character set of the PC's text screen and of the PAF
// files, and its mapping onto Unicode.
//
// Every one of the 256 codes has a glyph, the control codes 1 to 31 and 127
// included (the smiling faces, the arrows, the house), so that no byte of a
// database ever reaches a terminal raw. Code 0 and code 255 show as blanks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvandel::text {

/// The UTF-8 text of the glyph of a CP437 code.
[[nodiscard]] std::string_view glyphUtf8(std::uint8_t code);
/// The Unicode code point of the glyph of a CP437 code (255 is U+00A0).
[[nodiscard]] char32_t glyphCodePoint(std::uint8_t code);
/// A printable ASCII character standing in for a CP437 code where the terminal
/// cannot show UTF-8: frames become + - |, shades #, arrows ^ v < >, accented
/// letters their base letter.
[[nodiscard]] char asciiStandIn(std::uint8_t code);

/// The CP437 code of a Unicode character: the code points 0 to 127 themselves,
/// and the glyph of every code (U+263A gives 1, U+2592 gives 177); nothing when
/// CP437 has no such character.
[[nodiscard]] std::optional<std::uint8_t> cp437FromCodePoint(char32_t codePoint);

/// A CP437 text as UTF-8: bytes 32 to 255 become their glyphs, bytes 0 to 31
/// stay as they are (so line ends and form feeds keep their meaning).
[[nodiscard]] std::string cp437ToUtf8(std::string_view text);
/// A UTF-8 text as CP437; nothing when it is not valid UTF-8 or holds a
/// character that CP437 lacks.
[[nodiscard]] std::optional<std::string> utf8ToCp437(std::string_view text);

}  // namespace corvandel::text
