/*
 * Pins down the exact order that a gap sort leaves, also among equal keys, where another correct
 * sort could differ. A list keeps keys and record numbers in parallel arrays counted from 1, and
 * an exchange must move both. sortPass is tried at single gaps and sortList as the whole sort,
 * first on small lists worked by hand, then on random ones.
 */
#include "lists/sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <utility>
#include <vector>

namespace corvandel::lists {
namespace {

// A list whose entries 1..n hold the given keys and record numbers.
SelectedList listOf(const std::vector<std::int32_t>& keys, const std::vector<std::int32_t>& ids) {
  SelectedList list;
  // Entry 0 is a placeholder that puts the first key at index 1. Both vectors must be equally
  // long, as keptCount is taken from keys alone.
  list.sortKeys = {0};
  list.recordIds = {0};
  list.sortKeys.insert(list.sortKeys.end(), keys.begin(), keys.end());
  list.recordIds.insert(list.recordIds.end(), ids.begin(), ids.end());
  list.keptCount = static_cast<std::int32_t>(keys.size());
  return list;
}

std::vector<std::int32_t> entries(const std::vector<std::int32_t>& array) {
  return {array.begin() + 1, array.end()};
}

TEST(SortList, TwoEntriesAreExchangedOnce) {
  SelectedList list = listOf({30, 10}, {1, 2});
  sortList(list);
  EXPECT_EQ(entries(list.sortKeys), (std::vector<std::int32_t>{10, 30}));
  EXPECT_EQ(entries(list.recordIds), (std::vector<std::int32_t>{2, 1}));

  SelectedList ordered = listOf({10, 30}, {1, 2});
  sortList(ordered);
  EXPECT_EQ(entries(ordered.recordIds), (std::vector<std::int32_t>{1, 2}));
}

TEST(SortList, GapTwoPassExchangesOnlyTheFirstPair) {
  SelectedList list = listOf({40, 10, 30, 20, 50}, {1, 2, 3, 4, 5});
  // Gap 2 compares entries 1 and 3, 2 and 4, 3 and 5: 40 and 30 change places, the other two pairs
  // already stand in order.
  sortPass(list, 2);
  EXPECT_EQ(entries(list.sortKeys), (std::vector<std::int32_t>{30, 10, 40, 20, 50}));
  EXPECT_EQ(entries(list.recordIds), (std::vector<std::int32_t>{3, 2, 1, 4, 5}));
  // One call at gap 1 must finish the sort, although 20 still has to move two places to the left.
  sortPass(list, 1);
  EXPECT_EQ(entries(list.sortKeys), (std::vector<std::int32_t>{10, 20, 30, 40, 50}));
  EXPECT_EQ(entries(list.recordIds), (std::vector<std::int32_t>{2, 4, 3, 1, 5}));

  SelectedList whole = listOf({40, 10, 30, 20, 50}, {1, 2, 3, 4, 5});
  sortList(whole);
  EXPECT_EQ(entries(whole.recordIds), (std::vector<std::int32_t>{2, 4, 3, 1, 5}));
}

TEST(SortList, EqualKeysEndWhereTheGapPassesLeaveThem) {
  // A stable sort would give C, A, B, D.
  const std::int32_t a = 'A', b = 'B', c = 'C', d = 'D';
  // At gap 2, A at entry 1 changes places with C at entry 3 and lands behind B; at gap 1 the equal
  // keys of B and A are not exchanged.
  SelectedList list = listOf({5, 5, 1, 9}, {a, b, c, d});
  sortList(list);
  EXPECT_EQ(entries(list.sortKeys), (std::vector<std::int32_t>{1, 5, 5, 9}));
  EXPECT_EQ(entries(list.recordIds), (std::vector<std::int32_t>{c, b, a, d}));
}

TEST(SortList, EmptyAndSingleListsAreLeftAsTheyAre) {
  SelectedList empty = listOf({}, {});
  sortList(empty);
  EXPECT_EQ(empty.sortKeys, (std::vector<std::int32_t>{0}));
  SelectedList single = listOf({7}, {3});
  sortList(single);
  EXPECT_EQ(entries(single.recordIds), (std::vector<std::int32_t>{3}));
}

TEST(SortList, RandomKeysWithTiesEndInOrderWithTheirOwnRecords) {
  std::mt19937 random(20261222);
  for (const int size : {2, 3, 17, 64, 255, 1000, 16383}) {
    SCOPED_TRACE(size);
    // Few distinct keys force ties: 16383 entries share at most 2047 values. The max keeps the
    // range valid for small sizes, where size / 8 is 0.
    std::uniform_int_distribution<std::int32_t> key(1, std::max(2, size / 8));
    std::vector<std::int32_t> keys, ids;
    std::map<std::int32_t, std::int32_t> keyOf;
    for (int n = 1; n <= size; ++n) {
      keys.push_back(key(random) * 10'000);
      ids.push_back(n * 3);
      keyOf[n * 3] = keys.back();
    }
    SelectedList list = listOf(keys, ids);
    sortList(list);
    std::vector<std::int32_t> sorted = entries(list.sortKeys);
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end()));
    std::vector<std::int32_t> sortedIds = entries(list.recordIds);
    for (std::size_t k = 0; k < sortedIds.size(); ++k)
      ASSERT_EQ(keyOf.at(sortedIds[k]), sorted[k]) << "at " << k + 1;
    std::sort(sortedIds.begin(), sortedIds.end());
    // ids was built ascending, so equality here shows that no record was lost or doubled.
    EXPECT_EQ(sortedIds, ids);
    EXPECT_EQ(list.sortKeys[0], 0);
    EXPECT_EQ(list.recordIds[0], 0);
  }
}

}  // namespace
}  // namespace corvandel::lists
