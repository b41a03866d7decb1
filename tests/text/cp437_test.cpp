#include "text/cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "text/utf8.h"

namespace corvandel::text {
namespace {

TEST(Cp437, GlyphsOfTheCodesTheProgramDraws) {
  const std::pair<int, std::string_view> glyphs[] = {
      {0x00, " "}, {0x01, "☺"}, {0x11, "◄"}, {0x18, "↑"}, {0x19, "↓"}, {0x41, "A"}, {0x7F, "⌂"},
      {0x82, "é"}, {0xB2, "▓"}, {0xB3, "│"}, {0xBA, "║"}, {0xC4, "─"}, {0xC9, "╔"}, {0xD9, "┘"},
      {0xDA, "┌"}, {0xDF, "▀"}, {0xE1, "ß"}, {0xFE, "■"}, {0xFF, " "},
  };
  for (const auto& [code, glyph] : glyphs) {
    SCOPED_TRACE(code);
    EXPECT_EQ(glyphUtf8(static_cast<std::uint8_t>(code)), glyph);
  }
}

TEST(Cp437, EveryCodeHasItsOwnCodePointAndComesBackFromIt) {
  std::set<char32_t> seen;
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE(code);
    const auto byte = static_cast<std::uint8_t>(code);
    const char32_t point = glyphCodePoint(byte);
    if (code != 0) {
      EXPECT_TRUE(seen.insert(point).second);
      EXPECT_EQ(cp437FromCodePoint(point), byte);
    }
    // The UTF-8 text of the glyph is the code point's.
    std::string utf8;
    appendUtf8(utf8, code == 0 || code == 0xFF ? U' ' : point);
    EXPECT_EQ(glyphUtf8(byte), utf8);
    const char standIn = asciiStandIn(byte);
    EXPECT_TRUE(standIn >= 32 && standIn < 127);
  }
}

TEST(Cp437, AsciiStandIns) {
  const std::pair<int, char> standIns[] = {
      {0xC9, '+'}, {0xCD, '-'}, {0xBA, '|'}, {0xB3, '|'}, {0xC5, '+'},
      {0xB2, '#'}, {0x18, '^'}, {0x19, 'v'}, {0x11, '<'}, {0x10, '>'},
      {0x82, 'e'}, {0x9A, 'U'}, {0xA4, 'n'}, {'z', 'z'},  {0x00, ' '},
  };
  for (const auto& [code, standIn] : standIns) {
    SCOPED_TRACE(code);
    EXPECT_EQ(asciiStandIn(static_cast<std::uint8_t>(code)), standIn);
  }
}

TEST(Cp437, TextConversions) {
  EXPECT_EQ(cp437ToUtf8("M\x81ller\r\n\x0c\xb2"), "Müller\r\n\x0c▓");
  EXPECT_EQ(utf8ToCp437("Müller ▓ ☺"), "M\x81ller \xb2 \x01");
  EXPECT_EQ(utf8ToCp437("PRINT.DAT"), "PRINT.DAT");
  EXPECT_EQ(utf8ToCp437("μ"), "\xe6");        // Greek mu for the micro sign
  EXPECT_FALSE(utf8ToCp437("€"));             // not in CP437
  EXPECT_FALSE(utf8ToCp437("\xc3"));          // cut short
  EXPECT_FALSE(utf8ToCp437("\xc0\xaf"));      // overlong
  EXPECT_FALSE(utf8ToCp437("\xed\xa0\x80"));  // a surrogate
  EXPECT_FALSE(utf8ToCp437("\xff"));
  EXPECT_FALSE(cp437FromCodePoint(0x1F600));
}

}  // namespace
}  // namespace corvandel::text
