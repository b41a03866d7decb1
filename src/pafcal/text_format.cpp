// The text format: plain lines that read well in a terminal and in mail.
#include <algorithm>
#include <string>

#include "pafcal/calendar_words.h"
#include "pafcal/formats.h"
#include "text/utf8.h"

namespace corvandel::pafcal {

namespace {

namespace chrono = std::chrono;

// The name column is as wide as the widest name, within reason.
constexpr std::size_t kWidestNameColumn = 44;

std::size_t characters(std::string_view text) {
  std::size_t count = 0;
  for (char byte : text) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  return count;
}

std::string line(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text + "\n";
}

std::string padded(const std::string& name, std::size_t width) {
  const std::size_t length = characters(name);
  return length >= width ? name : name + std::string(width - length, ' ');
}

std::string dayText(chrono::year_month_day day) {
  const unsigned d = static_cast<unsigned>(day.day());
  return std::string(weekdayAbbreviation(chrono::weekday{chrono::sys_days{day}})) +
         (d < 10 ? "  " : " ") + std::to_string(d);
}

// The width of the name column for the entries that pass the test.
template <class Test>
std::size_t nameWidth(const Calendar& calendar, Test&& test) {
  std::size_t width = 0;
  for (const CalendarEntry& entry : calendar.entries)
    if (test(entry)) width = std::max(width, std::min(characters(entry.name), kWidestNameColumn));
  return width;
}

void writeList(const Calendar& calendar, lists::ListKind kind, Sink& out) {
  const std::size_t width = nameWidth(calendar, [kind](const CalendarEntry& e) { return e.list == kind; });
  out.write(line(std::string(listTitle(kind))) + "\n");
  int month = 0;
  bool any = false;
  std::vector<const CalendarEntry*> dayless;
  for (const CalendarEntry& entry : calendar.entries) {
    if (entry.list != kind) continue;
    any = true;
    const std::optional<chrono::year_month_day> day =
        dayIn(entry, calendar.year, calendar.feb29);
    if (!day) {
      dayless.push_back(&entry);
      continue;
    }
    const int dayMonth = static_cast<int>(static_cast<unsigned>(day->month()));
    if (dayMonth != month) {
      if (month != 0) out.write("\n");
      month = dayMonth;
      out.write(line(std::string(monthName(month))));
    }
    out.write(line("  " + dayText(*day) + "  " + padded(entry.name, width) + "  " + ageText(entry)));
  }
  if (!any) out.write("  (none)\n");
  if (!dayless.empty()) {
    out.write(std::string(month != 0 ? "\n" : "") + "No day in the calendar\n");
    for (const CalendarEntry* entry : dayless)
      out.write(line("  " + entry->date + "  " + padded(entry->name, width) + "  " +
                     ageText(*entry)));
  }
  out.write("\n");
}

std::string whenText(chrono::year_month_day from, chrono::year_month_day day) {
  const auto days = (chrono::sys_days{day} - chrono::sys_days{from}).count();
  if (days == 0) return "today";
  if (days == 1) return "tomorrow";
  return "in " + std::to_string(days) + " days";
}

void writeUpcoming(const Calendar& calendar, Sink& out) {
  if (calendar.entries.empty()) return;
  const std::size_t width = nameWidth(calendar, [](const CalendarEntry&) { return true; });
  const chrono::year_month_day from = calendar.upcoming->from;
  const int days = calendar.upcoming->days;
  out.write(line(calendar.title));
  out.write(line((days == 1 ? std::string("The day") : "The " + std::to_string(days) + " days") +
                 " from " + std::string(weekdayName(chrono::weekday{chrono::sys_days{from}})) +
                 " " + dayMonthYear(from) + ": " + listTitles(calendar.lists)));
  out.write("\n");
  for (const CalendarEntry& entry : calendar.entries) {
    const chrono::year_month_day day = *entry.on;
    const std::string month(monthName(static_cast<int>(static_cast<unsigned>(day.month()))));
    out.write(line(padded(whenText(from, day), 12) + dayText(day) + " " + month.substr(0, 3) +
                   "  " + padded(entry.name, width) + "  " + ageText(entry)));
  }
}

}  // namespace

void writeText(const Calendar& calendar, Sink& out) {
  if (calendar.upcoming) {
    writeUpcoming(calendar, out);
    return;
  }
  out.write(line(calendar.title));
  out.write(line(std::to_string(calendar.year) + ": " + listTitles(calendar.lists)));
  out.write("\n");
  for (lists::ListKind kind : calendar.lists) writeList(calendar, kind, out);
}

}  // namespace corvandel::pafcal
