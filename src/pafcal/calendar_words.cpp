#include "pafcal/calendar_words.h"

#include <array>
#include <cstdio>

namespace corvandel::pafcal {

namespace chrono = std::chrono;

std::string_view monthName(int month) {
  static constexpr std::array<std::string_view, 12> kNames = {
      "January", "February", "March",     "April",   "May",      "June",
      "July",    "August",   "September", "October", "November", "December"};
  return month >= 1 && month <= 12 ? kNames[static_cast<std::size_t>(month - 1)] : "";
}

std::string_view weekdayAbbreviation(chrono::weekday day) {
  return weekdayName(day).substr(0, 3);
}

std::string_view weekdayName(chrono::weekday day) {
  static constexpr std::array<std::string_view, 7> kNames = {
      "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
  return kNames[day.iso_encoding() - 1];
}

std::string listTitles(const std::vector<lists::ListKind>& kinds) {
  std::string text;
  for (lists::ListKind kind : kinds) {
    if (!text.empty()) text += "; ";
    text += listTitle(kind);
  }
  return text;
}

std::string dayMonthYear(chrono::year_month_day date) {
  return std::to_string(static_cast<unsigned>(date.day())) + " " +
         std::string(monthName(static_cast<int>(static_cast<unsigned>(date.month())))) + " " +
         std::to_string(static_cast<int>(date.year()));
}

std::string isoDate(chrono::year_month_day date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

std::string isoTimestamp(std::int64_t seconds) {
  const chrono::sys_seconds time{chrono::seconds(seconds)};
  const chrono::sys_days day = chrono::floor<chrono::days>(time);
  const chrono::hh_mm_ss<chrono::seconds> clock{time - day};
  char text[16];
  std::snprintf(text, sizeof text, "T%02d:%02d:%02dZ", static_cast<int>(clock.hours().count()),
                static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
  return isoDate(chrono::year_month_day{day}) + text;
}

std::string_view qualifierName(Qualifier qualifier) {
  switch (qualifier) {
    case Qualifier::Exact: return "exact";
    case Qualifier::About: return "about";
    case Qualifier::Before: return "before";
    case Qualifier::After: return "after";
    case Qualifier::Unknown: return "";
  }
  return "";
}

std::string ageText(const CalendarEntry& entry) {
  if (!entry.age) return {};
  const int age = *entry.age;
  const std::string about = entry.approximate ? "about " : "";
  switch (entry.kind) {
    case EventKind::Birth:
      if (age == 0) return "born";
      return (entry.approximate ? "about " : "turns ") + std::to_string(age);
    case EventKind::Marriage:
      if (age == 0) return "married";
      return about + std::to_string(age) + (age == 1 ? " year married" : " years married");
    case EventKind::Death: {
      const std::string died = "died " + about + std::to_string(entry.countedYear);
      if (age == 0) return died;
      return died + ", " + std::to_string(age) + (age == 1 ? " year ago" : " years ago");
    }
  }
  return {};
}

}  // namespace corvandel::pafcal
