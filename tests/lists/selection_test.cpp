#include "lists/selection.h"

#include <gtest/gtest.h>

#include <vector>

#include "lists/progress.h"
#include "output/harness.h"
#include "support/fixture_database.h"

namespace corvandel::lists {
namespace {

using output::testing::Machine;
using testing::ScriptedReport;

constexpr int kCurrentYear = 1995;

struct Selection {
  std::vector<std::int32_t> recordIds;
  std::vector<std::int32_t> sortKeys;
  std::vector<int> faults;
  bool gaveUp = false;
};

Selection select(const std::string& fixture, ListKind kind, std::int32_t count = -2) {
  testing::TempDirectory database;
  testing::writeDatabase(testing::fixtureText(fixture), database.path());
  Machine machine;
  ScriptedReport report;
  paf::Database reader(machine.pc.files(), report, database.dbPath());
  if (count == -2) count = isBirthdayList(kind) ? 15 : 19;
  std::optional<SelectedList> list =
      isBirthdayList(kind)
          ? selectBirthdays(machine.pc, report, reader, kind, count, kCurrentYear)
          : selectMarriages(machine.pc, report, reader, kind, count, kCurrentYear);
  Selection selection;
  selection.faults = report.shown;
  if (!list) {
    selection.gaveUp = true;
    return selection;
  }
  EXPECT_EQ(list->sortKeys.size(), static_cast<std::size_t>(count) + 1);
  EXPECT_EQ(list->recordIds.size(), static_cast<std::size_t>(count) + 1);
  for (std::int32_t i = 1; i <= list->keptCount; ++i) {
    selection.recordIds.push_back(list->recordIds[static_cast<std::size_t>(i)]);
    selection.sortKeys.push_back(list->sortKeys[static_cast<std::size_t>(i)]);
  }
  return selection;
}

TEST(Selection, EachListKindKeepsExactlyItsRecords) {
  const struct {
    ListKind kind;
    std::vector<std::int32_t> kept;
  } cases[] = {
      // Left out of every birthday list: 5 (no day), 6 (no month), 7 (D), 10
      // (no birth date), 13 to 15 (past the end). Of the living: 3 (106
      // years), 4 (no year), 9 (a death date).
      {ListKind::AllBirthdays, {1, 2, 3, 4, 8, 9, 11, 12}},
      {ListKind::LivingBirthdays, {1, 2, 8, 11, 12}},
      // Left out of every anniversary list: 5 (empty date), 6 (no day), 7 (D),
      // 18 and 19 (past the end); of all marriages 8 (d); of the living 3 (85
      // years), 4 (no year), 9 and 10 (y, Y), 12 and 17 (both spouses dead).
      {ListKind::AllMarriages, {1, 2, 3, 4, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
      {ListKind::LivingMarriages, {1, 2, 8, 11, 13, 14, 15, 16}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    const Selection selection = select("selection.txt", c.kind);
    EXPECT_FALSE(selection.gaveUp);
    EXPECT_TRUE(selection.faults.empty());
    EXPECT_EQ(selection.recordIds, c.kept);
  }
}

TEST(Selection, SortKeysAreMonthDayYearInTheOrderFound) {
  const Selection births = select("selection.txt", ListKind::AllBirthdays);
  EXPECT_EQ(births.sortKeys, (std::vector<std::int32_t>{3'151'950, 2'021'890, 2'021'889, 4'040'000,
                                                        8'081'950, 9'091'950, 11'112'000,
                                                        14'121'950}));
  const Selection marriages = select("selection.txt", ListKind::LivingMarriages);
  EXPECT_EQ(marriages.sortKeys,
            (std::vector<std::int32_t>{6'201'975, 1'011'911, 6'201'975, 3'031'980, 3'031'970,
                                       3'031'970, 3'031'970, 3'031'970}));
}

TEST(Selection, HeaderCountsTheArraysCannotHoldGiveUpWithFault9) {
  const struct {
    std::int32_t count;
    bool gaveUp;
  } cases[] = {{-1, true}, {16'384, true}, {0, false}, {16'383, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    for (ListKind kind : {ListKind::AllBirthdays, ListKind::LivingMarriages}) {
      const Selection selection = select("selection.txt", kind, c.count);
      EXPECT_EQ(selection.gaveUp, c.gaveUp);
      EXPECT_EQ(selection.faults, c.gaveUp ? std::vector<int>{9} : std::vector<int>{});
    }
  }
  EXPECT_TRUE(select("selection.txt", ListKind::AllMarriages, 0).recordIds.empty());
}

TEST(Selection, ShowsProgressForEveryRecordNumber) {
  testing::TempDirectory database;
  testing::writeDatabase(testing::fixtureText("selection.txt"), database.path());
  Machine machine;
  machine.console.keepSnapshots(true);
  ScriptedReport report;
  paf::Database reader(machine.pc.files(), report, database.dbPath());
  ASSERT_TRUE(selectMarriages(machine.pc, report, reader, ListKind::AllMarriages, 19, kCurrentYear));
  const std::vector<tui::ScreenModel>& snapshots = machine.console.snapshots();
  ASSERT_EQ(snapshots.size(), 19u);
  EXPECT_EQ(output::testing::rowText(snapshots[0], 25), "    5 " + std::string(2, '\xDF'));
  EXPECT_EQ(output::testing::rowText(snapshots[18], 24), std::string(kProgressScale));
  EXPECT_EQ(output::testing::rowText(snapshots[18], 25), "  100 " + std::string(50, '\xDF'));
}

// A report that draws over the screen, as the program's does, and mends the
// fault: the individuals file, a directory at first, becomes the real one.
class MendingReport : public tui::FaultReport {
 public:
  MendingReport(tui::Pc& pc, std::filesystem::path directory, std::string fixture)
      : pc_(pc), directory_(std::move(directory)), fixture_(std::move(fixture)) {}
  tui::AfterFault show(tui::Fault fault) override {
    shown.push_back(fault.number);
    pc_.screen().clearScreen();
    pc_.screen().writeText("Error number  75  has occurred.");
    std::filesystem::remove_all(directory_ / "INDIV2.DAT");
    testing::writeDatabase(fixture_, directory_);
    return tui::AfterFault::Retry;
  }
  std::vector<int> shown;

 private:
  tui::Pc& pc_;
  std::filesystem::path directory_;
  std::string fixture_;
};

TEST(Selection, TheScaleIsWrittenAgainAfterAFaultReport) {
  testing::TempDirectory database;
  const std::string fixture = testing::fixtureText("selection.txt");
  testing::writeDatabase(fixture, database.path());
  std::filesystem::remove(database.path() / "INDIV2.DAT");
  std::filesystem::create_directory(database.path() / "INDIV2.DAT");
  Machine machine;
  machine.console.keepSnapshots(true);
  MendingReport report(machine.pc, database.path(), fixture);
  paf::Database reader(machine.pc.files(), report, database.dbPath());
  std::optional<SelectedList> list =
      selectBirthdays(machine.pc, report, reader, ListKind::AllBirthdays, 15, kCurrentYear);
  ASSERT_TRUE(list);
  EXPECT_EQ(report.shown, std::vector<int>{75});
  EXPECT_EQ(list->keptCount, 8);
  const tui::ScreenModel& last = machine.console.snapshots().back();
  EXPECT_EQ(output::testing::rowText(last, 24), std::string(kProgressScale));
  EXPECT_EQ(last.cell(24, 4).attribute, tui::makeAttribute(2, 1));
  EXPECT_EQ(last.cell(25, 3).attribute, tui::makeAttribute(2, 1));
}

}  // namespace
}  // namespace corvandel::lists
