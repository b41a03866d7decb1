// The selection pass: one read of every record number of INDIV2.DAT or
// MARR2.DAT, the tests of the list kind, and the sort key and record number of
// every record that passes.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "lists/list_kind.h"
#include "paf/database.h"
#include "tui/fault.h"
#include "tui/pc.h"

namespace corvandel::lists {

/// The living lists leave out births more than kOldestLivingAge years, and
/// marriages more than kLongestLivingMarriage years, before the current year.
inline constexpr int kOldestLivingAge = 105;
inline constexpr int kLongestLivingMarriage = 84;

/// The most entries a list's arrays hold, index 0 included.
inline constexpr std::int32_t kMaxListEntries = 16'384;

/// The kept records of one list. Index 0 of both arrays is never used; entries 1
/// to keptCount hold the sort key and the RIN or MRIN of each kept record, in
/// the order found until sortList orders them.
struct SelectedList {
  std::vector<std::int32_t> sortKeys;
  std::vector<std::int32_t> recordIds;
  std::int32_t keptCount = 0;
};

/// month x 1,000,000 + day x 10,000 + year.
[[nodiscard]] std::int32_t sortKey(int month, int day, int year);

/// Arrays with indices 0 to count for a header count; fault 9 when the count is
/// above 16,383 or below 0.
[[nodiscard]] tui::Result<SelectedList> createListArrays(std::int32_t count);

/// Kinds 1 and 2: passes over individuals 1 to individualCount, showing progress
/// on rows 24 and 25 (the scale written again after a fault report drew over
/// it). Nothing when the user gave up at a fault report (a count the arrays
/// cannot hold is reported as fault 9 and always gives up).
[[nodiscard]] std::optional<SelectedList> selectBirthdays(tui::Pc& pc, tui::FaultReport& report,
                                                          paf::Database& database, ListKind kind,
                                                          std::int32_t individualCount,
                                                          int currentYear);

/// Kinds 3 and 4: passes over marriages 1 to marriageCount, as selectBirthdays.
/// A spouse RIN of 0 or below is a missing spouse, who counts as living and is
/// not read.
[[nodiscard]] std::optional<SelectedList> selectMarriages(tui::Pc& pc, tui::FaultReport& report,
                                                          paf::Database& database, ListKind kind,
                                                          std::int32_t marriageCount,
                                                          int currentYear);

}  // namespace corvandel::lists
