#include "pafcal/html_month.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "pafcal/calendar_words.h"
#include "pafcal/html_entry.h"
#include "pafcal/html_print_fit.h"
#include "pafcal/html_text.h"

namespace corvandel::pafcal {

namespace chrono = std::chrono;

std::array<chrono::weekday, 7> weekColumns(chrono::weekday first) {
  std::array<chrono::weekday, 7> columns;
  for (unsigned i = 0; i < 7; ++i) columns[i] = first + chrono::days(i);
  return columns;
}

std::vector<MonthWeek> monthWeeks(chrono::year_month month, chrono::weekday start) {
  const chrono::sys_days first{month / 1};
  const chrono::sys_days last{month / chrono::last};
  // Days from the start of the first week to the first of the month.
  const unsigned lead = (chrono::weekday{first} - start).count();
  std::vector<MonthWeek> weeks;
  for (chrono::sys_days day = first - chrono::days(lead); day <= last; day += chrono::days(7)) {
    MonthWeek& week = weeks.emplace_back();
    for (unsigned i = 0; i < 7; ++i) {
      const chrono::sys_days d = day + chrono::days(i);
      if (d >= first && d <= last) week[i] = chrono::year_month_day{d};
    }
  }
  return weeks;
}

namespace {

const i18n::Language& languageOf(const MonthView& view) {
  static const i18n::Language english;
  return view.language ? *view.language : english;
}

int monthNumber(chrono::year_month month) {
  return static_cast<int>(static_cast<unsigned>(month.month()));
}

std::string monthId(chrono::year_month month) {
  char id[16];
  std::snprintf(id, sizeof id, "m%04d-%02d", static_cast<int>(month.year()), monthNumber(month));
  return id;
}

// A day of the grid with its entries, as listed and as printed.
struct DayCell {
  chrono::year_month_day day;
  const std::vector<const CalendarEntry*>* entries;
  std::vector<PrintedEntry> printed;
};

using WeekCells = std::array<std::optional<DayCell>, 7>;

int dayNumber(const DayCell& cell) {
  return static_cast<int>(static_cast<unsigned>(cell.day.day()));
}

// The month's weeks with each day's entries.
std::vector<WeekCells> monthCells(const MonthView& view) {
  static const std::vector<const CalendarEntry*> kNone;
  std::vector<WeekCells> cells;
  for (const MonthWeek& week : monthWeeks(view.month, view.weekStart)) {
    WeekCells& row = cells.emplace_back();
    for (std::size_t i = 0; i < 7; ++i) {
      if (!week[i]) continue;
      const auto found = view.entries->find(chrono::sys_days{*week[i]});
      DayCell cell{*week[i], found == view.entries->end() ? &kNone : &found->second, {}};
      for (const CalendarEntry* entry : *cell.entries)
        cell.printed.push_back(printedEntry(*entry, languageOf(view).phrases));
      row[i] = std::move(cell);
    }
  }
  return cells;
}

std::string cellHtml(const MonthView& view, const DayCell& cell, double rowMm) {
  const chrono::sys_days date{cell.day};
  const std::vector<const CalendarEntry*>& entries = *cell.entries;
  const i18n::Language& language = languageOf(view);
  const CellFit fit = fitDayCell(cell.printed, dayNumber(cell), rowMm, language.phrases);
  std::string classes;
  const auto mark = [&classes](std::string_view name) {
    if (!classes.empty()) classes += ' ';
    classes += name;
  };
  // The font step of the printed cell, when it is not the first.
  if (fit.fontStep > 0) mark(std::string(1, 'f').append(std::to_string(fit.fontStep)));
  if (entries.empty()) mark("none");
  if (date < view.first || date > view.last) mark("out");
  std::string html = classes.empty() ? std::string("<td") : "<td class=\"" + classes + "\"";
  html += "><span class=\"num\"><span class=\"wd\">" +
          htmlEscaped(language.dates.weekdayAbbreviation(chrono::weekday{date})) +
          " </span><time datetime=\"" +
          isoDate(cell.day) + "\">" + std::to_string(dayNumber(cell)) + "</time></span>";
  if (!entries.empty()) {
    html += "\n<ul>\n";
    for (std::size_t i = 0; i < entries.size(); ++i)
      html += entryItem(*entries[i], i >= fit.printed, language.phrases);
    if (fit.printed < entries.size())
      html += "<li class=\"more\">" +
              htmlEscaped(moreText(entries.size() - fit.printed, language.phrases)) + "</li>\n";
    html += "</ul>\n";
  }
  return html + "</td>\n";
}

std::string millimetres(double value) {
  char text[24];
  std::snprintf(text, sizeof text, "%.2fmm", value);
  return text;
}

// A week's row. One that is quiet (no entries) is left out of a narrow
// screen; one whose printed height is not an equal share carries it.
std::string rowHtml(const MonthView& view, const WeekCells& week, double rowMm, double shareMm) {
  bool quiet = true;
  std::string cells;
  for (const std::optional<DayCell>& cell : week) {
    if (!cell) {
      cells += "<td class=\"blank\"></td>\n";
      continue;
    }
    quiet = quiet && cell->entries->empty();
    cells += cellHtml(view, *cell, rowMm);
  }
  std::string row = quiet ? "<tr class=\"quiet\"" : "<tr";
  if (std::abs(rowMm - shareMm) >= 0.005) row += " style=\"--row: " + millimetres(rowMm) + "\"";
  return row + ">\n" + cells + "</tr>\n";
}

}  // namespace

void writeMonth(const MonthView& view, Sink& out) {
  const std::vector<WeekCells> weeks = monthCells(view);
  const std::string id = monthId(view.month);
  const i18n::Language& language = languageOf(view);
  const std::string name = language.dates.monthName(monthNumber(view.month));

  // The height each week's row needs in print to show every entry.
  std::vector<double> needs(weeks.size(), 0.0);
  bool any = false;
  for (std::size_t w = 0; w < weeks.size(); ++w)
    for (const std::optional<DayCell>& cell : weeks[w]) {
      if (!cell) continue;
      needs[w] = std::max(needs[w], fullPrintMm(cell->printed, dayNumber(*cell)));
      any = any || !cell->entries->empty();
    }
  const std::vector<double> heights = weekRowHeights(needs);
  const double share = printRowMm(static_cast<int>(weeks.size()));

  out.write("<section class=\"month w" + std::to_string(weeks.size()) + "\" id=\"" + id +
            "\" aria-labelledby=\"" + id + "-name\">\n<header>\n<h2 id=\"" + id + "-name\">" +
            htmlEscaped(language.dates.monthYear(view.month)) + "</h2>\n<p class=\"running\">" +
            htmlEscaped(view.title) + "</p>\n" + legendList(view.deaths, language.phrases) +
            "</header>\n");
  std::string head = "<table>\n<thead><tr>";
  for (chrono::weekday day : weekColumns(view.weekStart))
    head += "<th scope=\"col\"><abbr title=\"" + htmlEscaped(language.dates.weekdayName(day)) +
            "\">" + htmlEscaped(language.dates.weekdayAbbreviation(day)) + "</abbr></th>";
  out.write(head + "</tr></thead>\n<tbody>\n");
  for (std::size_t w = 0; w < weeks.size(); ++w)
    out.write(rowHtml(view, weeks[w], heights[w], share));
  out.write("</tbody>\n</table>\n");
  // TRANSLATORS: a month with no entries, its name standing alone ("March").
  if (!any)
    out.write("<p class=\"nothing\">" +
              htmlEscaped(language.phrases.tr("Nothing falls in {month}.", {{"month", name}})) +
              "</p>\n");
  out.write("</section>\n");
}

}  // namespace corvandel::pafcal
