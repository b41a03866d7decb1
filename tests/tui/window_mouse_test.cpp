// A menu under the mouse: a click on an item's row inside the frame chooses it,
// the wheel moves the highlight, every other gesture does nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/menus.h"
#include "support/input_script.h"
#include "support/recording_console.h"
#include "tui/dos_file_system.h"
#include "tui/pc.h"
#include "tui/window.h"

namespace corvandel::tui {
namespace {

using namespace corvandel::testing;  // the script helpers

// Items of widths up to 9 at top 5, left 10: the frame stands on columns 10 and
// 22 and rows 5 and 11, the items on rows 6 to 10, columns 11 to 21 inside it.
const MenuText kFive{1, {"1.  One", "2.  Two", "3.  Three", "4.  Four", "0.  Zero"}};

class WindowMouseTest : public ::testing::Test {
 protected:
  WindowMouseTest()
      : fileSystem_(std::filesystem::temp_directory_path(), std::filesystem::temp_directory_path()),
        pc_(console_, fileSystem_) {}

  // Runs one menu from the script to its choice. The spec is new for each call, so the highlight
  // starts on item 1 again, and the script must hold something that ends the menu.
  int choose(const InputScript& script) {
    push(console_, script);
    WindowSpec window = app::menuSpec(5, 10);
    EXPECT_FALSE(showWindow(pc_, window, kFive, "Title", "Footer").has_value());
    EXPECT_FALSE(console_.scriptRanOut());
    return window.result;
  }

  // The Pc is built from the console and the file system, so both are declared before it and
  // outlive it.
  RecordingConsole console_;
  DosFileSystem fileSystem_;
  Pc pc_;
};

TEST_F(WindowMouseTest, ClicksAndTheWheel) {
  struct Case {
    const char* what;
    InputScript script;
    int result;
  };
  // Appended where the gestures alone choose nothing: Enter ends the menu and returns the item the
  // highlight stands on, so 1 means nothing moved.
  const InputScript enter = keystrokes({keys::kEnter});
  // The item is the row minus 5, so row 8 is item 3. Scripts whose click chooses carry no Enter,
  // as it would stay in the console for the next case. In the long wheel case four steps reach
  // item 5, two more change nothing and one step up gives 4. A key or wheel step between press and
  // release still acts, but it cancels the click, which is why those cases end on 2.
  const Case cases[] = {
      {"an item's first cell inside the frame", click(8, 11), 3},
      {"an item's last cell inside the frame", click(8, 21), 3},
      {"the blanks after a short item", click(7, 20), 2},
      {"the first and the last item", click(6, 15), 1},
      {"the last item", click(10, 15), 5},
      {"the left edge", click(8, 10) + enter, 1},
      {"the right edge", click(8, 22) + enter, 1},
      {"the title row", click(5, 15) + enter, 1},
      {"the footer row", click(11, 15) + enter, 1},
      {"beside the window", click(8, 9) + click(8, 23) + click(1, 1) + click(25, 80) + enter, 1},
      {"a drag along the item", press(8, 12) + release(8, 13) + enter, 1},
      {"a drag to the next item", press(8, 12) + release(9, 12) + enter, 1},
      {"a lone release", release(8, 12) + enter, 1},
      {"a right click", rightClick(8, 12) + release(8, 12) + enter, 1},
      {"a key between press and release", press(8, 12) + keystrokes({keys::kDown}) +
                                              release(8, 12) + enter, 2},
      {"the wheel down twice", wheelDown(8, 12) + wheelDown(1, 1) + enter, 3},
      {"the wheel anywhere on the screen", wheelDown(25, 80) + enter, 2},
      {"the wheel up on item 1 stays", wheelUp(8, 12) + enter, 1},
      {"the wheel past the last item stays",
       wheelDown(1, 1) + wheelDown(1, 1) + wheelDown(1, 1) + wheelDown(1, 1) + wheelDown(1, 1) +
           wheelDown(1, 1) + wheelUp(1, 1) + enter, 4},
      {"the wheel between press and release", press(8, 12) + wheelDown(8, 12) +
                                                  release(8, 12) + enter, 2},
      {"a press elsewhere first", press(6, 12) + click(9, 12), 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(choose(c.script), c.result);
  }
}

TEST_F(WindowMouseTest, AClickDrawsTheHighlightOnItsItemAsItsHotKeyDoes) {
  EXPECT_EQ(choose(click(9, 21)), 4);
  // This must be a copy, because the second menu is drawn on the same screen.
  const ScreenModel byClick = pc_.screen();
  EXPECT_EQ(choose(keystrokes({'4'})), 4);
  for (int row = 5; row <= 11; ++row)
    for (int column = 10; column <= 22; ++column)
      EXPECT_EQ(byClick.cell(row, column), pc_.screen().cell(row, column)) << row << "," << column;
  // Equal screens could both lack the highlight, so one cell of item 4's bar is checked for its
  // colours.
  EXPECT_EQ(byClick.cell(9, 12).attribute, makeAttribute(15, 0));
}

}  // namespace
}  // namespace corvandel::tui
