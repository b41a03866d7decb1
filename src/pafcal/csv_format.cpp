// CSV as RFC 4180 has it: CRLF line ends, text fields in double quotes with
// the quotes inside doubled; numbers, true and false, and empty fields bare.
// A spreadsheet runs a field that begins with =, +, -, @, a tab or a CR as a
// formula, so such a text field is written behind an apostrophe, which the
// spreadsheet takes as "text follows" (unless the raw fields were asked for).
#include <string>

#include "pafcal/calendar_words.h"
#include "pafcal/formats.h"

namespace corvandel::pafcal {

namespace {

bool startsFormula(std::string_view text) {
  return !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

std::string csvQuoted(std::string_view text, bool raw) {
  std::string field = raw || !startsFormula(text) ? "\"" : "\"'";
  for (char c : text) {
    field += c;
    if (c == '"') field += '"';
  }
  return field + "\"";
}

std::string numberOrEmpty(bool present, long value) {
  return present ? std::to_string(value) : "";
}

std::string_view boolean(bool value) { return value ? "true" : "false"; }

}  // namespace

void writeCsv(const Calendar& calendar, Sink& out) {
  std::string row;
  const auto field = [&row](std::string_view text) {
    if (!row.empty()) row += ',';
    row += text;
  };
  for (const char* name : kEntryFields) field(name);
  out.write(row + "\r\n");
  const bool raw = calendar.csvRaw;
  const auto text = [raw](std::string_view value) { return csvQuoted(value, raw); };
  const auto textOrEmpty = [&text](std::string_view value) {
    return value.empty() ? std::string() : text(value);
  };
  // A record id: a PAF number bare, a GEDCOM cross reference as text.
  const auto id = [&](bool present, const RecordRef& ref) {
    if (!present) return std::string();
    return calendar.numericIds ? ref.id : textOrEmpty(ref.id);
  };
  for (const CalendarEntry& e : calendar.entries) {
    const bool marriage = e.isMarriage();
    row.clear();
    field(text(listName(e.list)));
    field(std::to_string(e.month));
    field(std::to_string(e.day));
    field(std::to_string(e.year));
    field(text(e.date));
    field(textOrEmpty(qualifierName(e.qualifier)));
    field(id(!marriage, e.record));
    field(id(marriage, e.record));
    field(text(e.name));
    field(id(marriage, e.spouse1.ref));
    field(id(marriage, e.spouse2.ref));
    field(numberOrEmpty(e.age.has_value(), e.age.value_or(0)));
    field(boolean(e.approximate));
    field(e.on ? text(isoDate(*e.on)) : "");
    field(boolean(e.calendarDay));
    row += "\r\n";
    out.write(row);
  }
}

}  // namespace corvandel::pafcal
