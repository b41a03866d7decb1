// The name an entry is shown by, composed from its people: the display name,
// or for a marriage both spouses' joined. A record with no name is named by its
// label ("(no name, RIN 12)"), a missing spouse is "Unknown", so that the same
// record reads the same in every format.
#pragma once

#include <string>

#include "pafcal/calendar_entry.h"

namespace corvandel::pafcal {

/// The person's display name, "(no name, LABEL)" when it has none, or
/// "Unknown" for a missing spouse; in English, as CSV and JSON always write
/// names.
[[nodiscard]] std::string shownName(const NamedPerson& person);

/// The entry's name: its individual's, or its spouses' joined by " and ".
[[nodiscard]] std::string entryName(const CalendarEntry& entry);

}  // namespace corvandel::pafcal
