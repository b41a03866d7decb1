// The selection pass: one read of every record number of INDIV2.DAT or
// MARR2.DAT, the tests of the list kind, and the sort key and record number of
// every record that passes. Both programs call it: the records come from the
// caller's RecordSource, and the caller shows the progress if it wants to.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "lists/list_kind.h"
#include "lists/list_rules.h"
#include "paf/record_source.h"

namespace corvandel::lists {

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

/// Told the record number n and the header count before record n is read.
using PassProgress = std::function<void(std::int32_t n, std::int32_t total)>;

/// month x 1,000,000 + day x 10,000 + year.
[[nodiscard]] std::int32_t sortKey(int month, int day, int year);

/// Whether a list's arrays can hold a header count: 0 to 16,383. The program
/// reports any other count as fault 9; no pass is made for it.
[[nodiscard]] constexpr bool arraysHold(std::int32_t count) {
  return count >= 0 && count < kMaxListEntries;
}

/// Kinds 1 and 2: passes over individuals 1 to individualCount (a count the
/// arrays hold). Nothing when the source gave nothing (its user gave up).
[[nodiscard]] std::optional<SelectedList> selectBirthdays(paf::RecordSource& source, ListKind kind,
                                                          std::int32_t individualCount,
                                                          int currentYear,
                                                          const PassProgress& progress = {});

/// Kinds 3 and 4: passes over marriages 1 to marriageCount, as selectBirthdays.
/// A spouse RIN of 0 or below is a missing spouse, who counts as living and is
/// not read.
[[nodiscard]] std::optional<SelectedList> selectMarriages(paf::RecordSource& source, ListKind kind,
                                                          std::int32_t marriageCount,
                                                          int currentYear,
                                                          const PassProgress& progress = {});

/// Kind 5: passes over individuals 1 to individualCount, keeping each whose
/// death date has a day and a month, with the flag rule of the birthdays.
[[nodiscard]] std::optional<SelectedList> selectDeaths(paf::RecordSource& source,
                                                       std::int32_t individualCount,
                                                       const PassProgress& progress = {});

/// selectBirthdays, selectMarriages or selectDeaths, as the kind asks, over the
/// count of its file.
[[nodiscard]] std::optional<SelectedList> selectList(paf::RecordSource& source, ListKind kind,
                                                     std::int32_t individualCount,
                                                     std::int32_t marriageCount, int currentYear,
                                                     const PassProgress& progress = {});

}  // namespace corvandel::lists
