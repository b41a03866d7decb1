// CSV as RFC 4180 has it: CRLF line ends, text fields in double quotes with
// the quotes inside doubled; numbers, true and false, and empty fields bare.
// A spreadsheet runs a field that begins with =, +, -, @, a tab or a CR as a
// formula, so such a text field is written behind an apostrophe, which the
// spreadsheet takes as "text follows" (unless the raw fields were asked for).
#include <charconv>
#include <string>

#include "pafcal/calendar_words.h"
#include "pafcal/formats.h"

namespace corvandel::pafcal {

namespace {

bool startsFormula(std::string_view text) {
  return !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

// The fields of a row are appended to it as they come, a comma before each
// but the first, so that a row of a long list costs no string of its own.
class Row {
 public:
  explicit Row(bool raw) : raw_(raw) {}

  void clear() { text_.clear(); }
  [[nodiscard]] const std::string& text() const { return text_; }
  void end() { text_ += "\r\n"; }

  void bare(std::string_view field) {
    comma();
    text_ += field;
  }
  void number(long value) {
    comma();
    char digits[24];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    text_.append(digits, end.ptr);
  }
  void quoted(std::string_view field) {
    comma();
    text_ += raw_ || !startsFormula(field) ? "\"" : "\"'";
    for (std::size_t at = 0;;) {
      const std::size_t quote = field.find('"', at);
      if (quote == std::string_view::npos) {
        text_ += field.substr(at);
        break;
      }
      text_ += field.substr(at, quote + 1 - at);
      text_ += '"';
      at = quote + 1;
    }
    text_ += '"';
  }
  void quotedOrEmpty(std::string_view field) {
    if (field.empty())
      comma();
    else
      quoted(field);
  }

 private:
  void comma() {
    if (!text_.empty()) text_ += ',';
  }

  bool raw_;
  std::string text_;
};

}  // namespace

void writeCsv(const Calendar& calendar, Sink& out) {
  Row row(calendar.csvRaw);
  for (const char* name : kEntryFields) row.bare(name);
  row.end();
  out.write(row.text());
  // A record id: a PAF number bare, a GEDCOM cross reference as text.
  const auto id = [&](bool present, const RecordRef& ref) {
    if (!present)
      row.bare("");
    else if (calendar.numericIds)
      row.bare(ref.id);
    else
      row.quotedOrEmpty(ref.id);
  };
  for (const CalendarEntry& e : calendar.entries) {
    const bool marriage = e.isMarriage();
    row.clear();
    row.quoted(listName(e.list));
    row.number(e.month);
    row.number(e.day);
    row.number(e.year);
    row.quoted(e.date);
    row.quotedOrEmpty(qualifierName(e.qualifier));
    id(!marriage, e.record);
    id(marriage, e.record);
    row.quoted(e.name);
    id(marriage, e.spouse1.ref);
    id(marriage, e.spouse2.ref);
    if (e.age)
      row.number(*e.age);
    else
      row.bare("");
    row.bare(e.approximate ? "true" : "false");
    if (e.on)
      row.quoted(isoDate(*e.on));
    else
      row.bare("");
    row.bare(e.calendarDay ? "true" : "false");
    row.end();
    out.write(row.text());
  }
}

}  // namespace corvandel::pafcal
