/*
 * Checks the golden-screen helpers themselves on one made-up screen. The same sample is compared
 * with its stored golden, turned into text, and then altered to see whether the mismatch message
 * points at the right rows.
 */
#include "support/golden.h"

#include <gtest/gtest.h>

#include "tui/screen_model.h"

namespace corvandel::testing {
namespace {

using tui::ScreenModel;

ScreenModel sampleScreen() {
  ScreenModel screen;
  (void)screen.setColours(7, 1);
  screen.clearScreen();
  // The length 17 is needed because the text contains a NUL byte, where a plain literal would end.
  screen.writeLiteral(std::string("\xc9\xcd\xcd\xbb \xb2\xb1\xb0 caf\x82 \x01\x00\xff", 17));
  (void)screen.locate(13, 10);
  (void)screen.setColours(14, 4);
  screen.writeText("The printer is not on.");
  (void)screen.locate(25, 79, true);
  (void)screen.setColours(31, 0);
  screen.writeText("!!");
  return screen;
}

TEST(Golden, SampleScreenMatchesItsGolden) {
  EXPECT_TRUE(matchesGolden(sampleScreen(), "golden_self_test",
                            "frame, shades, an accent and the alert colours"));
}

TEST(Golden, TextHelpersShowGlyphsAndKeepTrailingBlanks) {
  const ScreenModel screen = sampleScreen();
  const std::string row1 = rowText(screen, 1);
  EXPECT_EQ(row1.rfind("╔══╗ ▓▒░ café ☺␀⍽", 0), 0u) << row1;
  EXPECT_EQ(rowText(ScreenModel(), 3), std::string(80, ' '));
  const std::string all = screenText(screen);
  // Twenty-five line ends for 25 rows: the last row has one too.
  EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 25);
}

TEST(Golden, MismatchNamesTheRowsThatDiffer) {
  ScreenModel screen = sampleScreen();
  (void)screen.locate(13, 10);
  screen.writeText("X");
  (void)screen.locate(2, 1);
  (void)screen.setColours(2, 1);
  // A blank in other colours changes just the attributes of row 2, while the "X" changes the text
  // of row 13.
  screen.writeText(" ");
  // Skips before the altered screen is passed under the real golden's name.
  if (std::getenv("UPDATE_GOLDEN") != nullptr) GTEST_SKIP() << "updating goldens";
  const ::testing::AssertionResult result =
      matchesGolden(screen, "golden_self_test", "a changed copy");
  ASSERT_FALSE(result);
  const std::string message = result.message();
  EXPECT_NE(message.find("text 13"), std::string::npos) << message;
  EXPECT_NE(message.find("attr 02"), std::string::npos) << message;
  EXPECT_NE(message.find("cursor"), std::string::npos) << message;
  EXPECT_EQ(message.find("text 01"), std::string::npos) << message;
}

}  // namespace
}  // namespace corvandel::testing
