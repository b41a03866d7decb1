/*
 * Drives a Pc over a scripted console and checks key waits, line input with its echo, and
 * printing. Keys and text are queued before each call, because readLine runs until it meets Enter
 * in the queue. The results are then read from the screen model that the Pc draws on, from the
 * snapshots the console kept at key waits, and from the printer bytes it gathered. Much of the
 * code concerns Backspace, which must find the echoed character again after the row has wrapped or
 * scrolled.
 */
#include "tui/pc.h"

#include <gtest/gtest.h>

#include <string>

#include "support/golden.h"
#include "tui/headless_console.h"

namespace corvandel::tui {
namespace {

using corvandel::testing::rowText;

// A Pc over the headless console; the file system is never touched here.
class PcTest : public ::testing::Test {
 protected:
  HeadlessConsole console_;
  DosFileSystem fileSystem_{"/nonexistent-start", "/nonexistent-home"};
  Pc pc_{console_, fileSystem_};

  ScreenModel& screen() { return pc_.screen(); }
  // locate returns a fault or nothing, so false means the cursor moved. A failed ASSERT here
  // leaves only this helper; the test itself runs on.
  void at(int row, int column) { ASSERT_FALSE(screen().locate(row, column)); }
};

TEST_F(PcTest, WaitKeyShowsTheScreenFirst) {
  console_.pushKeys({keys::kF1});
  EXPECT_EQ(pc_.waitKey(), keys::kF1);
  EXPECT_EQ(console_.lastScreen(), &pc_.screen());
}

TEST_F(PcTest, ReadLineEchoesShowsTheCursorAndEndsTheRow) {
  // Snapshots must be switched on before readLine, or the first key wait leaves none to look at.
  console_.keepSnapshots(true);
  at(5, 3);
  console_.pushText("Ab\xe1");
  console_.pushKeys({keys::kEnter});
  EXPECT_EQ(pc_.readLine("Name? "), "Ab\xe1");
  // The byte 0xE1 comes back as ß, which takes two bytes in UTF-8. The 14 bytes compared are
  // therefore 13 cells: two blanks, six of prompt, three typed and two blanks.
  EXPECT_EQ(rowText(screen(), 5).substr(0, 14), "  Name? Abß  ");
  EXPECT_EQ(screen().cursorRow(), 6);
  EXPECT_EQ(screen().cursorColumn(), 1);
  EXPECT_FALSE(screen().cursorVisible());
  // At the first key wait the prompt stands and the cursor shows after it.
  ASSERT_FALSE(console_.snapshots().empty());
  const ScreenModel& first = console_.snapshots().front();
  EXPECT_TRUE(first.cursorVisible());
  EXPECT_EQ(first.cursorRow(), 5);
  // The prompt starts at column 3 and is 6 long, so the input begins at column 9.
  EXPECT_EQ(first.cursorColumn(), 9);
}

TEST_F(PcTest, ReadLineIgnoresKeysOutsideTheLine) {
  at(1, 1);
  // Backspace comes first, while the line is still empty. Codes 7 and 12 would beep and clear the
  // screen if they were echoed through writeText, so the intact row and the zero beep count show
  // that they were dropped.
  console_.pushKeys({keys::kBackspace, keys::kUp, keys::kF1, keys::kTab, keys::kEsc, 7, 'o',
                     keys::kDelete, 12, 'k', keys::kEnter});
  EXPECT_EQ(pc_.readLine("> "), "ok");
  EXPECT_EQ(rowText(screen(), 1).substr(0, 6), "> ok  ");  // the prompt survived Backspace
  EXPECT_EQ(screen().beeps(), 0u);
}

TEST_F(PcTest, ReadLineBackspaceTakesBackTheEcho) {
  at(2, 1);
  console_.pushText("abx");
  console_.pushKeys({keys::kBackspace});
  console_.pushText("c");
  console_.pushKeys({keys::kEnter});
  EXPECT_EQ(pc_.readLine("? "), "abc");
  EXPECT_EQ(rowText(screen(), 2).substr(0, 7), "? abc  ");
}

TEST_F(PcTest, ReadLineBackspaceCrossesAWrappedRow) {
  at(3, 70);
  console_.pushText("abcdef");  // a to e fill columns 76 to 80, f wraps to row 4
  console_.pushKeys({keys::kBackspace, keys::kBackspace});
  console_.pushText("X");
  console_.pushKeys({keys::kEnter});
  // Two Backspaces take back f on row 4 and then e in column 80 of row 3. X fills column 80 again,
  // and Enter ends that full row once, which puts the cursor on row 4.
  EXPECT_EQ(pc_.readLine("Name: "), "abcdX");
  EXPECT_EQ(rowText(screen(), 3).substr(69), "Name: abcdX");
  EXPECT_EQ(rowText(screen(), 4), std::string(80, ' '));
  EXPECT_EQ(screen().cursorRow(), 4);
}

TEST_F(PcTest, ReadLineBackspaceFollowsAnEchoThatScrolled) {
  at(24, 1);
  console_.pushText("123");  // 1 and 2 end row 24; 3 scrolls it up to row 23
  console_.pushKeys({keys::kBackspace, keys::kBackspace});
  console_.pushText("Z");
  console_.pushKeys({keys::kEnter});
  // The prompt fills columns 1 to 78, so 1 and 2 land in 79 and 80. After the scroll their row is
  // row 23, and Backspace must follow it there: Z replaces 2 in column 80 of row 23, not of row
  // 24.
  EXPECT_EQ(pc_.readLine(std::string(78, 'p')), "1Z");
  EXPECT_EQ(rowText(screen(), 23), std::string(78, 'p') + "1Z");
  EXPECT_EQ(rowText(screen(), 24), std::string(80, ' '));
}

TEST_F(PcTest, ReadLineOnRow25LeavesThatRowWhereItIs) {
  at(25, 1);
  console_.pushText("ab");  // a fills column 80, b ends the row: the cursor goes to row 24
  console_.pushKeys({keys::kBackspace, keys::kBackspace});
  console_.pushText("c");
  console_.pushKeys({keys::kEnter});
  // Ending row 25 scrolls only the rows above it, so the prompt stays put while the cursor jumps
  // up to row 24. The Backspaces must lead back from there to column 80 of row 25, where c
  // replaces a.
  EXPECT_EQ(pc_.readLine(std::string(79, 'q')), "c");
  EXPECT_EQ(rowText(screen(), 25), std::string(79, 'q') + "c");
  EXPECT_EQ(rowText(screen(), 24), std::string(80, ' '));
  EXPECT_EQ(screen().cursorRow(), 24);
}

TEST_F(PcTest, ReadLineTakesAtMost127Characters) {
  at(1, 1);
  console_.pushText(std::string(130, 'x'));
  console_.pushKeys({keys::kBackspace});
  console_.pushText("yz");
  console_.pushKeys({keys::kEnter});
  // Of the 130 characters 127 are taken. Backspace leaves 126, y makes 127 again and z is refused.
  EXPECT_EQ(pc_.readLine(""), std::string(126, 'x') + "y");
  // The 127 characters fill row 1 and 47 cells of row 2. Columns 41 to 49 thus show six x, the y
  // in column 47 and two blanks.
  EXPECT_EQ(rowText(screen(), 2).substr(40, 9), "xxxxxxy  ");
}

TEST_F(PcTest, PrintLineSendsTheBytesAsTheyAre) {
  std::string line;
  // The literal is split because B is a hex digit and would otherwise be read as part of the \x0c
  // escape.
  pc_.printerRules().writeText(line,
                               "\x12\x0c"
                               "Birthdays");
  pc_.printerRules().endLine(line);
  EXPECT_FALSE(pc_.printLine(line));
  // The count starts at 1 and includes the line already printed, so the next line fails. None of
  // its bytes appear in printerBytes.
  console_.failPrinterLine(2, Fault{faults::kOutOfPaper});
  EXPECT_EQ(pc_.printLine("next\r\n"), Fault{faults::kOutOfPaper});
  EXPECT_EQ(console_.printerBytes(),
            "\x12\x0c"
            "Birthdays\r\n");
  EXPECT_EQ(pc_.systemDate(), "12-22-2026");
}

}  // namespace
}  // namespace corvandel::tui
