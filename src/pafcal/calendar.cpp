#include "pafcal/calendar.h"

#include <algorithm>
#include <set>
#include <utility>


namespace corvandel::pafcal {

namespace {

namespace chrono = std::chrono;

// Every occurrence of the entries in the days of upcoming, with the age
// reached on each; merged by day, the order within a day kept.
EntryList inUpcomingDays(const EntryList& entries, const Upcoming& upcoming, Feb29Rule rule) {
  const chrono::sys_days first{upcoming.from};
  const chrono::sys_days last = first + chrono::days(upcoming.days - 1);
  const int firstYear = static_cast<int>(upcoming.from.year());
  const int lastYear = static_cast<int>(chrono::year_month_day{last}.year());
  std::vector<CalendarEntry> found;
  for (const CalendarEntry& entry : entries)
    for (int year = firstYear; year <= lastYear; ++year) {
      const std::optional<chrono::year_month_day> day = occurrenceIn(entry, year, rule);
      if (!day || chrono::sys_days{*day} < first || chrono::sys_days{*day} > last) continue;
      CalendarEntry occurrence = entry;
      occurrence.on = *day;
      occurrence.age = ageIn(entry, year);
      found.push_back(std::move(occurrence));
    }
  std::stable_sort(found.begin(), found.end(), [](const CalendarEntry& a, const CalendarEntry& b) {
    return chrono::sys_days{*a.on} < chrono::sys_days{*b.on};
  });
  // The days of --upcoming are few: their occurrences are held whole.
  EntryList held;
  for (CalendarEntry& occurrence : found) held.push_back(std::move(occurrence));
  return held;
}

// The days of upcoming that lie in the calendar every format writes, whose
// years have four digits: none after 31 December 9999.
int daysWithinCalendar(const Upcoming& upcoming) {
  const chrono::sys_days last{chrono::year(9999) / chrono::December / 31};
  const auto left = (last - chrono::sys_days{upcoming.from}).count() + 1;
  return static_cast<int>(std::min<long>(upcoming.days, left));
}

std::string daylessWarning(const CalendarEntry& entry, bool leftOut,
                           const i18n::Phrases& phrases) {
  const i18n::Args args = {{"record", entry.record.label}, {"date", entry.date}};
  if (leftOut) return phrases.tr("{record}: {date} has no day in the calendar; left out", args);
  return phrases.tr("{record}: {date} has no day in the calendar", args);
}

}  // namespace

bool leavesOutDaylessEntries(Format format) {
  return format == Format::Ics || format == Format::Html;
}

Calendar makeCalendar(const Options& options, FamilyRecords& records, i18n::Language language) {
  Calendar calendar;
  calendar.language = std::move(language);
  const i18n::Phrases& phrases = calendar.language.phrases;
  calendar.title = options.title.value_or(phrases.tr(kDefaultTitle));
  calendar.year = options.year;
  calendar.lists = options.lists;
  calendar.upcoming = options.upcoming;
  if (calendar.upcoming) calendar.upcoming->days = daysWithinCalendar(*calendar.upcoming);
  calendar.milestones = options.milestones;
  calendar.feb29 = options.feb29;
  if (options.weekStart)
    calendar.weekStart = *options.weekStart == WeekStart::Sunday ? chrono::Sunday : chrono::Monday;
  else
    calendar.weekStart = calendar.language.dates.firstWeekday();
  calendar.csvRaw = options.csvRaw;
  calendar.numericIds = records.numericIds();

  EntryList entries;
  for (lists::ListKind kind : options.lists) entries.append(records.listEntries(kind, options.year));
  const auto notRound = [](const CalendarEntry& e) { return !reachesMilestone(e); };
  if (options.milestones) {
    entries.eraseIf([](const CalendarEntry& e) { return e.countedYear == 0; });
    if (!options.upcoming) entries.eraseIf(notRound);
  }

  // Each record without a calendar day is named once, even when it is in two lists.
  const bool leftOut = options.upcoming || leavesOutDaylessEntries(options.format);
  std::set<std::pair<EventKind, std::string>> named;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries.calendarDay(i)) continue;
    const CalendarEntry entry = entries[i];
    if (named.emplace(entry.kind, entry.uidKey).second)
      calendar.warnings.warn(WarningKind::NoCalendarDay, daylessWarning(entry, leftOut, phrases));
  }

  if (calendar.upcoming) {
    entries = inUpcomingDays(entries, *calendar.upcoming, options.feb29);
    if (options.milestones) entries.eraseIf(notRound);
  }
  calendar.entries = std::move(entries);
  return calendar;
}

}  // namespace corvandel::pafcal
