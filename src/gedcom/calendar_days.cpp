// Each calendar is counted from the first day of its year 1, with whole years
// and months added; no table of years is needed.
//
// The Hebrew year begins on 1 Tishri, the day of the molad (the mean new moon)
// of Tishri, unless one of four rules puts it off: a molad at or after noon
// moves the year's start to the next day; so does, in a common year, a molad
// on a Tuesday at or after 9 hours 204 parts, and, in the year after a leap
// year, one on a Monday at or after 15 hours 589 parts. Last, the year never
// starts on a Sunday, a Wednesday or a Friday: such a day moves to the next.
// Months of 29 days 12 hours 793 parts follow each other from the first molad
// (Monday, 5 hours 204 parts); hours are counted from 6 p.m., 1,080 parts
// each. Leap years are years 3, 6, 8, 11, 14, 17 and 19 of each 19-year
// cycle. Heshvan and Kislev take the length the year needs: a year of 355 or
// 385 days has a 30-day Heshvan, one of 353 or 383 days a 29-day Kislev.
#include "gedcom/calendar_days.h"

#include <array>
#include <cassert>
#include <cstdint>

namespace corvandel::gedcom {
namespace {

namespace chrono = std::chrono;

constexpr std::array<int, 12> kJulianMonthDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// 1 January of Julian year 1 is 30 December of the Gregorian year before 1.
constexpr chrono::sys_days kJulianEpoch{chrono::year{0} / chrono::December / 30};

// Tishri to Elul; the year decides Heshvan, Kislev and the Adars (0 here).
constexpr std::array<int, 13> kHebrewMonthDays{30, 0, 0, 29, 30, 0, 0, 30, 29, 30, 29, 30, 29};

constexpr std::int64_t kPartsPerHour = 1080;
constexpr std::int64_t kPartsPerDay = 24 * kPartsPerHour;
constexpr std::int64_t kPartsPerMonth = 29 * kPartsPerDay + 12 * kPartsPerHour + 793;
// The first molad, counted from the start of the Sunday before it.
constexpr std::int64_t kFirstMolad = 1 * kPartsPerDay + 5 * kPartsPerHour + 204;
// That Sunday: Julian day number 347997, where 1 January 1970 is 2440588.
constexpr chrono::sys_days kHebrewWeekZero{chrono::days{347997 - 2440588}};

// 1 Vendemiaire of year 1 is 22 September 1792.
constexpr chrono::sys_days kFrenchEpoch{chrono::year{1792} / chrono::September / 22};

bool isJulianLeapYear(int year) { return year % 4 == 0; }

// Days from the Sunday of week zero to 1 Tishri of a Hebrew year.
std::int64_t hebrewNewYear(int year) {
  const std::int64_t monthsBefore = (235 * std::int64_t{year} - 234) / 19;
  const std::int64_t molad = kFirstMolad + monthsBefore * kPartsPerMonth;
  std::int64_t day = molad / kPartsPerDay;
  const std::int64_t parts = molad % kPartsPerDay;
  const std::int64_t weekday = day % 7;  // 0 Sunday, 1 Monday, 2 Tuesday
  const bool late = parts >= 18 * kPartsPerHour;
  const bool tuesdayOfCommonYear =
      !isHebrewLeapYear(year) && weekday == 2 && parts >= 9 * kPartsPerHour + 204;
  const bool mondayAfterLeapYear =
      isHebrewLeapYear(year - 1) && weekday == 1 && parts >= 15 * kPartsPerHour + 589;
  if (late || tuesdayOfCommonYear || mondayAfterLeapYear) ++day;
  const std::int64_t startDay = day % 7;
  if (startDay == 0 || startDay == 3 || startDay == 5) ++day;
  return day;
}

// Leap years among the years before a French Republican year: 3, 7 and 11,
// then those from 15 on that the rule of four, a hundred and four hundred makes.
int frenchLeapYearsBefore(int year) {
  const int before = year - 1;
  int leapYears = before >= 11 ? 3 : before >= 7 ? 2 : before >= 3 ? 1 : 0;
  if (before >= 15) {
    auto byRule = [](int n) { return n / 4 - n / 100 + n / 400; };
    leapYears += byRule(before) - byRule(14);
  }
  return leapYears;
}

}  // namespace

int julianMonthDays(int year, int month) {
  if (month < 1 || month > 12) return 0;
  if (month == 2 && isJulianLeapYear(year)) return 29;
  return kJulianMonthDays[static_cast<std::size_t>(month - 1)];
}

chrono::sys_days julianDay(int year, int month, int day) {
  assert(year >= 1 && day >= 1 && day <= julianMonthDays(year, month) && "a Julian date");
  int daysBefore = 365 * (year - 1) + (year - 1) / 4;
  for (int m = 1; m < month; ++m) daysBefore += julianMonthDays(year, m);
  return kJulianEpoch + chrono::days{daysBefore + day - 1};
}

bool isHebrewLeapYear(int year) { return (7 * std::int64_t{year} + 1) % 19 < 7; }

int hebrewMonthDays(int year, int month) {
  if (month < 1 || month > 13) return 0;
  const bool leap = isHebrewLeapYear(year);
  if (month == 2 || month == 3) {
    const std::int64_t yearDays = hebrewNewYear(year + 1) - hebrewNewYear(year);
    if (month == 2) return yearDays % 10 == 5 ? 30 : 29;
    return yearDays % 10 == 3 ? 29 : 30;
  }
  if (month == 6) return leap ? 30 : 29;
  if (month == kHebrewAdarII) return leap ? 29 : 0;
  return kHebrewMonthDays[static_cast<std::size_t>(month - 1)];
}

chrono::sys_days hebrewDay(int year, int month, int day) {
  assert(year >= 1 && day >= 1 && day <= hebrewMonthDays(year, month) && "a Hebrew date");
  std::int64_t days = hebrewNewYear(year);
  for (int m = 1; m < month; ++m) days += hebrewMonthDays(year, m);
  return kHebrewWeekZero + chrono::days{days + day - 1};
}

bool isFrenchLeapYear(int year) {
  if (year < 15) return year == 3 || year == 7 || year == 11;
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int frenchMonthDays(int year, int month) {
  if (month < 1 || month > kFrenchComplementaryDays) return 0;
  if (month < kFrenchComplementaryDays) return 30;
  return isFrenchLeapYear(year) ? 6 : 5;
}

chrono::sys_days frenchDay(int year, int month, int day) {
  assert(year >= 1 && day >= 1 && day <= frenchMonthDays(year, month) &&
         "a French Republican date");
  const std::int64_t daysBefore =
      365 * std::int64_t{year - 1} + frenchLeapYearsBefore(year) + 30 * (month - 1);
  return kFrenchEpoch + chrono::days{daysBefore + day - 1};
}

}  // namespace corvandel::gedcom
