// One entry of a calendar list: a kept individual or marriage with the fields
// every format writes, and the calendar rules over them (the day in the
// calendar, the occurrence in a year, the age reached, the round numbers).
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lists/list_kind.h"
#include "lists/selection.h"
#include "pafcal/options.h"
#include "paf/snapshot.h"

namespace corvandel::pafcal {

/// How sure the date's year is; Unknown when there is no year.
enum class Qualifier { Unknown, Exact, About, Before, After };

struct CalendarEntry {
  lists::ListKind list = lists::ListKind::AllBirthdays;
  int month = 0;
  int day = 0;
  int year = 0;         // the date's (first) year; 0 when not known
  int countedYear = 0;  // the later year of a double date, else year
  std::string date;     // the date text, its outer blanks cut
  Qualifier qualifier = Qualifier::Unknown;
  std::int32_t rin = 0;   // a birthday's individual
  std::int32_t mrin = 0;  // a marriage
  std::int32_t spouse1Rin = 0;  // 0 for a missing spouse
  std::int32_t spouse2Rin = 0;
  std::string name;  // UTF-8: the display name, or both spouses' joined by " and "
  std::optional<int> age;  // in the list's year, or on the day of `on`
  bool approximate = false;
  std::optional<std::chrono::year_month_day> on;  // the day it falls on, with --upcoming
  bool calendarDay = true;  // whether the month and day are a day of the calendar

  [[nodiscard]] bool isBirthday() const { return lists::isBirthdayList(list); }
  /// The RIN of a birthday, the MRIN of a marriage.
  [[nodiscard]] std::int32_t recordId() const { return isBirthday() ? rin : mrin; }
};

/// The entries of a sorted list in its order, with their ages in year.
[[nodiscard]] std::vector<CalendarEntry> calendarEntries(paf::Snapshot& snapshot,
                                                         lists::ListKind kind,
                                                         const lists::SelectedList& sorted,
                                                         int year);

/// Whether month and day are a day of the calendar: month 1 to 12, day within
/// its month, and 29 February only when the year is not known or is a
/// Gregorian leap year.
[[nodiscard]] bool hasCalendarDay(int month, int day, int countedYear);

/// The entry's day in year: its own month and day, or for 29 February in a
/// common year 28 February or 1 March as the rule says; nothing for an entry
/// with no calendar day.
[[nodiscard]] std::optional<std::chrono::year_month_day> dayIn(const CalendarEntry& entry,
                                                               int year, Feb29Rule rule);

/// The day the entry falls on in year: dayIn, and nothing for a year before
/// the date's own (no one has a birthday before being born).
[[nodiscard]] std::optional<std::chrono::year_month_day> occurrenceIn(const CalendarEntry& entry,
                                                                      int year, Feb29Rule rule);

/// The age (years married) reached in year: year minus the counted year;
/// nothing when the year is not known or the result is below 0.
[[nodiscard]] std::optional<int> ageIn(const CalendarEntry& entry, int year);

/// A round number: birthdays 1, 18, 21 and every multiple of 10; weddings 1
/// and every multiple of 5; never 0 or below.
[[nodiscard]] bool isMilestone(const CalendarEntry& entry, int age);

/// Whether the entry's age is a round number (no age is none).
[[nodiscard]] bool reachesMilestone(const CalendarEntry& entry);

}  // namespace corvandel::pafcal
