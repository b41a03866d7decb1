// How one entry lies on the screen and on a printer or file line.
#include <gtest/gtest.h>

#include <string>

#include "output/harness.h"
#include "output/line_output.h"
#include "output/viewer.h"
#include "tui/line_rules.h"
#include "tui/screen_model.h"

namespace corvandel::output {
namespace {

using testing::rowText;

ListEntry entryOf(std::string dateText, std::string entryText) {
  ListEntry entry;
  entry.dateText = std::move(dateText);
  entry.entryText = std::move(entryText);
  return entry;
}

// An entryText of exactly length characters: the number column, then words of
// x's with a blank before each, the last word filling up.
std::string entryTextOf(std::size_t length, std::size_t lastBlank) {
  // lastBlank counts from 1 and must be at least 7, or the unsigned subtraction wraps. For a
  // length of 60 and a last blank at 40 this gives 6 + 33 + 1 = 40 characters, and 20 b's follow.
  std::string text = "  123 " + std::string(lastBlank - 7, 'a') + " ";
  text += std::string(length - text.size(), 'b');
  return text;
}

// The date is filled up to 19 columns, so position p of the entry text stands in column 19 + p,
// and 60 characters end at column 79.
TEST(WriteScreenEntry, SixtyCharactersTakeOneRow) {
  const std::string text = entryTextOf(60, 40);
  tui::ScreenModel screen;
  writeScreenEntry(screen, entryOf(" 15 Jan 1950", text));
  EXPECT_EQ(rowText(screen, 1), " 15 Jan 1950       " + text);
  EXPECT_EQ(screen.cursorRow(), 2);
  EXPECT_EQ(screen.cursorColumn(), 1);
  EXPECT_EQ(screenRows(entryOf(" 15 Jan 1950", text)), 1);
}

TEST(WriteScreenEntry, SixtyOneCharactersSplitAtTheLastBlankUpToSixty) {
  const struct {
    std::size_t lastBlank;  // position from 1
  } cases[] = {{60}, {41}, {6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lastBlank);
    // A last blank at position 6 is the one that closes the number field, which is too early for
    // entryTextOf; 55 n's bring the text to 61.
    std::string text = c.lastBlank == 6 ? "  123 " + std::string(55, 'n') : entryTextOf(61, c.lastBlank);
    ASSERT_EQ(text.size(), 61u);
    tui::ScreenModel screen;
    writeScreenEntry(screen, entryOf(" 15 Jan 1950", text));
    EXPECT_EQ(rowText(screen, 1), " 15 Jan 1950       " + text.substr(0, c.lastBlank - 1));
    EXPECT_EQ(screen.cell(1, 19 + static_cast<int>(c.lastBlank)).character, ' ');
    // The blank at the split is not carried over. The rest starts at column 26, under the first
    // character after the number field.
    EXPECT_EQ(rowText(screen, 2), std::string(25, ' ') + text.substr(c.lastBlank));
    EXPECT_EQ(screen.cursorRow(), 3);
  }
}

TEST(WriteScreenEntry, TheWorkedExampleSplitsAfterAnd) {
  const std::string text =
      "1207 Christopher Alexander MONTGOMERY (10432) and Elizabeth Anne WORTHINGTON (10433)";
  // The split falls at position 51, which is column 70. Elizabeth would just fill positions 52 to
  // 60, but the blank behind it is at 61, too late to split at, so the name moves down whole.
  const std::string entryText = " " + text;
  ASSERT_EQ(entryText.size(), 85u);
  tui::ScreenModel screen;
  writeScreenEntry(screen, entryOf(" 20 Jun 1975", entryText));
  EXPECT_EQ(rowText(screen, 1), " 20 Jun 1975        1207 Christopher Alexander MONTGOMERY (10432) and");
  EXPECT_EQ(screen.cell(1, 70).character, ' ');  // the row ends in one blank after "and"
  EXPECT_EQ(rowText(screen, 2), "                         Elizabeth Anne WORTHINGTON (10433)");
}

TEST(WriteScreenEntry, ExtraRowsOfLongDatesAndContinuationsAreMeasured) {
  const std::string longDate = " ABT  12 Feb 1700/ 1701";  // 23 characters
  const std::string shortText = "  123 John DOE";
  // The split at position 60 leaves 56 b's for the next row, where 25 blanks and 56 characters
  // make 81 and pass the 80 columns. The b's therefore drop to column 1 of a third row, and the
  // second stays empty.
  const std::string longContinuation = "  123 " + std::string(53, 'a') + " " + std::string(56, 'b');
  const struct {
    const char* name;
    std::string dateText;
    std::string entryText;
    int rows;
  } cases[] = {
      {"short", " 15 Jan 1950", shortText, 1},
      {"long date", longDate, shortText, 2},
      {"long continuation", " 15 Jan 1950", longContinuation, 3},
      {"long date and long continuation", longDate, longContinuation, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(screenRows(entryOf(c.dateText, c.entryText)), c.rows);
  }

  tui::ScreenModel screen;
  // A date of 23 characters runs past its 19 columns, so the entry text goes to the next row,
  // still from column 20.
  writeScreenEntry(screen, entryOf(longDate, shortText));
  EXPECT_EQ(rowText(screen, 1), longDate);
  EXPECT_EQ(rowText(screen, 2), std::string(19, ' ') + shortText);

  tui::ScreenModel continued;
  writeScreenEntry(continued, entryOf(" 15 Jan 1950", longContinuation));
  EXPECT_EQ(rowText(continued, 2), "");
  EXPECT_EQ(rowText(continued, 3), std::string(56, 'b'));
}

TEST(WriteScreenEntry, ControlBytesInNamesShowAsGlyphs) {
  tui::ScreenModel screen;
  // Form feed and line feed each take a cell like a letter and do not move the cursor elsewhere,
  // so the entry still fits on row 1.
  writeScreenEntry(screen, entryOf(" 15 Jan 1950", "  123 Ann\fa\nLEE"));
  EXPECT_EQ(rowText(screen, 1), " 15 Jan 1950         123 Ann\fa\nLEE");
  EXPECT_EQ(screen.cursorRow(), 2);
}

std::string entryLine(int width, const ListEntry& entry) {
  tui::LineRules rules(width);
  std::string bytes;
  writeEntryLine(rules, bytes, entry);
  return bytes;
}

TEST(WriteEntryLine, PrinterAndFileLayouts) {
  const std::string date = " 15 Jan 1950";
  const std::string pad(7, ' ');
  const std::string text61 = "  123 " + std::string(55, 'n');
  const std::string text62 = "  123 " + std::string(56, 'n');
  const std::string longDate = " ABT  12 Feb 1700/ 1701";
  // At width 80, 19 + 61 fills the line exactly, which breaks it before the entry's own line end
  // and leaves an empty line; 19 + 62 is one too many, so the text moves whole to the next line.
  // Width 0 sets no limit, yet a date too long for its columns still gets a line of its own.
  const struct {
    const char* name;
    int width;
    std::string dateText;
    std::string entryText;
    std::string bytes;
  } cases[] = {
      {"printer, short", 80, date, "  123 Ann LEE", date + pad + "  123 Ann LEE\r\n"},
      {"printer, 61: an 80-character line, then an empty one", 80, date, text61,
       date + pad + text61 + "\r\n\r\n"},
      {"printer, 62: the entry from column 1", 80, date, text62, date + pad + "\r\n" + text62 + "\r\n"},
      {"printer, long date", 80, longDate, "  123 Ann LEE",
       longDate + "\r\n" + std::string(19, ' ') + "  123 Ann LEE\r\n"},
      {"file, 62 stays on its line", 0, date, text62, date + pad + text62 + "\r\n"},
      {"file, long date", 0, longDate, "  123 Ann LEE",
       longDate + "\r\n" + std::string(19, ' ') + "  123 Ann LEE\r\n"},
      {"file, control bytes become blanks", 0, date, "  123 Ann\fa\nLEE",
       date + pad + "  123 Ann a LEE\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(entryLine(c.width, entryOf(c.dateText, c.entryText)), c.bytes);
  }
}

}  // namespace
}  // namespace corvandel::output
