/*
 * Checks the two-row percentage display against screens recorded by the console. The tests that
 * draw build a Machine of their own, since the rows live in the screen held by its Pc. Row 24
 * carries a fixed scale and row 25 a number with a bar, so the scale's positions are checked
 * first, then whole rows, colours and clearing. The sorting notice shares row 25.
 */
#include "lists/progress.h"

#include <gtest/gtest.h>

#include <string>

#include "output/harness.h"
#include "support/screen_text.h"

namespace corvandel::lists {
namespace {

using output::testing::Machine;
using testing::rowBytes;

// Fills up to the full row width, because rowBytes is compared as a whole row: a stray character
// to the right of the expected text fails the test.
std::string padded(std::string text) {
  text.resize(tui::ScreenModel::kColumns, ' ');
  return text;
}

TEST(Progress, ScaleMarksStandOverTheBarCells) {
  ASSERT_EQ(kProgressScale.size(), 56u);
  EXPECT_EQ(kProgressScale[3], '%');    // column 4
  EXPECT_EQ(kProgressScale[6], '1');    // column 7, the first bar cell
  EXPECT_EQ(kProgressScale.substr(30, 2), "50");
  EXPECT_EQ(kProgressScale.substr(53, 3), "100");  // ends at column 56, the last cell
}

// The percentage is cut, not rounded: 199 of 200 is 99.5 and shows 99. The bar gets a cell for
// each full two percent, so 99 gives 49 cells and 1 gives none.
TEST(Progress, RowsForTotalsThreeAndTwoHundred) {
  const std::string bar = "\xDF";
  const struct {
    std::int32_t n, total;
    std::string row25;
  } cases[] = {
      {1, 3, "   33 " + std::string(16, '\xDF')},
      {2, 3, "   66 " + std::string(33, '\xDF')},
      {3, 3, "  100 " + std::string(50, '\xDF')},
      {1, 200, "    0 "},
      {3, 200, "    1 "},
      {4, 200, "    2 " + bar},
      {14, 200, "    7 " + std::string(3, '\xDF')},
      {199, 200, "   99 " + std::string(49, '\xDF')},
      {200, 200, "  100 " + std::string(50, '\xDF')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.n) + " of " + std::to_string(c.total));
    Machine machine;
    machine.console.keepSnapshots(true);
    beginProgress(machine.pc.screen());
    showProgress(machine.pc, c.n, c.total);
    ASSERT_EQ(machine.console.snapshots().size(), 1u);
    const tui::ScreenModel& screen = machine.console.snapshots().back();
    EXPECT_EQ(rowBytes(screen, 24), padded(std::string(kProgressScale)));
    EXPECT_EQ(rowBytes(screen, 25), padded(c.row25));
    const std::uint8_t progress = tui::makeAttribute(2, 1);
    for (int column = 1; column <= 56; ++column) {
      EXPECT_EQ(screen.cell(24, column).attribute, progress) << column;
      if (column <= static_cast<int>(c.row25.size())) {
        EXPECT_EQ(screen.cell(25, column).attribute, progress) << column;
      }
    }
    EXPECT_EQ(screen.cursorRow(), 25);
  }
}

TEST(Progress, ClearingBlanksBothRowsInSevenOnZero) {
  Machine machine;
  tui::ScreenModel& screen = machine.pc.screen();
  beginProgress(screen);
  // A full bar reaches column 56, so that clearing has every bar cell to erase.
  showProgress(machine.pc, 5, 5);
  clearProgressRows(screen);
  for (int row : {24, 25})
    for (int column = 1; column <= 80; ++column)
      EXPECT_EQ(screen.cell(row, column), (tui::Cell{' ', tui::makeAttribute(7, 0)}))
          << row << "," << column;
}

TEST(Progress, SortingNoticeBlinksWhiteOnBlackAtColumn35) {
  Machine machine;
  machine.console.keepSnapshots(true);
  showSortingNotice(machine.pc);
  ASSERT_EQ(machine.console.snapshots().size(), 1u);
  const tui::ScreenModel& screen = machine.console.snapshots().back();
  EXPECT_EQ(rowBytes(screen, 25), padded(std::string(34, ' ') + "Sorting"));
  // Seven letters from column 35 end at column 41; colour 31 is white, 15, plus 16 for blinking.
  for (int column = 35; column <= 41; ++column)
    EXPECT_EQ(screen.cell(25, column).attribute, tui::makeAttribute(31, 0));
}

}  // namespace
}  // namespace corvandel::lists
