// The HTML format: the wall calendar in one file that needs nothing else (its
// style inline, no script, nothing fetched). A heading with the title and the
// year, the legend, then a section a month: the twelve months of the year, or
// with --upcoming the months its days touch.
#include <algorithm>
#include <deque>
#include <set>
#include <tuple>

#include "pafcal/calendar_words.h"
#include "pafcal/formats.h"
#include "pafcal/html_entry.h"
#include "pafcal/html_month.h"
#include "pafcal/html_style.h"
#include "pafcal/html_text.h"

namespace corvandel::pafcal {

namespace {

namespace chrono = std::chrono;

// The days the calendar covers: the year, or the days of --upcoming.
struct Span {
  chrono::sys_days first;
  chrono::sys_days last;
};

Span spanOf(const Calendar& calendar) {
  if (!calendar.upcoming) {
    const chrono::year year(calendar.year);
    return {chrono::sys_days{year / chrono::January / 1},
            chrono::sys_days{year / chrono::December / 31}};
  }
  const chrono::sys_days first{calendar.upcoming->from};
  return {first, first + chrono::days(calendar.upcoming->days - 1)};
}

// Each entry on its day: its occurrence in the year, or with --upcoming the
// day it falls on. A record in two chosen lists (all and living) shows once.
// Entries with no day in the calendar, and births and weddings after the
// year, have no occurrence and are left out.
// The entries shown are kept in shownEntries, which the days point into.
DayEntries entriesByDay(const Calendar& calendar, std::deque<CalendarEntry>& shownEntries) {
  DayEntries days;
  std::set<std::tuple<EventKind, std::string, chrono::sys_days>> shown;
  for (const CalendarEntry& entry : calendar.entries) {
    const std::optional<chrono::year_month_day> day =
        calendar.upcoming ? entry.on : occurrenceIn(entry, calendar.year, calendar.feb29);
    if (!day) continue;
    const chrono::sys_days date{*day};
    if (shown.emplace(entry.kind, entry.uidKey, date).second)
      days[date].push_back(&shownEntries.emplace_back(entry));
  }
  return days;
}

// The year, or the days of --upcoming.
std::string whenText(const Calendar& calendar, const Span& span) {
  if (!calendar.upcoming) return std::to_string(calendar.year);
  const i18n::DateWords& dates = calendar.language.dates;
  if (span.first == span.last) return dates.dayMonthYear(chrono::year_month_day{span.first});
  // TRANSLATORS: the days a calendar of --upcoming covers.
  return calendar.language.phrases.tr(
      "{first} \u2013 {last}", {{"first", dates.dayMonthYear(chrono::year_month_day{span.first})},
                                {"last", dates.dayMonthYear(chrono::year_month_day{span.last})}});
}

std::string listsText(const Calendar& calendar) {
  const i18n::Phrases& phrases = calendar.language.phrases;
  const std::string text = listTitles(calendar.lists, phrases);
  return calendar.milestones ? phrases.tr("{lists}; round numbers only", {{"lists", text}}) : text;
}

}  // namespace

void writeHtml(const Calendar& calendar, Sink& out) {
  const Span span = spanOf(calendar);
  const bool deaths = std::find(calendar.lists.begin(), calendar.lists.end(),
                                lists::ListKind::AllDeaths) != calendar.lists.end();
  const std::string title = htmlEscaped(calendar.title);
  const std::string when = htmlEscaped(whenText(calendar, span));
  out.write("<!DOCTYPE html>\n<html lang=\"" + htmlEscaped(calendar.language.tag) +
            "\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
            "<title>" + title + " " + when + "</title>\n<style>\n" + calendarStyle(deaths) +
            "</style>\n</head>\n<body>\n");
  out.write("<header class=\"cover\">\n<h1>" + title + " <span class=\"when\">" + when +
            "</span></h1>\n<p class=\"lists\">" + htmlEscaped(listsText(calendar)) + "</p>\n" +
            legendList(deaths, calendar.language.phrases) + "</header>\n<main>\n");

  std::deque<CalendarEntry> shownEntries;
  const DayEntries days = entriesByDay(calendar, shownEntries);
  MonthView view;
  view.weekStart = calendar.weekStart;
  view.language = &calendar.language;
  view.title = calendar.title;
  view.first = span.first;
  view.last = span.last;
  view.entries = &days;
  view.deaths = deaths;
  const chrono::year_month_day first{span.first};
  const chrono::year_month_day last{span.last};
  for (chrono::year_month month = first.year() / first.month();
       month <= last.year() / last.month(); month += chrono::months(1)) {
    view.month = month;
    writeMonth(view, out);
  }
  out.write("</main>\n</body>\n</html>\n");
}

}  // namespace corvandel::pafcal
