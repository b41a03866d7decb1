/*
 * Checks the exact bytes that a list sends to the printer or to a file, and how both writers
 * behave when a line fails. The expected printout is built here from title blocks and entry lines,
 * apart from the code under test, and compared with what the console or the file received. Faults
 * are planted by printer line number or come from a full device; a ScriptedReport supplies the
 * answers, retry or give up, and records the numbers shown. The file writer gets a channel that
 * the caller has already opened.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "output/file_writer.h"
#include "output/harness.h"
#include "output/printer_writer.h"

namespace corvandel::output {
namespace {

using testing::Machine;
using testing::MadeUpEntries;
using corvandel::testing::ScriptedReport;
using tui::AfterFault;
using tui::Fault;

constexpr auto kBirthdays = lists::ListKind::AllBirthdays;
constexpr auto kMarriages = lists::ListKind::LivingMarriages;

// The block ends four lines: the title, two empty ones and the column heading. The page arithmetic
// in the tests below relies on that four.
std::string titleBlock(lists::ListKind kind) {
  const std::string title = lists::isBirthdayList(kind) ? std::string(33, ' ') + "Birthday List"
                                                        : std::string(31, ' ') + "Anniversary List";
  return title + "\r\n\r\n\r\n" + std::string(columnHeading(kind)) + "\r\n";
}

std::string entryLine(std::int32_t i) {
  return " 15 Jan 1950" + std::string(7, ' ') + idField(i) + "Person " + std::to_string(i) + "\r\n";
}

// The printout of made-up entries 1 to count, laid out by hand.
std::string printout(lists::ListKind kind, int count) {
  std::string bytes = "\r\n\r\n" + titleBlock(kind);
  for (int i = 1; i <= count; ++i) {
    bytes += entryLine(i);
    // The break follows each 54th entry at once, without looking whether another entry comes, so a
    // count of 54 or 108 ends with a title block and no entries below it.
    if (i % 54 == 0) bytes += "\f\r\n" + titleBlock(kind);
  }
  return bytes;
}

std::string printed(int count, lists::ListKind kind = kBirthdays) {
  Machine machine;
  ScriptedReport report;
  MadeUpEntries entries;
  EXPECT_EQ(printList(machine.pc, report, kind, count, entries.source()), tui::StepResult::Done);
  // A run without faults must ask the user nothing, and the printer rules' count must be back at
  // zero when the printout is over.
  EXPECT_TRUE(report.shown.empty());
  EXPECT_EQ(machine.pc.printerRules().count(), 0);
  return machine.console.printerBytes();
}

TEST(PrintList, TitleBlocksAndAPageBreakEvery54Entries) {
  const std::string empty = printed(0, kMarriages);
  // Written out in full and not taken from titleBlock(), so that a mistake in that helper cannot
  // hide itself. An empty list still prints its title and heading.
  EXPECT_EQ(empty, "\r\n\r\n" + std::string(31, ' ') + "Anniversary List\r\n\r\n\r\n" +
                       "  Date              MRIN   Name\r\n");
  // The counts lie on both sides of the first break and on the second. 200 entries pass three
  // breaks, at 54, 108 and 162, and leave 38 on the fourth page.
  for (const int count : {1, 53, 54, 55, 108, 200}) {
    SCOPED_TRACE(count);
    EXPECT_EQ(printed(count), printout(kBirthdays, count));
  }
  // 54 entries end with a page holding only the title block; 55 put one entry there.
  const std::string full = printed(54);
  // The 3 is the length of the form feed and the line end that stand before the last title block.
  EXPECT_EQ(full.substr(full.size() - titleBlock(kBirthdays).size() - 3),
            "\f\r\n" + titleBlock(kBirthdays));
  const std::string more = printed(55);
  EXPECT_EQ(more.substr(more.size() - entryLine(55).size()), entryLine(55));
}

TEST(PrintList, EachPageHoldsSixtyCountedLines) {
  const std::string bytes = printed(120);
  std::vector<std::string> pages;
  std::size_t start = 0;
  // Cuts the bytes at each form feed. The feed itself belongs to neither page, and the search goes
  // on one byte after it; what follows the last feed is added below the loop.
  for (std::size_t feed; (feed = bytes.find('\f', start)) != std::string::npos; start = feed + 1)
    pages.push_back(bytes.substr(start, feed - start));
  pages.push_back(bytes.substr(start));
  ASSERT_EQ(pages.size(), 3u);
  const auto lines = [](const std::string& page) {
    return std::count(page.begin(), page.end(), '\n');
  };
  // Two empty lines, four of the title block and 54 entries make 60.
  EXPECT_EQ(lines(pages[0]), 60);
  // A later page counts 60 too, but opens with the one empty line after the
  // form feed where the first page has two.
  EXPECT_EQ(lines(pages[1]), 1 + 4 + 54);
  // 120 entries are two pages of 54 and a rest of 12.
  EXPECT_EQ(lines(pages[2]), 1 + 4 + 12);
}

TEST(PrintList, AFaultedLineIsSentAgainWholeAndCountedOnce) {
  // Line 60 is entry 54, line 61 the form feed, line 63 the second page's empty
  // line after the title, line 10 an ordinary entry.
  for (const int line : {1, 3, 10, 60, 61, 63}) {
    SCOPED_TRACE(line);
    Machine machine;
    ScriptedReport report;
    MadeUpEntries entries;
    // The line fails twice before it goes through. The report gives no other answer than its
    // default, which the expected result shows to be a retry, so it appears two times.
    machine.console.failPrinterLine(line, Fault{tui::faults::kOutOfPaper}, 2);
    EXPECT_EQ(printList(machine.pc, report, kBirthdays, 60, entries.source()),
              tui::StepResult::Done);
    EXPECT_EQ(report.shown, (std::vector<int>{27, 27}));
    // Equal bytes show both rules at once: no part of a failed line is left in the output, and a
    // repeated line is not counted twice, which would move the page break after entry 54.
    EXPECT_EQ(machine.console.printerBytes(), printout(kBirthdays, 60));
    EXPECT_EQ(entries.calls, 60);  // the retry sends the line again, it reads nothing again
  }
}

TEST(PrintList, GivingUpLeavesOnlyWholeLinesSent) {
  Machine machine;
  ScriptedReport report({AfterFault::Retry, AfterFault::GiveUp});
  MadeUpEntries entries;
  machine.console.failPrinterLine(9, Fault{tui::faults::kPrinterNotReady}, 5);
  EXPECT_EQ(printList(machine.pc, report, kBirthdays, 20, entries.source()),
            tui::StepResult::GaveUp);
  EXPECT_EQ(report.shown, (std::vector<int>{24, 24}));
  EXPECT_EQ(machine.console.printerBytes(), printout(kBirthdays, 2));
  EXPECT_EQ(machine.pc.printerRules().count(), 0);
}

TEST(PrintList, LongEntryTextsWrapByThePrinterRules) {
  MadeUpEntries entries;
  entries.make = [](std::int32_t i) {
    ListEntry entry = testing::madeUpEntry(i);
    // The date part takes 19 characters. With 61 more the line is exactly 80, and its line end
    // then leaves an empty line. With 62 the text no longer fits, so it moves whole to the next
    // line, and the date stands alone with its blanks.
    entry.entryText = idField(i) + std::string(i == 1 ? 55 : 56, 'n');  // 61 and 62 characters
    return entry;
  };
  Machine machine;
  ScriptedReport report;
  EXPECT_EQ(printList(machine.pc, report, kBirthdays, 2, entries.source()), tui::StepResult::Done);
  const std::string date = " 15 Jan 1950" + std::string(7, ' ');
  EXPECT_EQ(machine.console.printerBytes(),
            "\r\n\r\n" + titleBlock(kBirthdays) +                        //
                date + idField(1) + std::string(55, 'n') + "\r\n\r\n" +  // 80 characters, then empty
                date + "\r\n" + idField(2) + std::string(56, 'n') + "\r\n");
}

struct FileRun {
  tui::StepResult result;
  std::string bytes;
  std::vector<int> shown;
};

FileRun writeFile(int count, bool csvMode, MadeUpEntries& entries,
                  lists::ListKind kind = kBirthdays) {
  Machine machine;
  ScriptedReport report;
  // The writer expects an open channel and does not open one itself. A true result here would be a
  // fault.
  EXPECT_FALSE(machine.pc.files().openOutput("PRINT.DAT", 1));
  const tui::StepResult result =
      writeListFile(machine.pc, report, kind, count, entries.source(), csvMode, 1);
  // The channel must be closed before the file is read back, so that nothing is still held in a
  // buffer.
  EXPECT_FALSE(machine.pc.files().closeChannel(1));
  return {result, corvandel::testing::readFile(machine.directory.path() / "PRINT.DAT"), report.shown};
}

TEST(WriteListFile, PlainFileIsTheHeadingThenOneLinePerEntry) {
  MadeUpEntries entries;
  const FileRun run = writeFile(3, false, entries);
  EXPECT_EQ(run.result, tui::StepResult::Done);
  // The file has neither the title nor the empty lines of the printout, only the column heading.
  EXPECT_EQ(run.bytes, "  Date               RIN   Name\r\n" + entryLine(1) + entryLine(2) +
                           entryLine(3));
  MadeUpEntries none;
  EXPECT_EQ(writeFile(0, false, none, kMarriages).bytes, "  Date              MRIN   Name\r\n");
}

TEST(WriteListFile, CommaDelimitedFileHasNoHeading) {
  MadeUpEntries entries;
  entries.make = [](std::int32_t i) {
    ListEntry entry = testing::madeUpEntry(i);
    // A year of 0 is still written as a field, so the number of columns stays the same for each
    // row.
    entry.year = static_cast<std::int16_t>(i == 2 ? 0 : 1950);
    return entry;
  };
  const FileRun run = writeFile(2, true, entries);
  EXPECT_EQ(run.result, tui::StepResult::Done);
  // The order is month, day, year, then the name in quotes with the record number in parentheses.
  EXPECT_EQ(run.bytes, "1,15,1950,\"Person 1 (1)\"\r\n1,15,0,\"Person 2 (2)\"\r\n");
  MadeUpEntries none;
  EXPECT_EQ(writeFile(0, true, none).bytes, "");
}

TEST(WriteListFile, ShowsProgressForEachEntry) {
  Machine machine;
  // Has to be switched on before the writer runs, because the progress rows are compared from
  // these copies.
  machine.console.keepSnapshots(true);
  ScriptedReport report;
  MadeUpEntries entries;
  ASSERT_FALSE(machine.pc.files().openOutput("LIST.TXT", 1));
  ASSERT_EQ(writeListFile(machine.pc, report, kBirthdays, 3, entries.source(), true, 1),
            tui::StepResult::Done);
  const std::vector<tui::ScreenModel>& snapshots = machine.console.snapshots();
  ASSERT_EQ(snapshots.size(), 3u);
  const char* rows[] = {"   33 ", "   66 ", "  100 "};
  // The bar is 50 characters long at the end and both figures are cut, not rounded: 2 of 3 entries
  // give 66 percent and 33 characters, 1 of 3 gives 33 percent and 16.
  const std::size_t bars[] = {16, 33, 50};
  for (std::size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(testing::rowText(snapshots[k], 24), "   %  1                       50                     100");
    EXPECT_EQ(testing::rowText(snapshots[k], 25), rows[k] + std::string(bars[k], '\xDF'));
  }
}

TEST(WriteListFile, AFullDiskIsReportedAndGivingUpEndsTheList) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  Machine machine;
  ScriptedReport report({AfterFault::Retry, AfterFault::GiveUp});
  MadeUpEntries entries;
  // On Linux this device opens normally and refuses each write for lack of space. Where it does
  // not exist the test is skipped.
  ASSERT_FALSE(machine.pc.files().openOutput("/dev/full", 1));
  EXPECT_EQ(writeListFile(machine.pc, report, kBirthdays, 5, entries.source(), false, 1),
            tui::StepResult::GaveUp);
  // The first answer sends the heading again, the second ends the list. The heading goes out
  // before the first entry is asked for, so the source is not called.
  EXPECT_EQ(report.shown, (std::vector<int>{61, 61}));
  EXPECT_EQ(entries.calls, 0);  // the heading line already failed
}

}  // namespace
}  // namespace corvandel::output
