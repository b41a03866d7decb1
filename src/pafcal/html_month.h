// A month of the HTML calendar: its weeks as a wall calendar lays them out
// (seven columns from the week's first day, days of other months blank), and
// the section that shows them with each day's entries.
#pragma once

#include <array>
#include <chrono>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "i18n/language.h"
#include "pafcal/calendar_entry.h"
#include "pafcal/output_file.h"

namespace corvandel::pafcal {

/// The weekdays in column order.
[[nodiscard]] std::array<std::chrono::weekday, 7> weekColumns(std::chrono::weekday first);

/// A week of a month: its seven days in column order, nothing for a day of
/// another month.
using MonthWeek = std::array<std::optional<std::chrono::year_month_day>, 7>;

/// The weeks that hold a day of the month: four to six.
[[nodiscard]] std::vector<MonthWeek> monthWeeks(std::chrono::year_month month,
                                                std::chrono::weekday first);

/// The entries each day lists, in their order.
using DayEntries = std::map<std::chrono::sys_days, std::vector<const CalendarEntry*>>;

/// What a month's section shows.
struct MonthView {
  std::chrono::year_month month;
  std::chrono::weekday weekStart = std::chrono::Monday;
  const i18n::Language* language = nullptr;  // its words; English when none
  std::string_view title;  // the calendar's, at the head of the printed page
  /// The days the calendar covers; the month's other days are shown as outside it.
  std::chrono::sys_days first;
  std::chrono::sys_days last;
  const DayEntries* entries = nullptr;
  bool deaths = false;  // whether the days of remembrance are among the lists
};

/// Writes the month as a section: a heading, the legend for the printed
/// page, and a table of its weeks whose cells list their day's entries.
void writeMonth(const MonthView& view, Sink& out);

}  // namespace corvandel::pafcal
