/*
 * Checks showWindow, which draws a framed window and, depending on its mode, returns at once,
 * takes one key or runs a menu. A call first checks the item array, then the geometry, then the
 * edge style, and draws only if all three pass; hot keys are settled after the drawing. The spec's
 * result field works both ways: it gives the starting item on entry and holds the choice on
 * return. The console fed with keys also records the screen at each wait, which lets the tests see
 * the highlight between two keys.
 */
#include "tui/window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/menus.h"
#include "support/golden.h"
#include "support/recording_console.h"
#include "support/screen_text.h"
#include "tui/dos_file_system.h"
#include "tui/headless_console.h"
#include "tui/pc.h"

namespace corvandel::tui {
namespace {

using corvandel::testing::rowBytes;

// A menu in the program's colours, its highlight starting on item `result`.
WindowSpec menuAt(int top, int left, int result = 1) {
  // The remaining fields keep what menuSpec gives them, and tests change single ones, such as mode
  // or edge, before the call.
  WindowSpec window = app::menuSpec(top, left);
  window.result = static_cast<std::int16_t>(result);
  return window;
}

// The result is an item's position, not its label: key 0 picks "0.  Zero" and returns 5. The
// leading 1 is the index of the first item, and showWindow refuses 0 there.
const MenuText kFive{1, {"1.  One", "2.  Two", "3.  Three", "4.  Four", "0.  Zero"}};

class WindowTest : public ::testing::Test {
 protected:
  WindowTest()
      : fileSystem_(std::filesystem::temp_directory_path(), std::filesystem::temp_directory_path()),
        pc_(console_, fileSystem_) {}

  // Runs a menu over kFive (or items) with the keys given; returns result.
  int choose(const std::vector<KeyCode>& keys, WindowSpec window = menuAt(5, 10),
             const MenuText& items = kFive) {
    // The keys must include one that ends the menu, such as Enter, Esc or a hot key. The window is
    // taken by value, so the caller's spec doesn't receive the result.
    console_.pushKeys(keys);
    std::optional<WindowError> error = showWindow(pc_, window, items, "", "");
    EXPECT_FALSE(error.has_value()) << (error ? error->message : "");
    return window.result;
  }

  testing::RecordingConsole console_;
  DosFileSystem fileSystem_;
  Pc pc_;
};

// Some cases break several rules at once to fix the order: no items at 0,0 with edge 9 must report
// the array, and top 0 with edge 3 must report the position.
TEST_F(WindowTest, ConfigurationErrorsAreCheckedArrayFirstThenGeometryThenEdge) {
  struct Case {
    const char* what;
    MenuText items;
    int top, left, edge;
    std::string_view message;
  };
  const MenuText one{1, {"x"}};
  // The frame and one blank on each side add 4 to the widest item, so 76 makes 80. From column 2
  // the same window would reach column 81.
  const std::string wide(76, 'w');  // width 80: right edge at column 80 from column 1
  // One item makes a window three rows high, so from top 24 the bottom edge would fall on row 26.
  const Case cases[] = {
      {"indexed from 0", MenuText{0, {"a", "b"}}, 5, 5, 2, window_errors::kBadArray},
      {"no items", MenuText{1, {}}, 5, 5, 2, window_errors::kBadArray},
      {"no items, off screen too", MenuText{1, {}}, 0, 0, 9, window_errors::kBadArray},
      {"top 0", one, 0, 5, 2, window_errors::kOffScreen},
      {"left 0", one, 5, 0, 2, window_errors::kOffScreen},
      {"bottom 26", one, 24, 5, 2, window_errors::kOffScreen},
      {"right 81", MenuText{1, {wide}}, 5, 2, 2, window_errors::kOffScreen},
      {"off screen and edge 3", one, 0, 5, 3, window_errors::kOffScreen},
      {"edge 3", one, 5, 5, 3, window_errors::kBadEdge},
      {"edge -1", one, 5, 5, -1, window_errors::kBadEdge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenModel before = pc_.screen();
    // 7 is no item of these menus, so finding it afterwards shows that result was not written.
    WindowSpec window = menuAt(c.top, c.left, 7);
    window.edge = static_cast<std::int16_t>(c.edge);
    std::optional<WindowError> error = showWindow(pc_, window, c.items, "T", "F");
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->message, c.message);
    EXPECT_EQ(window.result, 7) << "result is untouched";
    for (int row = 1; row <= ScreenModel::kRows; ++row)
      EXPECT_EQ(rowBytes(pc_.screen(), row), rowBytes(before, row)) << "nothing drawn, row " << row;
  }
  // No case may get as far as asking for a key; none was queued.
  EXPECT_EQ(console_.keyWaits(), 0);
}

TEST_F(WindowTest, WindowMayTouchRow25AndColumn80) {
  WindowSpec window = menuAt(23, 1);
  // Mode 0 draws the window and returns without waiting for a key.
  window.mode = 0;
  const MenuText items{1, {std::string(76, 'w')}};
  ASSERT_FALSE(showWindow(pc_, window, items, "", "").has_value());
  // 188 and 201 are the bottom right and top left corners of a double line frame. The first is
  // written into the last cell of the screen, and the second would have moved up had that caused a
  // scroll.
  EXPECT_EQ(pc_.screen().cell(25, 80).character, 188);
  EXPECT_EQ(pc_.screen().cell(23, 1).character, 201);
}

TEST_F(WindowTest, DrawsFrameItemsTitleAndFooterInTheirColours) {
  WindowSpec window = menuAt(3, 20);
  window.mode = 0;
  window.edge = 1;
  // The widest item sets the width: 35 plus 4 is 39 columns, from 20 to 58.
  const MenuText items{1, {std::string(35, 'a'), "b"}};
  // Title and footer are centred in the 37 columns between the corners, with the left share
  // rounded down. The title leaves 1 column, all of it on the right; the footer leaves 3, one on
  // the left and two on the right.
  const std::string title(36, 'T');
  const std::string footer(34, 'F');
  ASSERT_FALSE(showWindow(pc_, window, items, title, footer).has_value());
  const ScreenModel& s = pc_.screen();
  const std::uint8_t border = makeAttribute(14, 7);
  const std::uint8_t item = makeAttribute(0, 7);
  // Columns 20 to 58; the title from column 21, the footer from column 22.
  EXPECT_EQ(s.cell(3, 20), (Cell{218, border}));
  EXPECT_EQ(s.cell(3, 21), (Cell{'T', border}));
  EXPECT_EQ(s.cell(3, 56), (Cell{'T', border}));
  EXPECT_EQ(s.cell(3, 57), (Cell{196, border}));
  EXPECT_EQ(s.cell(3, 58), (Cell{191, border}));
  EXPECT_EQ(s.cell(4, 20), (Cell{179, border}));
  EXPECT_EQ(s.cell(4, 21), (Cell{' ', item}));
  // The text starts at column 22, as a blank in the item colours separates it from the frame on
  // either side.
  EXPECT_EQ(s.cell(4, 22), (Cell{'a', item}));
  EXPECT_EQ(s.cell(4, 57), (Cell{' ', item}));
  EXPECT_EQ(s.cell(4, 58), (Cell{179, border}));
  EXPECT_EQ(s.cell(5, 23), (Cell{' ', item})) << "short items are padded";
  EXPECT_EQ(s.cell(6, 20), (Cell{192, border}));
  EXPECT_EQ(s.cell(6, 21), (Cell{196, border}));
  EXPECT_EQ(s.cell(6, 22), (Cell{'F', border}));
  EXPECT_EQ(s.cell(6, 55), (Cell{'F', border}));
  EXPECT_EQ(s.cell(6, 56), (Cell{196, border}));
  EXPECT_EQ(s.cell(6, 58), (Cell{217, border}));
  EXPECT_EQ(s.cell(7, 20).character, ' ') << "nothing below the window";
  EXPECT_EQ(s.cell(3, 59).character, ' ') << "nothing right of the window";
  // Without a key there is nothing to choose, so the starting value 1 is replaced by 0.
  EXPECT_EQ(window.result, 0);
  EXPECT_EQ(console_.keyWaits(), 0);
}

TEST_F(WindowTest, AllItemsEmptyGiveAWindowFourColumnsWide) {
  WindowSpec window = menuAt(2, 2);
  window.mode = 0;
  // With edge 0 the frame is made of blanks, so only its colours show it. Border background 3 sets
  // it apart from the items.
  window.edge = 0;
  window.borderBg = 3;
  ASSERT_FALSE(showWindow(pc_, window, MenuText{1, {"", ""}}, "", "").has_value());
  for (int column = 2; column <= 5; ++column) {
    SCOPED_TRACE(column);
    EXPECT_EQ(pc_.screen().cell(2, column).character, ' ');
    // Row 3 holds the first item. With no text, only the two inner blanks remain between the frame
    // columns 2 and 5.
    EXPECT_EQ(pc_.screen().cell(3, column).attribute,
              (column == 2 || column == 5) ? makeAttribute(14, 3) : makeAttribute(0, 7));
  }
  EXPECT_EQ(pc_.screen().cell(2, 5).attribute, makeAttribute(14, 3));
  EXPECT_EQ(pc_.screen().cell(2, 6).attribute, 0x07) << "nothing past column 5";
}

TEST_F(WindowTest, LeavesTheCursorHiddenAfterTheLastTextInItsColours) {
  struct Case {
    const char* what;
    std::string title, footer;
    int row, column;
    std::uint8_t attribute;
  };
  // left 10, itemWidth 5: columns 10 to 18, rows 4 to 6.
  const Case cases[] = {
      {"footer", "Ti", "Foot", 6, 12 + 4, makeAttribute(14, 3)},
      {"title only", "Ti", "", 4, 13 + 2, makeAttribute(11, 2)},
      {"neither", "", "", 6, 19, makeAttribute(1, 5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WindowSpec window = menuAt(4, 10);
    // Each part gets its own colour pair, so the attribute left behind tells which one was drawn
    // last.
    window.mode = 0;
    window.borderFg = 1;
    window.borderBg = 5;
    window.titleFg = 11;
    window.titleBg = 2;
    window.footerBg = 3;
    // The cursor is made visible first; otherwise finding it hidden would prove nothing.
    static_cast<void>(pc_.screen().locate(1, 1, true));
    ASSERT_FALSE(showWindow(pc_, window, MenuText{1, {"12345"}}, c.title, c.footer).has_value());
    EXPECT_EQ(pc_.screen().cursorRow(), c.row);
    EXPECT_EQ(pc_.screen().cursorColumn(), c.column);
    EXPECT_FALSE(pc_.screen().cursorVisible());
    EXPECT_EQ(pc_.screen().attribute(), c.attribute);
  }
}

// The key code itself is the result here: 'a' isn't upcased, and Esc isn't turned into -1 as it is
// in a menu.
TEST_F(WindowTest, ModeOneReturnsTheFirstKeyUnchanged) {
  for (KeyCode key : {keys::kLeft, KeyCode{'a'}, keys::kEsc, keys::kF12}) {
    SCOPED_TRACE(key);
    WindowSpec window = menuAt(5, 10);
    window.mode = 1;
    console_.pushKeys({key, '9'});
    ASSERT_FALSE(showWindow(pc_, window, MenuText{1, {"press"}}, "", "").has_value());
    EXPECT_EQ(window.result, key);
    // This also empties the queue, so the 9 can't become the first key of the next pass.
    EXPECT_EQ(pc_.pollKey(), '9') << "only one key is taken";
  }
}

TEST_F(WindowTest, MenuKeys) {
  struct Case {
    const char* what;
    std::vector<KeyCode> keys;
    int start;
    int result;
  };
  // A start outside 1 to n-1 falls back to item 1, and that includes n itself: with five items 4
  // is kept and 5 becomes 1. Four Downs reach the last item from the first; the fifth and sixth
  // change nothing. In the last case 9 is ignored because no item has it as its hot key.
  const Case cases[] = {
      {"Enter on the first item", {keys::kEnter}, 1, 1},
      {"Esc", {keys::kEsc}, 1, -1},
      {"Up on item 1 changes nothing", {keys::kUp, keys::kEnter}, 1, 1},
      {"Down and Up", {keys::kDown, keys::kDown, keys::kUp, keys::kEnter}, 1, 2},
      {"Down past the last item stays there",
       {keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kEnter},
       1, 5},
      {"start 0 is item 1", {keys::kEnter}, 0, 1},
      {"start negative is item 1", {keys::kEnter}, -3, 1},
      {"start n is item 1", {keys::kEnter}, 5, 1},
      {"start n-1 is item n-1", {keys::kEnter}, 4, 4},
      {"start n-1, Down reaches n", {keys::kDown, keys::kEnter}, 4, 5},
      {"hot key 3", {'3'}, 1, 3},
      {"hot key 0 is the fifth item", {'0'}, 1, 5},
      {"other keys are ignored",
       {keys::kLeft, keys::kRight, keys::kHome, keys::kEnd, keys::kPgUp, keys::kPgDn, keys::kF1,
        keys::kF10, 'x', '9', keys::kTab, keys::kEnter},
       1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(choose(c.keys, menuAt(5, 10, c.start)), c.result);
  }
}

// The items take their keys in order, each the first character not yet taken. "Apple" takes A, so
// "apple" moves on to P. In the third menu A and B are gone when "a b" has its turn, which leaves
// it the blank. The typed key is upcased as well, so n finds N.
TEST_F(WindowTest, HotKeysAreTheFirstFreeCharacterUpcased) {
  struct Case {
    const char* what;
    MenuText items;
    KeyCode key;
    int result;
  };
  const Case cases[] = {
      {"Apple/apple: A", MenuText{1, {"Apple", "apple"}}, 'a', 1},
      {"Apple/apple: P", MenuText{1, {"Apple", "apple"}}, 'P', 2},
      {"leading blanks dropped", MenuText{1, {"x", "   b"}}, 'b', 2},
      {"a blank inside the text", MenuText{1, {"ab", "ba", "a b"}}, ' ', 3},
      {"only a to z change case", MenuText{1, {"\x84x", "y"}}, static_cast<KeyCode>(0x84), 1},
      {"style menu N", MenuText{1, {"No, I want", "Yes, I want"}}, 'n', 1},
      {"style menu Y", MenuText{1, {"No, I want", "Yes, I want"}}, 'y', 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(choose({c.key}, menuAt(5, 10), c.items), c.result);
  }
}

TEST_F(WindowTest, HighlightIsDrawnBeforeTheFirstKeyAndMovesWithTheKeys) {
  const std::uint8_t item = makeAttribute(0, 7);
  const std::uint8_t highlight = makeAttribute(15, 0);
  // Down was typed before the menu appeared: it only moves the highlight.
  EXPECT_EQ(choose({keys::kDown, keys::kEnter}), 2);
  // One screen is recorded for each of the two keys, before that key is read. The assertion guards
  // the two index accesses that follow.
  ASSERT_EQ(console_.screensAtWaits.size(), 2u);
  const ScreenModel& first = console_.screensAtWaits[0];
  // left 10: the bar covers columns 12 to 20; columns 11 and 21 keep the item colours.
  EXPECT_EQ(first.cell(6, 11).attribute, item);
  // The bar is as wide as the longest item, "3.  Three" with 9 characters, and doesn't stop at the
  // end of a shorter text.
  EXPECT_EQ(first.cell(6, 12).attribute, highlight);
  EXPECT_EQ(first.cell(6, 20).attribute, highlight);
  EXPECT_EQ(first.cell(6, 21).attribute, item);
  EXPECT_EQ(first.cell(7, 12).attribute, item);
  const ScreenModel& second = console_.screensAtWaits[1];
  // Moving the highlight also repaints the item it leaves; without that two bars would show.
  EXPECT_EQ(second.cell(6, 12).attribute, item);
  EXPECT_EQ(second.cell(7, 12).attribute, highlight);
  // The routine ends after the highlighted text, hidden, in highlight colours.
  EXPECT_EQ(pc_.screen().cursorRow(), 7);
  EXPECT_EQ(pc_.screen().cursorColumn(), 21);
  EXPECT_FALSE(pc_.screen().cursorVisible());
  EXPECT_EQ(pc_.screen().attribute(), highlight);
}

TEST_F(WindowTest, HotKeyDrawsTheHighlightOnItsItemBeforeReturning) {
  EXPECT_EQ(choose({'4'}), 4);
  // Item 4 stands on row 9, as the items begin one row below top 5.
  EXPECT_EQ(pc_.screen().cell(9, 12).attribute, makeAttribute(15, 0));
  EXPECT_EQ(pc_.screen().cell(6, 12).attribute, makeAttribute(0, 7));
}

TEST_F(WindowTest, OneItemMenuDrawsOnlyItsLine) {
  // Down has no second item to go to. Had it moved anyway, the bar would have been drawn on row 7,
  // over the bottom edge.
  EXPECT_EQ(choose({keys::kDown, keys::kEnter}, menuAt(5, 10), MenuText{1, {"only"}}), 1);
  EXPECT_EQ(pc_.screen().cell(6, 12).attribute, makeAttribute(15, 0));
  EXPECT_EQ(pc_.screen().cell(7, 12).character, 205) << "the bottom edge is intact";
}

TEST_F(WindowTest, NoUniqueCharacterIsReportedOverTheDrawnWindowGolden) {
  pc_.screen().clearScreen();
  WindowSpec window = menuAt(8, 20, 1);
  // "Apple" takes A and "apple" takes P, so the single letter of the third item is already gone.
  std::optional<WindowError> error =
      showWindow(pc_, window, MenuText{1, {"Apple", "apple", "A"}}, " Pick ", " Keys ");
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->message, window_errors::kNoHotKey);
  // Unlike a configuration error this one comes after the window was drawn, yet it too leaves
  // result alone and waits for no key.
  EXPECT_EQ(window.result, 1);
  EXPECT_EQ(console_.keyWaits(), 0);
  // The message starts wherever the cursor stands, so nothing may write or move the cursor between
  // showWindow and this call.
  fatalWindowError(pc_, *error);
  // The message stands after the footer, in the footer's colours.
  EXPECT_TRUE(testing::matchesGolden(pc_.screen(), "window_no_unique_character",
                            "items Apple, apple and A: the third has no hot key left; the message stands after the footer in its colours"));
}

}  // namespace
}  // namespace corvandel::tui
