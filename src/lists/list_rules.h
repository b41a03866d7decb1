// The rules of the lists, whatever the records were read from: which dates can
// stand in a list, and who counts as living. A PAF folder's selection applies
// them in its own order (its flags and its reads stay there); a GEDCOM file's
// records are judged by the same functions.
#pragma once

#include "lists/event_date.h"
#include "lists/list_kind.h"

namespace corvandel::lists {

/// The living lists leave out births more than kOldestLivingAge years, and
/// marriages more than kLongestLivingMarriage years, before the current year.
inline constexpr int kOldestLivingAge = 105;
inline constexpr int kLongestLivingMarriage = 84;

/// Whether a date can stand in a list: it has a month and a day. Day 0 or
/// month 0 never does.
[[nodiscard]] constexpr bool hasDayAndMonth(int month, int day) { return month != 0 && day != 0; }

/// Whether a birth in birthYear can be of someone living in currentYear: at
/// most kOldestLivingAge years before. A year not known (0) never is.
[[nodiscard]] constexpr bool bornWithinLivingAge(int birthYear, int currentYear) {
  return currentYear - birthYear <= kOldestLivingAge;
}

/// Whether a marriage in year can still be of the living in currentYear: at
/// most kLongestLivingMarriage years before. A year not known (0) never is.
[[nodiscard]] constexpr bool marriedWithinLivingYears(int year, int currentYear) {
  return currentYear - year <= kLongestLivingMarriage;
}

/// Whether a marriage is one of the living: it has not ended, and at least one
/// spouse is living (a missing spouse counts as living).
[[nodiscard]] constexpr bool marriageOfTheLiving(bool ended, bool spouse1Living,
                                                 bool spouse2Living) {
  return !ended && (spouse1Living || spouse2Living);
}

/// Whether an individual born on birth stands in a birthday list of kind.
[[nodiscard]] bool keepsBirthday(ListKind kind, const EventDate& birth, bool living,
                                 int currentYear);

/// Whether a marriage on date stands in a marriage list of kind.
[[nodiscard]] bool keepsMarriage(ListKind kind, const EventDate& date, bool ended,
                                 bool spouse1Living, bool spouse2Living, int currentYear);

/// Whether a death on date stands in the list of deaths.
[[nodiscard]] bool keepsDeath(const EventDate& death);

/// date with month 1 put in for no month and day 1 for no day: a date the
/// rules keep so was left out for its missing day or month alone.
[[nodiscard]] inline EventDate withDayAndMonth(EventDate date) {
  if (date.month == 0) date.month = 1;
  if (date.day == 0) date.day = 1;
  return date;
}

}  // namespace corvandel::lists
