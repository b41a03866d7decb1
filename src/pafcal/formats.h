// The formats a calendar is written in. Each writes the whole calendar to a
// sink, entry by entry.
#pragma once

#include "pafcal/calendar.h"
#include "pafcal/output_file.h"

namespace corvandel::pafcal {

/// For people and cron mail: under a heading, each list by month, one entry a
/// line; with --upcoming one line an entry in day order, and nothing at all
/// when nothing falls in the days.
void writeText(const Calendar& calendar, Sink& out);

/// RFC 4180 with CRLF: the header row, then an entry a row.
void writeCsv(const Calendar& calendar, Sink& out);

/// One object: title, year, lists, generated, and the entries.
void writeJson(const Calendar& calendar, Sink& out);

/// RFC 5545: one VCALENDAR, one all-day event for each individual or marriage
/// with a day in the calendar (once, even when it is in two chosen lists),
/// recurring yearly; with --upcoming or --milestones single days with the age.
/// Entries with no calendar day are left out, and so are days of --upcoming
/// past 9999, which no iCalendar date holds.
void writeIcs(const Calendar& calendar, Sink& out);

/// The wall calendar as one self-contained HTML page: a month a section (and
/// a landscape page in print), each day listing its entries with their ages.
/// Entries with no calendar day are left out.
void writeHtml(const Calendar& calendar, Sink& out);

/// The CSV header row's columns, and the JSON fields, in order.
inline constexpr const char* kEntryFields[] = {
    "list", "month", "day",         "year",        "date", "qualifier",    "rin", "mrin",
    "name", "spouse1_rin", "spouse2_rin", "age", "approximate", "on", "calendar_day"};

}  // namespace corvandel::pafcal
