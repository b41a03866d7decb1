/*
 * Checks the progress rows twice over: drawn directly for chosen counts, and driven by a real
 * selection pass over database files. In the second form PassProgressRows receives each record
 * number from selectList through a callback and draws to the Machine's screen, and the recorded
 * snapshots show what was displayed. A fault report that wipes the screen during the pass tests
 * that the scale on row 24 comes back, and not just the number and bar on row 25.
 */
#include "output/progress.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/channel_database.h"
#include "lists/selection.h"
#include "output/harness.h"
#include "support/fixture_database.h"
#include "support/screen_text.h"

namespace corvandel::output {
namespace {

using output::testing::Machine;
using corvandel::testing::rowBytes;

// The expected text must be as long as a whole screen row, because the comparison also covers the
// blanks to its right.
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

TEST(Progress, RowsForTotalsThreeAndTwoHundred) {
  // The number takes five places and a blank, so the bar starts at column 7, and its 50 cells end
  // at column 56. Each cell stands for two full percent: 14 of 200 is 7 percent and gives 3 cells.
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
    // beginProgress and showProgress together present the screen once, so a caller gets one
    // display update for one record.
    ASSERT_EQ(machine.console.snapshots().size(), 1u);
    const tui::ScreenModel& screen = machine.console.snapshots().back();
    EXPECT_EQ(rowBytes(screen, 24), padded(std::string(kProgressScale)));
    EXPECT_EQ(rowBytes(screen, 25), padded(c.row25));
    const std::uint8_t progress = tui::makeAttribute(2, 1);
    for (int column = 1; column <= 56; ++column) {
      EXPECT_EQ(screen.cell(24, column).attribute, progress) << column;
      // Row 25 has the progress colours checked just as far as its text goes, while the scale
      // above is coloured over all 56 columns.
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
  for (int column = 35; column <= 41; ++column)
    EXPECT_EQ(screen.cell(25, column).attribute, tui::makeAttribute(31, 0));
}

// A selection pass over the file channels with its progress rows, as the list
// step makes it.
std::optional<lists::SelectedList> selectWithRows(Machine& machine, tui::FaultReport& report,
                                                  const corvandel::testing::TempDirectory& database,
                                                  lists::ListKind kind, std::int32_t count) {
  app::ChannelDatabase reader(machine.pc.files(), report, database.dbPath());
  PassProgressRows rows(machine.pc);
  // The callback borrows rows, which lives until this function returns and so outlasts the pass.
  // The same count serves as the number of individuals and of marriages, as a list kind reads its
  // own.
  return lists::selectList(reader, kind, count, count, 1995,
                           [&rows](std::int32_t n, std::int32_t total) { rows.show(n, total); });
}

TEST(Progress, ASelectionPassShowsEveryRecordNumber) {
  corvandel::testing::TempDirectory database;
  corvandel::testing::writeDatabase(corvandel::testing::fixtureText("selection.txt"), database.path());
  Machine machine;
  machine.console.keepSnapshots(true);
  corvandel::testing::ScriptedReport report;
  ASSERT_TRUE(selectWithRows(machine, report, database, lists::ListKind::AllMarriages, 19));
  const std::vector<tui::ScreenModel>& snapshots = machine.console.snapshots();
  // There is one snapshot for each of the 19 records, including those that the selection leaves
  // out.
  ASSERT_EQ(snapshots.size(), 19u);
  // Record 1 of 19 is 5.26 percent, cut to 5, and 5 / 2 gives 2 cells.
  EXPECT_EQ(testing::rowText(snapshots[0], 25), "    5 " + std::string(2, '\xDF'));
  EXPECT_EQ(testing::rowText(snapshots[18], 24), std::string(kProgressScale));
  EXPECT_EQ(testing::rowText(snapshots[18], 25), "  100 " + std::string(50, '\xDF'));
}

// A report that draws over the screen, as the program's does, and mends the
// fault: the individuals file, a directory at first, becomes the real one.
class MendingReport : public tui::FaultReport {
 public:
  // Keeps a reference to the Pc, so the Machine must outlive the report; the directory and the
  // fixture text are its own copies.
  MendingReport(tui::Pc& pc, std::filesystem::path directory, std::string fixture)
      : pc_(pc), directory_(std::move(directory)), fixture_(std::move(fixture)) {}
  tui::AfterFault show(tui::Fault fault) override {
    shown.push_back(fault.number);
    // Wipes rows 24 and 25 along with the rest, which is the damage that the progress rows have to
    // make good.
    pc_.screen().clearScreen();
    pc_.screen().writeText("Error number  75  has occurred.");
    // The directory has to go first, because a file of the same name cannot be written while it
    // stands.
    std::filesystem::remove_all(directory_ / "INDIV2.DAT");
    corvandel::testing::writeDatabase(fixture_, directory_);
    // Retry makes the reader repeat the failed step, which now finds a real file, so the fault is
    // reported once.
    return tui::AfterFault::Retry;
  }
  std::vector<int> shown;

 private:
  tui::Pc& pc_;
  std::filesystem::path directory_;
  std::string fixture_;
};

TEST(Progress, TheScaleIsWrittenAgainAfterAFaultReport) {
  corvandel::testing::TempDirectory database;
  const std::string fixture = corvandel::testing::fixtureText("selection.txt");
  corvandel::testing::writeDatabase(fixture, database.path());
  // Puts a directory where the individuals file belongs, so that opening it fails with error 75
  // until the report mends it.
  std::filesystem::remove(database.path() / "INDIV2.DAT");
  std::filesystem::create_directory(database.path() / "INDIV2.DAT");
  Machine machine;
  machine.console.keepSnapshots(true);
  MendingReport report(machine.pc, database.path(), fixture);
  std::optional<lists::SelectedList> list =
      selectWithRows(machine, report, database, lists::ListKind::AllBirthdays, 15);
  ASSERT_TRUE(list);
  EXPECT_EQ(report.shown, std::vector<int>{75});
  // The same eight records as in a pass without a fault: the retry neither loses a record nor
  // keeps one twice.
  EXPECT_EQ(list->keptCount, 8);
  const tui::ScreenModel& last = machine.console.snapshots().back();
  EXPECT_EQ(testing::rowText(last, 24), std::string(kProgressScale));
  // Column 4 of row 24 is the scale's percent sign and column 3 of row 25 lies in the number
  // field, so both rows must have their colours back too.
  EXPECT_EQ(last.cell(24, 4).attribute, tui::makeAttribute(2, 1));
  EXPECT_EQ(last.cell(25, 3).attribute, tui::makeAttribute(2, 1));
}

}  // namespace
}  // namespace corvandel::output
