// The calendar a run writes: the chosen lists made from one snapshot, filtered
// and ordered as the options ask, with what every format needs to know.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "pafcal/calendar_entry.h"
#include "pafcal/options.h"
#include "paf/snapshot.h"

namespace corvandel::pafcal {

struct Calendar {
  std::string title;
  int year = 0;
  std::vector<lists::ListKind> lists;
  std::optional<Upcoming> upcoming;  // its days end by 31 December 9999
  bool milestones = false;
  Feb29Rule feb29 = Feb29Rule::Feb28;
  WeekStart weekStart = WeekStart::Monday;
  std::filesystem::path folder;  // the database folder, as canonical as it could be made
  std::int64_t generated = 0;    // seconds since 1970 (UTC), at most kLastIsoSecond
  /// Without --upcoming: each chosen list in the order of -l, each in its own
  /// order. With --upcoming: the occurrences in the days, by day, and within a
  /// day in the order of -l and then the list's own.
  std::vector<CalendarEntry> entries;
  /// One line for each record whose date has no day in the calendar.
  std::vector<std::string> warnings;
};

/// Whether the format leaves out entries with no calendar day (ics, html).
[[nodiscard]] bool leavesOutDaylessEntries(Format format);

/// Makes the chosen lists from the snapshot. Its header counts are those the
/// lists' arrays hold (the caller refuses others).
[[nodiscard]] Calendar makeCalendar(const Options& options, paf::Snapshot& snapshot);

}  // namespace corvandel::pafcal
