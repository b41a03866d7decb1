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

// Widens a column to the text's width, within limit. The columns of a list are
// measured in one pass over its entries, since a long list makes each entry
// anew every time it is read.
void widen(std::size_t& width, std::string_view text, std::size_t limit = 1000) {
  width = std::max(width, std::min(characters(text), limit));
}

void writeList(const Calendar& calendar, lists::ListKind kind, Sink& out) {
  const i18n::Phrases& phrases = calendar.language.phrases;
  const i18n::DateWords& dates = calendar.language.dates;
  std::size_t width = 0;
  // A language's days differ in width ("Mo., 3.", "Mi., 12."); English's do not.
  std::size_t dayWidth = 0;
  for (const CalendarEntry& entry : calendar.entries) {
    if (entry.list != kind) continue;
    widen(width, entryNameIn(entry, phrases), kWidestNameColumn);
    if (const auto day = dayIn(entry, calendar.year, calendar.feb29))
      widen(dayWidth, dates.weekdayDay(*day));
  }
  out.write(line(phrases.tr(listTitle(kind))) + "\n");
  int month = 0;
  bool any = false;
  std::vector<CalendarEntry> dayless;
  for (const CalendarEntry& entry : calendar.entries) {
    if (entry.list != kind) continue;
    any = true;
    const std::optional<chrono::year_month_day> day =
        dayIn(entry, calendar.year, calendar.feb29);
    if (!day) {
      dayless.push_back(entry);
      continue;
    }
    const int dayMonth = static_cast<int>(static_cast<unsigned>(day->month()));
    if (dayMonth != month) {
      if (month != 0) out.write("\n");
      month = dayMonth;
      out.write(line(dates.monthName(month)));
    }
    out.write(line("  " + padded(dates.weekdayDay(*day), dayWidth) + "  " +
                   padded(entryNameIn(entry, phrases), width) + "  " + ageText(entry, phrases)));
  }
  // TRANSLATORS: a list without entries.
  if (!any) out.write("  " + phrases.tr("(none)") + "\n");
  if (!dayless.empty()) {
    out.write(std::string(month != 0 ? "\n" : "") + phrases.tr("No day in the calendar") + "\n");
    for (const CalendarEntry& entry : dayless)
      out.write(line("  " + entry.date + "  " + padded(entryNameIn(entry, phrases), width) +
                     "  " + ageText(entry, phrases)));
  }
  out.write("\n");
}

std::string whenText(chrono::year_month_day from, chrono::year_month_day day,
                     const i18n::Phrases& phrases) {
  const auto days = (chrono::sys_days{day} - chrono::sys_days{from}).count();
  if (days == 0) return phrases.tr("today");
  if (days == 1) return phrases.tr("tomorrow");
  return phrases.trn("in {n} day", "in {n} days", days);
}

void writeUpcoming(const Calendar& calendar, Sink& out) {
  if (calendar.entries.empty()) return;
  const i18n::Phrases& phrases = calendar.language.phrases;
  const i18n::DateWords& dates = calendar.language.dates;
  const chrono::year_month_day from = calendar.upcoming->from;
  std::size_t width = 0;
  std::size_t whenWidth = 0;
  std::size_t dayWidth = 0;
  for (const CalendarEntry& entry : calendar.entries) {
    widen(width, entryNameIn(entry, phrases), kWidestNameColumn);
    widen(whenWidth, whenText(from, *entry.on, phrases));
    widen(dayWidth, dates.weekdayDayMonth(*entry.on));
  }
  // The day words in a column of at least 12, a blank after the widest.
  whenWidth = std::max<std::size_t>(12, 1 + whenWidth);
  const int days = calendar.upcoming->days;
  const i18n::Args args = {{"date", dates.weekdayDayMonthYear(from)},
                           {"lists", listTitles(calendar.lists, phrases)}};
  out.write(line(calendar.title));
  out.write(line(days == 1 ? phrases.tr("The day from {date}: {lists}", args)
                           : phrases.trn("The {n} day from {date}: {lists}",
                                         "The {n} days from {date}: {lists}", days, args)));
  out.write("\n");
  for (const CalendarEntry& entry : calendar.entries) {
    const chrono::year_month_day day = *entry.on;
    out.write(line(padded(whenText(from, day, phrases), whenWidth) +
                   padded(dates.weekdayDayMonth(day), dayWidth) + "  " +
                   padded(entryNameIn(entry, phrases), width) + "  " + ageText(entry, phrases)));
  }
}

}  // namespace

void writeText(const Calendar& calendar, Sink& out) {
  if (calendar.upcoming) {
    writeUpcoming(calendar, out);
    return;
  }
  const i18n::Phrases& phrases = calendar.language.phrases;
  out.write(line(calendar.title));
  // TRANSLATORS: the heading under the title: "2027: All birthdays; All marriages".
  out.write(line(phrases.tr("{year}: {lists}", {{"year", calendar.year},
                                               {"lists", listTitles(calendar.lists, phrases)}})));
  out.write("\n");
  for (lists::ListKind kind : calendar.lists) writeList(calendar, kind, out);
}

}  // namespace corvandel::pafcal
