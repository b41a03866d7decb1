// A date as the lists judge and the calendar formats write it, whatever it
// was read from: a PAF date's packed bytes or a GEDCOM date value.
#pragma once

#include <cstdint>
#include <string>

namespace corvandel::lists {

/// How sure the date's year is; Unknown when there is no year.
enum class Qualifier : std::uint8_t { Unknown, Exact, About, Before, After };

struct EventDate {
  int month = 0;        // 1 to 12 for a month; 0 when there is none (PAF: 13 to 31 status codes)
  int day = 0;          // 0 when there is none
  int year = 0;         // the (first) year; 0 when not known
  int countedYear = 0;  // the later year of a double year (1699/1700: 1700), else year
  Qualifier qualifier = Qualifier::Unknown;
  bool approximate = false;  // about, before or after, or a double year
  std::string text;          // the date as written, its outer blanks cut
};

}  // namespace corvandel::lists
