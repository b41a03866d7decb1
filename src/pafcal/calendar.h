// The calendar a run writes: the chosen lists made from one snapshot, filtered
// and ordered as the options ask, with what every format needs to know.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "i18n/language.h"
#include "pafcal/calendar_entry.h"
#include "pafcal/entry_list.h"
#include "pafcal/family_records.h"
#include "pafcal/options.h"
#include "pafcal/warning_log.h"

namespace corvandel::pafcal {

struct Calendar {
  std::string title;
  int year = 0;
  std::vector<lists::ListKind> lists;
  std::optional<Upcoming> upcoming;  // its days end by 31 December 9999
  bool milestones = false;
  Feb29Rule feb29 = Feb29Rule::Feb28;
  std::chrono::weekday weekStart = std::chrono::Monday;  // the first column of the HTML weeks
  i18n::Language language;       // the words for people; English by default
  bool csvRaw = false;           // CSV text fields as they are, without the formula guard
  bool numericIds = true;        // record ids are numbers (PAF) rather than text (GEDCOM)
  std::int64_t generated = 0;    // seconds since 1970 (UTC), at most kLastIsoSecond
  /// Without --upcoming: each chosen list in the order of -l, each in its own
  /// order. With --upcoming: the occurrences in the days, by day, and within a
  /// day in the order of -l and then the list's own.
  EntryList entries;
  /// A warning for each record whose date has no day in the calendar.
  WarningLog warnings;
};

/// Whether the format leaves out entries with no calendar day (ics, html).
[[nodiscard]] bool leavesOutDaylessEntries(Format format);

/// Makes the chosen lists from the records, to be written in language: its
/// default title, its first day of the week (unless --week-start chose one)
/// and its words in the warnings.
[[nodiscard]] Calendar makeCalendar(const Options& options, FamilyRecords& records,
                                    i18n::Language language = {});

}  // namespace corvandel::pafcal
