// One entry of a calendar list: a kept birth, death or marriage with the
// fields every format writes, and the calendar rules over them (the day in the
// calendar, the occurrence in a year, the age reached, the round numbers).
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "lists/event_date.h"
#include "lists/list_kind.h"
#include "pafcal/options.h"
#include "pafcal/record_ref.h"

namespace corvandel::pafcal {

using lists::Qualifier;

/// What an entry remembers. It picks the entry's UID, categories and words.
enum class EventKind { Birth, Death, Marriage };

/// The kind of the entries of a list.
[[nodiscard]] constexpr EventKind eventKindOf(lists::ListKind list) {
  if (list == lists::ListKind::AllDeaths) return EventKind::Death;
  return lists::isMarriageList(list) ? EventKind::Marriage : EventKind::Birth;
}

struct CalendarEntry {
  lists::ListKind list = lists::ListKind::AllBirthdays;
  EventKind kind = EventKind::Birth;
  int month = 0;
  int day = 0;
  int year = 0;         // the date's (first) year; 0 when not known
  int countedYear = 0;  // the later year of a double date, else year
  std::string date;     // the date text, its outer blanks cut
  Qualifier qualifier = Qualifier::Unknown;
  RecordRef record;     // the individual of a birth or death, or the marriage
  /// What the event's UID holds after its kind letter: the record and what
  /// tells its database apart ("12-<hash of the folder>"), or a UID the
  /// record carries ("-<uid>"). Equal keys are the same record.
  std::string uidKey;
  NamedPerson person;   // a birth's or death's individual
  NamedPerson spouse1;  // a marriage's spouses
  NamedPerson spouse2;
  std::string name;  // composed as CSV and JSON write it (entryName with English words)
  std::optional<int> age;  // in the list's year, or on the day of `on`
  bool approximate = false;
  std::optional<std::chrono::year_month_day> on;  // the day it falls on, with --upcoming
  bool calendarDay = true;  // whether the month and day are a day of the calendar

  [[nodiscard]] bool isMarriage() const { return kind == EventKind::Marriage; }
};

/// Sets the entry's date fields from date, and its age in year.
void takeDate(CalendarEntry& entry, const lists::EventDate& date, int year);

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

/// The age (years married, years since the death) reached in year: year minus
/// the counted year; nothing when the year is not known or the result is below 0.
[[nodiscard]] std::optional<int> ageIn(const CalendarEntry& entry, int year);

/// A round number: birthdays 1, 18, 21 and every multiple of 10; weddings 1
/// and every multiple of 5; deaths 1, 10, 25, 50, 75, 100 and every further
/// 50; never 0 or below.
[[nodiscard]] bool isMilestone(const CalendarEntry& entry, int age);

/// Whether the entry's age is a round number (no age is none).
[[nodiscard]] bool reachesMilestone(const CalendarEntry& entry);

}  // namespace corvandel::pafcal
