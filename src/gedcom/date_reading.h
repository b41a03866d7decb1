// What a GEDCOM DATE value says for the lists: the day of its first (or only)
// date, on the Gregorian calendar whatever calendar it was written in, with
// the qualifier its keyword gives; or no date, with a reason when the value
// tried to be a date and could not be one.
//
// Values that are no date without a warning: an empty value, a phrase alone
// ("(about Christmas)"), a value whose first word is an ordinance status
// (SUBMITTED, COMPLETED 1980, STILLBORN, CHILD, DNS/CAN, SEE NOTES...), and any
// value without a digit that names no calendar escape ("<unknown>",
// "Deceased", "UNKNOWN", "Y"): with no digit it has no day, so no list loses
// an entry by it. Every other value that is no date gives a problem.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "i18n/message.h"
#include "lists/event_date.h"

namespace corvandel::gedcom {

/// What a GEDCOM date value says, for the lists.
struct DateReading {
  /// text: the value as written, its outer blanks cut; month, day and year on
  /// the Gregorian calendar (all 0 when the value is no date).
  lists::EventDate date;
  bool isDate = false;  // false: no date (in no list)
  /// Why the value is no date, when that deserves a warning ("day 32 out of
  /// range", "unknown calendar @#DROMAN@"); never set for a date.
  std::optional<i18n::Message> problem;
};

/// Reads one DATE value (UTF-8, CONC lines already joined), in any case and
/// with blanks and tabs as found. A date without a day, a month or a year is
/// still a date, with 0 for what it lacks; a day past its month's end in the
/// Gregorian calendar (31 APR) is kept as written. A date in another calendar
/// needs day, month and year, and becomes its Gregorian day.
[[nodiscard]] DateReading readGedcomDate(std::string_view value);

}  // namespace corvandel::gedcom
