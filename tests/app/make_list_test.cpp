/*
 * Runs the list step by itself, without the menus, and compares what reaches the screen, the
 * printer or a file with exact text. ListRun writes a fixture database and fills in a request that
 * points to it. A test then adjusts the request, queues keys if the list goes to the screen, and
 * calls make(). Screen lists are judged by the screen captured at the key wait, the others by
 * their bytes. The output file is opened and closed around the list step by the caller.
 */
#include "app/make_list.h"

#include <gtest/gtest.h>

#include "output/harness.h"
#include "support/fixture_database.h"
#include "support/golden.h"

namespace corvandel::app {
namespace {

using lists::ListKind;
using output::OutputTarget;
using output::testing::Machine;
using output::testing::rowText;
using testing::ScriptedReport;

// One run with its own machine and database, so no output or open channel carries over from
// another run. The record counts come from the request, and tests change them there without
// touching the database.
struct ListRun {
  Machine machine;
  ScriptedReport report;
  testing::TempDirectory database;
  ListRequest request;

  explicit ListRun(const std::string& fixture, ListKind kind, OutputTarget target) {
    testing::writeDatabase(testing::fixtureText(fixture), database.path());
    request.listKind = kind;
    request.outputTarget = target;
    request.dbPath = database.dbPath();
    // These match the highest record numbers in the expected lists, person 10433 and marriage
    // 1207. A lower count would leave the last entries out.
    request.individualCount = 10433;
    request.marriageCount = 1207;
    request.currentYear = 2026;
  }

  tui::StepResult make() { return makeList(machine.pc, report, request); }

  // The list written to PRINT.DAT in the scratch directory.
  std::string makeFile(bool csvMode) {
    // Overrides the target given to the constructor. Channel 1 has to be open before make() writes
    // to it and closed before the file is read back, so that the bytes are complete on disk.
    request.outputTarget = OutputTarget::File;
    request.csvMode = csvMode;
    EXPECT_FALSE(machine.pc.files().openOutput("PRINT.DAT", 1));
    EXPECT_EQ(make(), tui::StepResult::Done);
    EXPECT_FALSE(machine.pc.files().closeChannel(1));
    return testing::readFile(machine.directory.path() / "PRINT.DAT");
  }
};

TEST(MakeList, WorkedExampleGoldenScreen) {
  ListRun run("worked_example.txt", ListKind::AllMarriages, OutputTarget::Screen);
  // Esc is queued beforehand because the finished list waits for a key. The whole list fits on one
  // screen, hence exactly one wait.
  run.machine.console.pushKeys({tui::keys::kEsc});
  ASSERT_EQ(run.make(), tui::StepResult::Done);
  ASSERT_EQ(run.machine.console.screensAtWaits.size(), 1u);
  const tui::ScreenModel& screen = run.machine.console.screensAtWaits[0];
  EXPECT_EQ(rowText(screen, 2), " 20 Jun 1975          45 John Henry DOE (123) and Mary Ann ROE (124)");
  EXPECT_EQ(rowText(screen, 3), " 20 Jun 1975          46 Unknown and Mary Ann ROE (124)");
  // The names start at column 26 and are 79 characters long, too many for the row. The break comes
  // after "and", at column 69, although "Elizabeth" would still have fitted up to column 79: the
  // second person moves down whole, below the first.
  EXPECT_EQ(rowText(screen, 4), " 20 Jun 1975        1207 Christopher Alexander MONTGOMERY (10432) and");
  EXPECT_EQ(rowText(screen, 5), "                         Elizabeth Anne WORTHINGTON (10433)");
  EXPECT_TRUE(testing::matchesGolden(screen, "list_worked_example",
                                     "all marriages of the worked example on the screen"));
}

TEST(MakeList, WorkedExampleBirthdaysOnTheScreen) {
  ListRun run("worked_example.txt", ListKind::AllBirthdays, OutputTarget::Screen);
  run.machine.console.pushKeys({tui::keys::kEsc});
  ASSERT_EQ(run.make(), tui::StepResult::Done);
  ASSERT_EQ(run.machine.console.screensAtWaits.size(), 1u);
  const tui::ScreenModel& screen = run.machine.console.screensAtWaits[0];
  EXPECT_EQ(rowText(screen, 1), "  Date               RIN   Name");
  EXPECT_EQ(rowText(screen, 2), " 15 Jan 1950         123 John Henry DOE");
  EXPECT_EQ(rowText(screen, 3), "  2 Feb 1952         124 Mary Ann ROE");
  // People 10432 and 10433 are within the count and appear in the marriage list, but get no
  // birthday row.
  EXPECT_EQ(rowText(screen, 4), "");
  EXPECT_EQ(screen.cell(2, 1).attribute, tui::makeAttribute(7, 1));
}

TEST(MakeList, WorkedExampleFilesByteForByte) {
  // The CSV form has no heading line and puts the month first, as plain numbers without padding. A
  // birthday carries its record number in parentheses after the name, while a marriage has it in
  // front, inside the quotes.
  const struct {
    ListKind kind;
    bool csvMode;
    std::string bytes;
  } cases[] = {
      {ListKind::AllBirthdays, false,
       "  Date               RIN   Name\r\n"
       " 15 Jan 1950         123 John Henry DOE\r\n"
       "  2 Feb 1952         124 Mary Ann ROE\r\n"},
      {ListKind::AllBirthdays, true,
       "1,15,1950,\"John Henry DOE (123)\"\r\n"
       "2,2,1952,\"Mary Ann ROE (124)\"\r\n"},
      {ListKind::AllMarriages, false,
       "  Date              MRIN   Name\r\n"
       " 20 Jun 1975          45 John Henry DOE (123) and Mary Ann ROE (124)\r\n"
       " 20 Jun 1975          46 Unknown and Mary Ann ROE (124)\r\n"
       " 20 Jun 1975        1207 Christopher Alexander MONTGOMERY (10432) and Elizabeth Anne "
       "WORTHINGTON (10433)\r\n"},
      {ListKind::AllMarriages, true,
       "6,20,1975,\"45 John Henry DOE (123) and Mary Ann ROE (124)\"\r\n"
       "6,20,1975,\"46 Unknown and Mary Ann ROE (124)\"\r\n"
       "6,20,1975,\"1207 Christopher Alexander MONTGOMERY (10432) and Elizabeth Anne "
       "WORTHINGTON (10433)\"\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + (c.csvMode ? " csv" : " plain"));
    ListRun run("worked_example.txt", c.kind, OutputTarget::File);
    EXPECT_EQ(run.makeFile(c.csvMode), c.bytes);
  }
}

TEST(MakeList, SortingNoticeShowsWhileTheListIsSorted) {
  ListRun run("worked_example.txt", ListKind::AllBirthdays, OutputTarget::Printer);
  // A count of 124 still covers both birthdays, 123 and 124, and fixes the number of snapshots:
  // 124 from the selection pass plus one for the notice makes 125.
  run.request.individualCount = 124;
  run.machine.console.keepSnapshots(true);
  ASSERT_EQ(run.make(), tui::StepResult::Done);
  const std::vector<tui::ScreenModel>& snapshots = run.machine.console.snapshots();
  // The selection pass presents once per record number, then comes the notice.
  ASSERT_EQ(snapshots.size(), 125u);
  // Printing presents no further screen, so the newest snapshot is still the notice.
  const tui::ScreenModel& notice = snapshots.back();
  EXPECT_EQ(rowText(notice, 25), std::string(34, ' ') + "Sorting");
  // The seven letters after 34 blanks fill columns 35 to 41.
  for (int column = 35; column <= 41; ++column)
    EXPECT_EQ(notice.cell(25, column).attribute, tui::makeAttribute(31, 0)) << column;
  EXPECT_EQ(rowText(notice, 24), "");
  // Afterwards both rows are blank in 7 on 0 and the list goes on in 7 on 1.
  const tui::ScreenModel& after = run.machine.pc.screen();
  EXPECT_EQ(rowText(after, 25), "");
  EXPECT_EQ(after.cell(25, 35), (tui::Cell{' ', tui::makeAttribute(7, 0)}));
  EXPECT_EQ(after.attribute(), tui::makeAttribute(7, 1));
}

TEST(MakeList, PrinterGetsTheWorkedExample) {
  ListRun run("worked_example.txt", ListKind::AllMarriages, OutputTarget::Printer);
  ASSERT_EQ(run.make(), tui::StepResult::Done);
  // The blank, the number and the blank after it take 6 characters and the names 79, which makes
  // 85. The printer breaks after 80, leaving "0433)" on a line of its own.
  const std::string longEntry =
      " 1207 Christopher Alexander MONTGOMERY (10432) and Elizabeth Anne WORTHINGTON (10433)";
  EXPECT_EQ(run.machine.console.printerBytes(),
            "\r\n\r\n" + std::string(31, ' ') + "Anniversary List\r\n\r\n\r\n" +
                "  Date              MRIN   Name\r\n" +
                " 20 Jun 1975          45 John Henry DOE (123) and Mary Ann ROE (124)\r\n" +
                " 20 Jun 1975          46 Unknown and Mary Ann ROE (124)\r\n" +
                // 85 characters do not fit after column 19: they start the next line,
                // and the printer ends that line by itself at 80.
                " 20 Jun 1975       \r\n" + longEntry.substr(0, 80) + "\r\n" +
                longEntry.substr(80) + "\r\n");
}

// A count of zero is a normal, finished list and not a fault. The heading still appears on the
// screen, on paper and in a plain file, but a CSV file stays empty because that form has no
// heading.
TEST(MakeList, AnEmptyListToEachTarget) {
  for (const OutputTarget target : {OutputTarget::Screen, OutputTarget::Printer}) {
    SCOPED_TRACE(static_cast<int>(target));
    ListRun run("worked_example.txt", ListKind::LivingMarriages, target);
    run.request.marriageCount = 0;
    EXPECT_EQ(run.make(), tui::StepResult::Done);
    // No key was queued, so an empty screen list must return without waiting.
    EXPECT_EQ(run.machine.console.keyWaits(), 0);
    if (target == OutputTarget::Printer)
      EXPECT_EQ(run.machine.console.printerBytes(),
                "\r\n\r\n" + std::string(31, ' ') + "Anniversary List\r\n\r\n\r\n" +
                    "  Date              MRIN   Name\r\n");
    else
      EXPECT_EQ(rowText(run.machine.pc.screen(), 1), "  Date              MRIN   Name");
  }
  ListRun plain("worked_example.txt", ListKind::AllBirthdays, OutputTarget::File);
  plain.request.individualCount = 0;
  EXPECT_EQ(plain.makeFile(false), "  Date               RIN   Name\r\n");
  ListRun csv("worked_example.txt", ListKind::AllBirthdays, OutputTarget::File);
  csv.request.individualCount = 0;
  EXPECT_EQ(csv.makeFile(true), "");
}

// The first name holds a form feed, a line feed and a carriage return. The screen keeps them as
// characters in cells, while the printer and both file forms get one blank for each, so "LEE" and
// "SON" end up two blanks apart.
TEST(MakeList, ControlBytesInNamesNeverActOnAnyTarget) {
  ListRun screenRun("control_bytes.txt", ListKind::AllMarriages, OutputTarget::Screen);
  screenRun.request.individualCount = 2;
  screenRun.request.marriageCount = 1;
  screenRun.machine.console.pushKeys({tui::keys::kEsc});
  ASSERT_EQ(screenRun.make(), tui::StepResult::Done);
  ASSERT_EQ(screenRun.machine.console.screensAtWaits.size(), 1u);
  const tui::ScreenModel& screen = screenRun.machine.console.screensAtWaits[0];
  EXPECT_EQ(rowText(screen, 1), "  Date              MRIN   Name");
  EXPECT_EQ(rowText(screen, 2), "  5 May 1975           1 Ann\x0CMarie LEE\x0A\x0DSON (1) and Bob LEE (2)");
  // An empty row 3 shows that the line feed did not move the output down.
  EXPECT_EQ(rowText(screen, 3), "");

  ListRun printerRun("control_bytes.txt", ListKind::AllBirthdays, OutputTarget::Printer);
  printerRun.request.individualCount = 2;
  ASSERT_EQ(printerRun.make(), tui::StepResult::Done);
  const std::string& printed = printerRun.machine.console.printerBytes();
  EXPECT_NE(printed.find("  3 Mar 1950           1 Ann Marie LEE  SON\r\n"), std::string::npos);
  // The list step sends no form feed of its own here, so one in the output could only have come
  // from the name.
  EXPECT_EQ(printed.find('\f'), std::string::npos);

  ListRun plainRun("control_bytes.txt", ListKind::AllBirthdays, OutputTarget::File);
  plainRun.request.individualCount = 2;
  EXPECT_EQ(plainRun.makeFile(false),
            "  Date               RIN   Name\r\n"
            "  3 Mar 1950           1 Ann Marie LEE  SON\r\n"
            "  4 Apr 1951           2 Bob LEE\r\n");
  ListRun csvRun("control_bytes.txt", ListKind::AllBirthdays, OutputTarget::File);
  csvRun.request.individualCount = 2;
  EXPECT_EQ(csvRun.makeFile(true),
            "3,3,1950,\"Ann Marie LEE  SON (1)\"\r\n"
            "4,4,1951,\"Bob LEE (2)\"\r\n");
}

// The count is refused before anything is printed: the fault is shown once and not even the
// heading reaches the printer.
TEST(MakeList, ACountBeyondTheArraysReportsFault9AndGivesUp) {
  ListRun run("worked_example.txt", ListKind::AllBirthdays, OutputTarget::Printer);
  run.request.individualCount = 16'384;
  EXPECT_EQ(run.make(), tui::StepResult::GaveUp);
  EXPECT_EQ(run.report.shown, std::vector<int>{9});
  EXPECT_EQ(run.machine.console.printerBytes(), "");
}

}  // namespace
}  // namespace corvandel::app
