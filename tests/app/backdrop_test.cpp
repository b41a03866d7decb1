/*
 * Draws the backdrop on a screen model and checks it two ways: cell by cell at chosen rows and
 * columns, then as a whole against a stored golden screen.
 */
#include "app/backdrop.h"

#include <gtest/gtest.h>

#include <string>

#include "app/session.h"
#include "support/golden.h"

namespace corvandel::app {
namespace {

TEST(Backdrop, BlocksTitleAndTrademarkLinesWithBlankRows24And25) {
  tui::ScreenModel screen;
  // Text and colours from earlier output are put down first, so the checks below also show that
  // drawing covers old cells and does not depend on the colours in force.
  static_cast<void>(screen.setColours(2, 5));
  screen.writeText("left over");
  drawBackdrop(screen);

  const std::uint8_t pattern = tui::makeAttribute(7, 0);
  const std::uint8_t title = tui::makeAttribute(14, 0);
  EXPECT_EQ(testing::rowBytes(screen, 1), std::string(80, '\xB2'));
  EXPECT_EQ(testing::rowBytes(screen, 23), std::string(80, '\xB2'));
  EXPECT_EQ(testing::rowBytes(screen, 24), std::string(80, ' '));
  EXPECT_EQ(testing::rowBytes(screen, 25), std::string(80, ' '));
  EXPECT_EQ(screen.cell(24, 1).attribute, pattern);
  EXPECT_EQ(screen.cell(25, 80).attribute, pattern);
  // The 17 cells take in one block on each side, which pins the title to columns 33 to 47.
  EXPECT_EQ(testing::textAt(screen, 6, 32, 17), "\xB2 * Corvandel * \xB2");
  EXPECT_EQ(screen.cell(6, 33).attribute, title);
  EXPECT_EQ(testing::textAt(screen, 7, 31, 17), " *     for     * ");
  EXPECT_EQ(testing::textAt(screen, 8, 25, 30), " Personal Ancestral File (tm) ");
  EXPECT_EQ(testing::textAt(screen, 20, 12, 57),
            "Personal Ancestral File and PAF are registered trademarks");
  EXPECT_EQ(testing::textAt(screen, 21, 21, 38), "of the Corporation of the President of");
  EXPECT_EQ(testing::textAt(screen, 22, 16, 47),
            "The Church of Jesus Christ of Latter-Day Saints");
  // The 47 characters from column 16 end at column 62, so column 63 must be back in the pattern's
  // colours.
  EXPECT_EQ(screen.cell(22, 62).attribute, title);
  EXPECT_EQ(screen.cell(22, 63).attribute, pattern);
  EXPECT_EQ(screen.attribute(), pattern) << "7 on 0 is left in force";
}

TEST(Backdrop, ScreenGolden) {
  tui::ScreenModel screen;
  drawBackdrop(screen);
  EXPECT_TRUE(testing::matchesGolden(screen, "backdrop", "the backdrop behind every menu"));
}

}  // namespace
}  // namespace corvandel::app
