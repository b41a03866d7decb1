// The words the calendar formats write: month and weekday names, ages, and the
// days as ISO 8601 dates.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pafcal/calendar_entry.h"

namespace corvandel::pafcal {

/// "January" to "December" for 1 to 12.
[[nodiscard]] std::string_view monthName(int month);
/// "Mon" to "Sun".
[[nodiscard]] std::string_view weekdayAbbreviation(std::chrono::weekday day);
/// "Monday" to "Sunday".
[[nodiscard]] std::string_view weekdayName(std::chrono::weekday day);
/// The last second an ISO 8601 stamp of four-digit years writes: 9999-12-31T23:59:59Z.
inline constexpr std::int64_t kLastIsoSecond = 253'402'300'799;

/// The lists' names for people, joined by "; ".
[[nodiscard]] std::string listTitles(const std::vector<lists::ListKind>& kinds);
/// "24 December 2026".
[[nodiscard]] std::string dayMonthYear(std::chrono::year_month_day date);
/// "2026-12-24".
[[nodiscard]] std::string isoDate(std::chrono::year_month_day date);
/// "2026-12-24T13:03:25Z" for seconds since 1970.
[[nodiscard]] std::string isoTimestamp(std::int64_t seconds);

/// "exact", "about", "before" or "after"; empty when the year is not known.
[[nodiscard]] std::string_view qualifierName(Qualifier qualifier);

/// What the entry's age says for people: "turns 50", "about 75", "born";
/// "50 years married", "about 1 year married", "married"; "died 1990, 36 years
/// ago", "died 2026". Empty without an age.
[[nodiscard]] std::string ageText(const CalendarEntry& entry);

}  // namespace corvandel::pafcal
