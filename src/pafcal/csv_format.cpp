// CSV as RFC 4180 has it: CRLF line ends, text fields in double quotes with
// the quotes inside doubled; numbers, true and false, and empty fields bare.
#include <string>

#include "pafcal/calendar_words.h"
#include "pafcal/formats.h"

namespace corvandel::pafcal {

namespace {

std::string csvQuoted(std::string_view text) {
  std::string field = "\"";
  for (char c : text) {
    field += c;
    if (c == '"') field += '"';
  }
  return field + "\"";
}

std::string textOrEmpty(std::string_view text) { return text.empty() ? "" : csvQuoted(text); }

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
  for (const CalendarEntry& e : calendar.entries) {
    const bool birthday = e.isBirthday();
    row.clear();
    field(csvQuoted(listName(e.list)));
    field(std::to_string(e.month));
    field(std::to_string(e.day));
    field(std::to_string(e.year));
    field(csvQuoted(e.date));
    field(textOrEmpty(qualifierName(e.qualifier)));
    field(numberOrEmpty(birthday, e.rin));
    field(numberOrEmpty(!birthday, e.mrin));
    field(csvQuoted(e.name));
    field(numberOrEmpty(!birthday, e.spouse1Rin));
    field(numberOrEmpty(!birthday, e.spouse2Rin));
    field(numberOrEmpty(e.age.has_value(), e.age.value_or(0)));
    field(boolean(e.approximate));
    field(e.on ? csvQuoted(isoDate(*e.on)) : "");
    field(boolean(e.calendarDay));
    row += "\r\n";
    out.write(row);
  }
}

}  // namespace corvandel::pafcal
