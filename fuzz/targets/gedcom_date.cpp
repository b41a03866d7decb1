// readGedcomDate on any bytes. Every value has a reading: a date within the
// Gregorian ranges, whose year decides its qualifier, or no date with nothing
// but its text; the text is the value with its outer blanks cut.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "gedcom/date_reading.h"

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

void check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using corvandel::lists::Qualifier;
  const std::string_view value(reinterpret_cast<const char*>(data), size);
  const corvandel::gedcom::DateReading reading = corvandel::gedcom::readGedcomDate(value);
  const corvandel::lists::EventDate& date = reading.date;

  const std::string_view text = date.text;
  check(value.find(text) != std::string_view::npos);
  check(text.empty() || (!isBlank(text.front()) && !isBlank(text.back())));

  if (!reading.isDate) {
    check(date.month == 0 && date.day == 0 && date.year == 0 && date.countedYear == 0);
    check(date.qualifier == Qualifier::Unknown && !date.approximate);
    return 0;
  }
  check(!reading.problem);
  check(date.month >= 0 && date.month <= 12 && date.day >= 0 && date.day <= 31);
  check(date.year >= 0 && date.year <= 9999);
  check(date.countedYear == date.year || (date.year != 0 && date.countedYear == date.year + 1));
  check((date.year == 0) == (date.qualifier == Qualifier::Unknown));
  if (date.qualifier == Qualifier::About || date.qualifier == Qualifier::Before ||
      date.qualifier == Qualifier::After || date.countedYear != date.year)
    check(date.approximate);
  return 0;
}
