#include "text/printable.h"

#include <gtest/gtest.h>

#include <string>

namespace corvandel::text {
namespace {

TEST(PrintableText, ControlsAndBadBytesCannotReachTheTerminal) {
  struct Case {
    std::string_view text;
    std::string_view badByte;
    std::string_view shown;
  };
  const Case cases[] = {
      {"Müller, Zoë", "?", "Müller, Zoë"},
      {"a\tb\nc\x1B[2J", "?", "a?b?c?[2J"},        // C0 controls, ESC of a terminal sequence
      {"del\x7F csi\xC2\x9B" "2J", "?", "del? csi?2J"},  // DEL, and C1's CSI as UTF-8
      {"\xC2\xA0no-break", "?", "\xC2\xA0no-break"},  // U+00A0, just past C1, stays
      {"bad\xFF\xC3", "?", "bad??"},                  // a byte no character starts, a cut one
      {"bad\xFF\xC3", "\uFFFD", "bad\uFFFD\uFFFD"},
      {"\xC0\x80\xED\xA0\x80", "!", "!!!!!"},         // an overlong NUL and a surrogate, byte by byte
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    EXPECT_EQ(printableText(c.text, c.badByte), c.shown);
  }
}

TEST(PrintableText, ALimitCutsAtAWholeCharacterAndSaysSo) {
  EXPECT_EQ(printableText("abcdef", "?", 6), "abcdef");
  EXPECT_EQ(printableText("abcdefg", "?", 6), "abcdef...");
  // The character that starts below the limit is kept whole, even past it.
  EXPECT_EQ(printableText("abcde\xE2\x82\xAC" "f", "?", 6), "abcde\xE2\x82\xAC...");
  EXPECT_EQ(printableText("", "?", 0), "");
  EXPECT_EQ(printableText("a", "?", 0), "...");
}

}  // namespace
}  // namespace corvandel::text
