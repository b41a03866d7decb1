#include "lists/selection.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/channel_database.h"
#include "output/harness.h"
#include "paf/snapshot.h"
#include "support/fixture_database.h"

namespace corvandel::lists {
namespace {

using output::testing::Machine;
using testing::ScriptedReport;

constexpr int kCurrentYear = 1995;

struct Selection {
  std::vector<std::int32_t> recordIds;
  std::vector<std::int32_t> sortKeys;
  friend bool operator==(const Selection&, const Selection&) = default;
};

Selection keptOf(const SelectedList& list) {
  Selection selection;
  for (std::int32_t i = 1; i <= list.keptCount; ++i) {
    selection.recordIds.push_back(list.recordIds[static_cast<std::size_t>(i)]);
    selection.sortKeys.push_back(list.sortKeys[static_cast<std::size_t>(i)]);
  }
  return selection;
}

// The selection of a fixture, made through the interactive program's file
// channels and again from a snapshot in memory: both must keep the same records.
Selection select(const std::string& fixture, ListKind kind, std::int32_t count = -2) {
  testing::TempDirectory database;
  testing::writeDatabase(testing::fixtureText(fixture), database.path());
  Machine machine;
  ScriptedReport report;
  app::ChannelDatabase reader(machine.pc.files(), report, database.dbPath());
  paf::Snapshot snapshot(testing::imageOf(testing::fixtureText(fixture)));
  if (count == -2) count = isBirthdayList(kind) ? 15 : 19;
  std::optional<SelectedList> fromFiles = selectList(reader, kind, count, count, kCurrentYear);
  std::optional<SelectedList> fromMemory = selectList(snapshot, kind, count, count, kCurrentYear);
  EXPECT_TRUE(report.shown.empty());
  if (!fromFiles || !fromMemory) {
    ADD_FAILURE() << "a selection gave nothing";
    return {};
  }
  EXPECT_EQ(fromFiles->sortKeys.size(), static_cast<std::size_t>(count) + 1);
  EXPECT_EQ(fromFiles->recordIds.size(), static_cast<std::size_t>(count) + 1);
  EXPECT_EQ(keptOf(*fromFiles), keptOf(*fromMemory));
  return keptOf(*fromFiles);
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
    EXPECT_EQ(select("selection.txt", c.kind).recordIds, c.kept);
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

TEST(Selection, TheArraysHoldCountsFrom0To16383) {
  const std::pair<std::int32_t, bool> cases[] = {
      {-1, false}, {0, true}, {16'383, true}, {16'384, false}};
  for (const auto& [count, held] : cases) {
    SCOPED_TRACE(count);
    EXPECT_EQ(arraysHold(count), held);
  }
  for (ListKind kind : {ListKind::AllBirthdays, ListKind::LivingMarriages}) {
    EXPECT_TRUE(select("selection.txt", kind, 0).recordIds.empty());
    EXPECT_EQ(select("selection.txt", kind, 16'383), select("selection.txt", kind));
  }
}

TEST(Selection, ProgressIsToldEveryRecordNumberBeforeItIsRead) {
  paf::Snapshot snapshot(testing::imageOf(testing::fixtureText("selection.txt")));
  std::vector<std::int32_t> told;
  ASSERT_TRUE(selectMarriages(snapshot, ListKind::AllMarriages, 19, kCurrentYear,
                              [&told](std::int32_t n, std::int32_t total) {
                                EXPECT_EQ(total, 19);
                                told.push_back(n);
                              }));
  EXPECT_EQ(told, output::testing::range(1, 19));
}

}  // namespace
}  // namespace corvandel::lists
