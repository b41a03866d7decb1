/*
 * Checks an 80 by 25 text screen held in memory, with cells of character and attribute, a cursor,
 * current colours, a beep count and a version. The tests place the cursor with locate or by
 * writing, apply one operation, then read back cells and cursor. Two rules shape most results: a
 * row that has just been filled leaves the cursor at column 81 until something more is written,
 * and scrolling moves rows 1 to 24 while row 25 stays. Calls that can be refused return a fault
 * and must leave the state as it was.
 */
#include "tui/screen_model.h"

#include <gtest/gtest.h>

#include <string>

#include "support/screen_text.h"

namespace corvandel::tui {
namespace {

using corvandel::testing::rowBytes;

struct Cursor {
  int row;
  int column;
};

// The checks don't stop the test, and their failures point into this helper, so callers that loop
// over cases add a SCOPED_TRACE to tell which one failed.
void expectCursor(const ScreenModel& screen, Cursor expected) {
  EXPECT_EQ(screen.cursorRow(), expected.row);
  EXPECT_EQ(screen.cursorColumn(), expected.column);
}

TEST(ScreenModel, StartsBlankGreyOnBlackWithHiddenCursorAtHome) {
  ScreenModel screen;
  EXPECT_EQ(screen.cell(1, 1), (Cell{' ', 0x07}));
  EXPECT_EQ(screen.cell(25, 80), (Cell{' ', 0x07}));
  expectCursor(screen, {1, 1});
  EXPECT_FALSE(screen.cursorVisible());
}

TEST(ScreenModel, EightyCharactersThenLineEndMoveOneRowOnly) {
  ScreenModel screen;
  screen.writeText(std::string(80, 'x'));
  // Column 81 means the row is full but not yet ended. Had the 80th character moved the cursor to
  // row 2 already, the line end below would leave a blank row.
  expectCursor(screen, {1, 81});
  screen.endLine();
  expectCursor(screen, {2, 1});
  EXPECT_EQ(rowBytes(screen, 2), std::string(80, ' '));
}

TEST(ScreenModel, CharacterAtColumn81EndsTheRowFirst) {
  ScreenModel screen;
  screen.writeText(std::string(80, 'x'));
  screen.writeText("");  // an empty item moves nothing
  expectCursor(screen, {1, 81});
  screen.writeText("y");
  EXPECT_EQ(screen.cell(2, 1).character, 'y');
  expectCursor(screen, {2, 2});
}

// An item is kept whole if it can be: it starts on the next row when it is longer than the cells
// left, which is 81 minus the column. From column 71 that leaves 10 cells, so 10 characters stay
// and 11 move down.
TEST(ScreenModel, ItemThatDoesNotFitTheRestOfItsRowStartsTheNextRow) {
  struct Case {
    int column;
    std::size_t length;
    Cursor start;  // where the item's first character lands
  };
  const Case cases[] = {
      {71, 10, {1, 71}},  // exactly fits
      {71, 11, {2, 1}},   // one too many: the row ends first
      {1, 100, {1, 1}},   // an empty row never ends first; the item wraps
      {80, 1, {1, 80}},  {80, 2, {2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("column " + std::to_string(c.column) + " length " + std::to_string(c.length));
    ScreenModel screen;
    ASSERT_FALSE(screen.locate(1, c.column));
    std::string item(c.length, 'a');
    // The different first letter tells where the item starts; the rest of it may cover other
    // cells.
    item[0] = 'B';
    screen.writeText(item);
    EXPECT_EQ(screen.cell(c.start.row, c.start.column).character, 'B');
  }
  ScreenModel wrapped;
  wrapped.writeText(std::string(100, 'a'));
  // 80 of the 100 characters fill row 1 and 20 go to row 2, so the cursor stands at column 21.
  expectCursor(wrapped, {2, 21});
}

TEST(ScreenModel, Row25Column80IsWrittenWithoutScrolling) {
  ScreenModel screen;
  screen.writeText("top");
  ASSERT_FALSE(screen.locate(25, 80));
  screen.writeText("z");
  EXPECT_EQ(screen.cell(25, 80).character, 'z');
  // A scroll would have pushed the text of row 1 off the screen.
  EXPECT_EQ(rowBytes(screen, 1).substr(0, 3), "top");
  expectCursor(screen, {25, 81});
}

TEST(ScreenModel, LineEndOnRow25ScrollsRows1To24AndLeavesTheCursorOnRow24) {
  ScreenModel screen;
  for (int row = 1; row <= 25; ++row) {
    ASSERT_FALSE(screen.locate(row, 1));
    // Writing the label moves the cursor along its row but never ends it, so even the one on row
    // 25 causes no scroll.
    screen.writeText("row" + std::to_string(row));
  }
  // The colours change only after the labels are written, so attribute 0x17 on row 24 can come
  // only from the scroll.
  ASSERT_FALSE(screen.setColours(7, 1));
  ASSERT_FALSE(screen.locate(25, 10));
  screen.endLine();
  expectCursor(screen, {24, 1});
  EXPECT_EQ(rowBytes(screen, 1).substr(0, 4), "row2");
  EXPECT_EQ(rowBytes(screen, 23).substr(0, 5), "row24");
  EXPECT_EQ(rowBytes(screen, 24), std::string(80, ' '));
  EXPECT_EQ(screen.cell(24, 1).attribute, 0x17);  // the new row in the current colours
  EXPECT_EQ(rowBytes(screen, 25).substr(0, 5), "row25");
}

TEST(ScreenModel, LineEndOnRow24ScrollsAndStays) {
  ScreenModel screen;
  screen.writeText("first");
  ASSERT_FALSE(screen.locate(24, 1));
  screen.writeText("last");
  screen.endLine();
  expectCursor(screen, {24, 1});
  EXPECT_EQ(rowBytes(screen, 23).substr(0, 4), "last");
  // "first" has left the top, and the row that took its place was blank.
  EXPECT_EQ(rowBytes(screen, 1), std::string(80, ' '));
}

TEST(ScreenModel, LocateOutsideTheScreenFaults5AndChangesNothing) {
  const std::pair<int, int> bad[] = {{26, 1}, {0, 1}, {1, 0}, {1, 81}, {25, 81}};
  for (auto [row, column] : bad) {
    SCOPED_TRACE(std::to_string(row) + "," + std::to_string(column));
    ScreenModel screen;
    ASSERT_FALSE(screen.locate(3, 4));
    // The true asks for a visible cursor as well. A refused call must not carry out that half
    // either, so both position and visibility are checked.
    EXPECT_EQ(screen.locate(row, column, true), Fault{faults::kOutOfRange});
    expectCursor(screen, {3, 4});
    EXPECT_FALSE(screen.cursorVisible());
  }
  ScreenModel screen;
  EXPECT_FALSE(screen.locate(25, 80, true));
  EXPECT_TRUE(screen.cursorVisible());
  EXPECT_FALSE(screen.locate(1, 1));
  EXPECT_TRUE(screen.cursorVisible());  // omitted visibility stays
}

TEST(ScreenModel, TabToMovesWithBlanksOrEndsTheRowWhenPast) {
  struct Case {
    int column;
    int n;
    Cursor after;
  };
  // The target is taken modulo 80 before it is compared with the column: 85 becomes 5, which is
  // where the cursor already stands. 80 itself stays 80, so from column 81 the row ends and 79
  // blanks follow.
  const Case cases[] = {
      {25, 20, {2, 20}},  // past: the row ends, then 19 blanks
      {20, 20, {1, 20}},  // at: nothing
      {5, 20, {1, 20}},   // before: blanks up to it
      {5, 0, {2, 1}},     // below 1 counts as 1
      {5, 85, {1, 5}},    // modulo 80
      {81, 80, {2, 80}},  // a full row is past every column
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("column " + std::to_string(c.column) + " tabTo " + std::to_string(c.n));
    ScreenModel screen;
    // The cursor is brought to its column by writing, since locate refuses column 81.
    screen.writeText(std::string(static_cast<std::size_t>(c.column - 1), 'x'));
    screen.tabTo(c.n);
    expectCursor(screen, c.after);
  }
}

TEST(ScreenModel, NumberFormats) {
  // A number that isn't negative gets a blank in the place of the sign.
  EXPECT_EQ(numberText(5), " 5");
  EXPECT_EQ(numberText(0), " 0");
  EXPECT_EQ(numberText(-12), "-12");

  // A count is set to the right in five places, the minus sign included, with one blank after it.
  // 123456 needs six, so it is written in full behind a percent sign and not cut.
  const std::pair<long, std::string> items[] = {
      {7, "    7 "}, {100, "  100 "}, {99999, "99999 "}, {-12, "  -12 "}, {123456, "%123456 "}};
  for (const auto& [value, text] : items) {
    SCOPED_TRACE(value);
    ScreenModel screen;
    screen.formatCount(value);
    EXPECT_EQ(rowBytes(screen, 1).substr(0, text.size()), text);
    EXPECT_EQ(screen.cursorColumn(), static_cast<int>(text.size()) + 1);
  }

  ScreenModel screen;
  screen.writeNumber(5);
  EXPECT_EQ(rowBytes(screen, 1).substr(0, 4), " 5  ");
  // writeNumber adds a blank after the text of the number, so " 5 " takes three cells and -12
  // starts at column 4 with no second blank.
  expectCursor(screen, {1, 4});
  screen.writeNumber(-12);
  EXPECT_EQ(rowBytes(screen, 1).substr(0, 8), " 5 -12  ");
}

TEST(ScreenModel, NumberIsOneItemForTheWrapRule) {
  ScreenModel screen;
  ASSERT_FALSE(screen.locate(1, 78));
  screen.writeNumber(61);  // " 61 " needs four columns, three are left
  EXPECT_EQ(rowBytes(screen, 2).substr(0, 4), " 61 ");
}

TEST(ScreenModel, ControlCodesActInWriteTextOnly) {
  ScreenModel screen;
  screen.writeText("aaaa");
  ASSERT_FALSE(screen.locate(25, 1));
  screen.writeText("bottom");
  ASSERT_FALSE(screen.locate(3, 5));
  // The x is written on row 3 first and then wiped by the form feed, which is why that row is
  // checked for blanks.
  screen.writeText("x\x0cy");
  EXPECT_EQ(rowBytes(screen, 1).substr(0, 2), "y ");  // rows 1-24 cleared, then home
  EXPECT_EQ(rowBytes(screen, 3), std::string(80, ' '));
  EXPECT_EQ(rowBytes(screen, 25).substr(0, 6), "bottom");  // row 25 kept
  expectCursor(screen, {1, 2});

  // Each of the two codes ends a row by itself, so from row 1 the z lands on row 3.
  screen.writeText("\n\rz");
  EXPECT_EQ(screen.cell(3, 1).character, 'z');

  ScreenModel literal;
  // Written literally, each of the seven bytes takes one cell, so the cursor stops at column 8 and
  // the bell stays silent.
  literal.writeLiteral(std::string("a\x0c\n\x07\x09\x1b\x1f", 7));
  EXPECT_EQ(literal.cell(1, 2).character, 0x0c);
  EXPECT_EQ(literal.cell(1, 3).character, '\n');
  EXPECT_EQ(literal.cell(1, 7).character, 0x1f);
  expectCursor(literal, {1, 8});
  EXPECT_EQ(literal.beeps(), 0u);
}

TEST(ScreenModel, OtherControlCodes) {
  ScreenModel screen;
  screen.writeText("\x07\x07");
  EXPECT_EQ(screen.beeps(), 2u);
  expectCursor(screen, {1, 1});

  // Tab stops are eight columns apart, at 1, 9, 17 and so on. From column 3 the tab goes to 9, and
  // c leaves the cursor at 10, from where the six x below reach 16.
  screen.writeText("ab\tc");
  EXPECT_EQ(screen.cell(1, 9).character, 'c');
  screen.writeText(std::string(6, 'x') + "\t");  // from column 16 one blank to 17
  expectCursor(screen, {1, 17});

  screen.writeText("\x0b");
  expectCursor(screen, {1, 1});
  screen.writeText("\x1d\x1e");  // left and up stop at the edge
  expectCursor(screen, {1, 1});
  // Right and then down, one step each, lead from 1,1 to 2,2.
  screen.writeText("\x1c\x1f");
  expectCursor(screen, {2, 2});
  ASSERT_FALSE(screen.locate(24, 80));
  screen.writeText("\x1c");  // right and down stop at column 80 and row 24
  screen.writeText("\x1f");
  expectCursor(screen, {24, 80});

  ScreenModel glyphs;
  // These four codes have no action in writeText and are drawn as characters, even 0x1b, which is
  // Esc.
  glyphs.writeText("\x11\x18\x19\x1b");
  EXPECT_EQ(glyphs.cell(1, 1).character, 17);
  EXPECT_EQ(glyphs.cell(1, 4).character, 27);
}

TEST(ScreenModel, ColoursAndAttributes) {
  EXPECT_EQ(makeAttribute(7, 0), 0x07);
  EXPECT_EQ(makeAttribute(14, 4), 0x4E);
  // Blinking is the top bit and the background sits in the three bits below it. 30 is 16 plus 14,
  // so the parts are 0x80, 0x10 for background 1 and 0x0E.
  EXPECT_EQ(makeAttribute(30, 1), 0x9E);  // 16 to 31 blink
  EXPECT_EQ(makeAttribute(15, 9), 0x1F);  // background modulo 8

  ScreenModel screen;
  ASSERT_FALSE(screen.setColours(7, 1));
  ASSERT_FALSE(screen.setColours(14));  // background stays
  EXPECT_EQ(screen.attribute(), 0x1E);
  // The limits differ: the foreground goes up to 31 because of blinking, while a background of 16
  // is refused, not wrapped. One bad value rejects the pair, so the valid 7 isn't taken over
  // either.
  const std::pair<int, std::optional<int>> bad[] = {{32, 0}, {-1, 0}, {7, 16}, {7, -1}};
  for (auto [foreground, background] : bad) {
    EXPECT_EQ(screen.setColours(foreground, background), Fault{faults::kOutOfRange});
    EXPECT_EQ(screen.attribute(), 0x1E);
  }
  screen.writeText("a");
  EXPECT_EQ(screen.cell(1, 1), (Cell{'a', 0x1E}));
  screen.clearScreen();
  // clearScreen blanks row 25 too, in the current colours, whereas the form feed in writeText
  // spares that row.
  EXPECT_EQ(screen.cell(25, 80), (Cell{' ', 0x1E}));
  expectCursor(screen, {1, 1});
}

TEST(ScreenModel, VersionGrowsWithEveryChange) {
  ScreenModel screen;
  auto version = screen.version();
  // Compares with the version last seen and then stores the current one, so each call covers only
  // the steps since the previous call.
  auto changed = [&] {
    const bool grew = screen.version() > version;
    version = screen.version();
    return grew;
  };
  screen.writeText("a");
  EXPECT_TRUE(changed());
  ASSERT_FALSE(screen.locate(2, 2));
  EXPECT_TRUE(changed());
  ASSERT_FALSE(screen.setColours(1, 2));
  EXPECT_TRUE(changed());
  screen.endLine();
  EXPECT_TRUE(changed());
  // The true here means that a fault came back, and a refused call must not raise the version.
  EXPECT_TRUE(screen.locate(0, 0));
  EXPECT_FALSE(changed());
}

}  // namespace
}  // namespace corvandel::tui
