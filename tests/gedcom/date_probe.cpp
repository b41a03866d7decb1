// Reads GEDCOM date values, one a line on standard input, and prints what each
// says, one line each, tab-separated:
//   date  MONTH DAY YEAR COUNTED_YEAR QUALIFIER APPROXIMATE
//   none  PROBLEM (empty when the value is quietly no date)
// so that a suite can check many values against an outside oracle in one run.
#include <iostream>
#include <string>

#include "gedcom/date_reading.h"

namespace {

const char* qualifierWord(corvandel::lists::Qualifier qualifier) {
  using corvandel::lists::Qualifier;
  switch (qualifier) {
    case Qualifier::Unknown: return "unknown";
    case Qualifier::Exact: return "exact";
    case Qualifier::About: return "about";
    case Qualifier::Before: return "before";
    case Qualifier::After: return "after";
  }
  return "?";
}

}  // namespace

int main() {
  std::ios::sync_with_stdio(false);
  std::string line;
  while (std::getline(std::cin, line)) {
    const corvandel::gedcom::DateReading reading = corvandel::gedcom::readGedcomDate(line);
    if (reading.isDate) {
      const corvandel::lists::EventDate& d = reading.date;
      std::cout << "date\t" << d.month << '\t' << d.day << '\t' << d.year << '\t' << d.countedYear
                << '\t' << qualifierWord(d.qualifier) << '\t' << (d.approximate ? "true" : "false")
                << '\n';
    } else {
      std::cout << "none\t" << (reading.problem ? reading.problem->english() : "") << '\n';
    }
  }
  return std::cout.good() ? 0 : 1;
}
