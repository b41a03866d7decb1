// Dates of a synthetic tree as GEDCOM 5.5.1 exports write them: mostly exact,
// and in smaller shares every other form a reader meets (qualifiers, ranges
// and periods, partial dates, dual years, phrases, days the calendar lacks,
// the Julian, Hebrew and French Republican calendars, and values that are no
// date at all).
#pragma once

#include <string>

#include "synth_random.h"

namespace corvandel::paftool {

/// A Gregorian day.
struct CalendarDay {
  int year = 0;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to the month's last
};

/// A day of `year`, every day of the year as likely.
[[nodiscard]] CalendarDay drawDay(Random& random, int year);

/// The day `days` (0 or more) after `from`.
[[nodiscard]] CalendarDay daysLater(CalendarDay from, int days);

enum class DateUse {
  Event,      // a birth, death, marriage or divorce: exact most of the time
  Residence,  // a period of residence: FROM..TO, FROM, TO and BET..AND most of the time
};

/// The value of a DATE line for an event on `day`. A `frenchRepublic` event
/// of 1793 to 1805 is now and then written in that calendar; one before 1752
/// in the Julian calendar or with a dual year. Every value of another
/// calendar names a day that calendar has.
[[nodiscard]] std::string dateValue(Random& random, CalendarDay day, DateUse use, bool frenchRepublic);

/// The day as "14 MAR 2019", for change dates.
[[nodiscard]] std::string exactDate(CalendarDay day);

}  // namespace corvandel::paftool
