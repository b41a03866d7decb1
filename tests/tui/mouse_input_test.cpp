// Mouse reports in, gestures out: the click rule and the waits of the Pc.
#include "tui/mouse_gesture.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/input_script.h"
#include "tui/dos_file_system.h"
#include "tui/headless_console.h"
#include "tui/pc.h"

namespace corvandel::tui {
namespace {

using namespace corvandel::testing;  // the script helpers

// Row and column both count from 1, so the screen's corners are 1,1 and 25,80.
MouseGesture clickAt(int row, int column) { return {GestureKind::Click, row, column}; }

// Each row of the table feeds its raw reports to a reader and lists the gestures that must come
// out. A press is only remembered; it turns into a click when the very next report is a release on
// the same cell. A wheel report yields its gesture at once and drops the remembered press.
TEST(GestureReader, AClickIsAPressAndAReleaseOnOneCell) {
  struct Case {
    const char* what;
    InputScript reports;
    std::vector<MouseGesture> gestures;
  };
  const Case cases[] = {
      {"press and release on one cell", click(12, 30), {clickAt(12, 30)}},
      {"the corners of the screen", click(1, 1) + click(25, 80), {clickAt(1, 1), clickAt(25, 80)}},
      {"a drag along a row", press(12, 30) + release(12, 31), {}},
      {"a drag down a column", press(12, 30) + release(13, 30), {}},
      {"a lone release", release(12, 30), {}},
      {"two releases after one press", click(12, 30) + release(12, 30), {clickAt(12, 30)}},
      {"a second press replaces the first", press(5, 5) + click(12, 30), {clickAt(12, 30)}},
      {"a right click", rightClick(12, 30) + release(12, 30), {}},
      {"the right button between press and release", press(12, 30) + rightClick(12, 30) +
                                                          release(12, 30), {}},
      {"the wheel acts at once and breaks a click",
       press(12, 30) + wheelUp(12, 30) + wheelDown(3, 4) + release(12, 30),
       {{GestureKind::WheelUp, 12, 30}, {GestureKind::WheelDown, 3, 4}}},
      {"off the screen", click(0, 0) + click(-1, 5) + click(26, 5) + click(5, 81) +
                             wheelUp(0, 0) + wheelDown(12, 81), {}},
      {"pressed on the screen, released off it", press(25, 80) + release(25, 81), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh reader for each case keeps a press left pending by one from pairing with a release
    // in the next.
    GestureReader reader;
    std::vector<MouseGesture> gestures;
    // The scripts of this table must hold mouse reports only, because input.mouse is dereferenced
    // for each entry. A report that completes nothing gives an empty optional and adds no gesture.
    for (const ConsoleInput& input : c.reports.inputs)
      if (std::optional<MouseGesture> gesture = reader.read(*input.mouse))
        gestures.push_back(*gesture);
    EXPECT_EQ(gestures, c.gestures);
  }
}

class PcMouseTest : public ::testing::Test {
 protected:
  HeadlessConsole console_;
  DosFileSystem fileSystem_{"/nonexistent-start", "/nonexistent-home"};
  Pc pc_{console_, fileSystem_};
};

TEST_F(PcMouseTest, WaitInputGivesKeysAndGesturesInTheirOrder) {
  // The lone release at 3,3 makes no gesture, so the second wait runs on to the click at 3,4.
  push(console_, keystrokes({'a'}) + release(3, 3) + click(3, 4) + wheelDown(7, 8) +
                     keystrokes({keys::kEnter}));
  EXPECT_EQ(pc_.waitInput().key, 'a');
  const Input clicked = pc_.waitInput();
  EXPECT_TRUE(clicked.isClickIn(3, 4, 4));
  // The arguments are a row and an inclusive span of columns: column 4 lies in 4 to 4 but not in 5
  // to 80.
  EXPECT_FALSE(clicked.isClickIn(3, 5, 80));
  EXPECT_FALSE(clicked.isClickIn(2, 1, 80));
  EXPECT_TRUE(pc_.waitInput().isWheel(GestureKind::WheelDown));
  EXPECT_EQ(pc_.waitInput().key, keys::kEnter);
  EXPECT_FALSE(console_.scriptRanOut());
}

TEST_F(PcMouseTest, AKeyBetweenPressAndReleaseMakesNoClick) {
  // The key drops the pending press, so the release on the same cell completes nothing and the
  // second wait goes on to 'y'.
  push(console_, press(3, 4) + keystrokes({'x'}) + release(3, 4) + keystrokes({'y'}));
  EXPECT_EQ(pc_.waitInput().key, 'x');
  EXPECT_EQ(pc_.waitInput().key, 'y');
}

TEST_F(PcMouseTest, KeyWaitsAndPollsPassTheMouseOver) {
  // waitKey passes over the click and the wheel to reach 'k', and the first poll passes over the
  // right click to reach 'p'. The last poll finds only a click, uses it up and reports no key.
  push(console_, click(3, 4) + wheelUp(1, 1) + keystrokes({'k'}) + rightClick(2, 2) +
                     keystrokes({'p'}) + click(9, 9));
  EXPECT_EQ(pc_.waitKey(), 'k');
  EXPECT_EQ(pc_.pollKey(), 'p');
  EXPECT_EQ(pc_.pollKey(), keys::kNone) << "a click is no key";
  EXPECT_FALSE(console_.scriptRanOut());
}

}  // namespace
}  // namespace corvandel::tui
