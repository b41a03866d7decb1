#include "pafcal/calendar_entry.h"

namespace corvandel::pafcal {

namespace chrono = std::chrono;

void takeDate(CalendarEntry& entry, const lists::EventDate& date, int year) {
  entry.month = date.month;
  entry.day = date.day;
  entry.year = date.year;
  entry.countedYear = date.countedYear;
  entry.date = date.text;
  entry.qualifier = date.qualifier;
  entry.approximate = date.approximate;
  entry.calendarDay = hasCalendarDay(entry.month, entry.day, entry.countedYear);
  entry.age = ageIn(entry, year);
}

bool hasCalendarDay(int month, int day, int countedYear) {
  if (month < 1 || month > 12 || day < 1) return false;
  // Year 2000 is a leap year: it lets 29 February stand when the year is not known.
  const int year = countedYear != 0 ? countedYear : 2000;
  const chrono::year_month_day date{chrono::year(year), chrono::month(static_cast<unsigned>(month)),
                                    chrono::day(static_cast<unsigned>(day))};
  return date.ok();
}

std::optional<chrono::year_month_day> occurrenceIn(const CalendarEntry& entry, int year,
                                                   Feb29Rule rule) {
  if (year < entry.countedYear) return std::nullopt;
  return dayIn(entry, year, rule);
}

std::optional<chrono::year_month_day> dayIn(const CalendarEntry& entry, int year, Feb29Rule rule) {
  if (!entry.calendarDay) return std::nullopt;
  const chrono::year y(year);
  if (entry.month == 2 && entry.day == 29 && !y.is_leap())
    return rule == Feb29Rule::Feb28 ? y / chrono::February / 28 : y / chrono::March / 1;
  return y / chrono::month(static_cast<unsigned>(entry.month)) /
         chrono::day(static_cast<unsigned>(entry.day));
}

std::optional<int> ageIn(const CalendarEntry& entry, int year) {
  if (entry.countedYear == 0 || year < entry.countedYear) return std::nullopt;
  return year - entry.countedYear;
}

bool isMilestone(const CalendarEntry& entry, int age) {
  if (age <= 0) return false;
  switch (entry.kind) {
    case EventKind::Birth: return age == 1 || age == 18 || age == 21 || age % 10 == 0;
    case EventKind::Marriage: return age == 1 || age % 5 == 0;
    case EventKind::Death:
      return age == 1 || age == 10 || age == 25 || age == 75 || age % 50 == 0;
  }
  return false;
}

bool reachesMilestone(const CalendarEntry& entry) {
  return entry.age && isMilestone(entry, *entry.age);
}

}  // namespace corvandel::pafcal
