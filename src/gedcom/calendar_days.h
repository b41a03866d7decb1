// The days of the calendars other than the Gregorian that family files write
// dates in: the Julian, the Hebrew and the French Republican. Each date becomes
// a std::chrono::sys_days, so that its Gregorian day is one chrono conversion
// away. Months are numbered in each calendar's own order from the start of its
// year: Hebrew 1 Tishri .. 6 Adar (Adar I in a leap year), 7 Adar II, 8 Nisan
// .. 13 Elul; French Republican 1 Vendemiaire .. 12 Fructidor, 13 the
// complementary days.
#pragma once

#include <chrono>

namespace corvandel::gedcom {

inline constexpr int kHebrewAdarII = 7;
inline constexpr int kFrenchComplementaryDays = 13;

/// Days in a month of a Julian year (every fourth year is a leap year); 0 for
/// a month outside 1 to 12.
[[nodiscard]] int julianMonthDays(int year, int month);
/// The day of a Julian date; year from 1, month and day within the calendar.
[[nodiscard]] std::chrono::sys_days julianDay(int year, int month, int day);

/// Whether a Hebrew year (Anno Mundi, from 1) has thirteen months.
[[nodiscard]] bool isHebrewLeapYear(int year);
/// Days in a month of a Hebrew year from 1; 0 for a month the year does not
/// have (Adar II of a common year) or one outside 1 to 13.
[[nodiscard]] int hebrewMonthDays(int year, int month);
/// The day of a Hebrew date; year from 1, month and day within the calendar.
[[nodiscard]] std::chrono::sys_days hebrewDay(int year, int month, int day);

/// Whether a French Republican year from 1 has six complementary days: years
/// 3, 7 and 11, then from year 15 those divisible by 4 but not by 100 unless
/// by 400.
[[nodiscard]] bool isFrenchLeapYear(int year);
/// Days in a month of a French Republican year: 30, and 5 or 6 for the
/// complementary days; 0 for a month outside 1 to 13.
[[nodiscard]] int frenchMonthDays(int year, int month);
/// The day of a French Republican date; year from 1, month and day within the
/// calendar.
[[nodiscard]] std::chrono::sys_days frenchDay(int year, int month, int day);

}  // namespace corvandel::gedcom
