// The name an entry is shown by, composed from its people: the display name,
// or for a marriage both spouses' joined. A record with no name is named by its
// label ("(no name, RIN 12)"), a missing spouse is "Unknown", so that the same
// record reads the same in every format.
#pragma once

#include <string>
#include <string_view>

#include "pafcal/calendar_entry.h"

namespace corvandel::pafcal {

/// The words a composed name is made of.
struct NameWords {
  std::string_view join;     // between two spouses: " and "
  std::string_view unknown;  // a missing spouse: "Unknown"
  std::string_view noName;   // a nameless record, "%s" standing for its label: "(no name, %s)"
};

/// English, as CSV and JSON always write names.
inline constexpr NameWords kEnglishNameWords{" and ", "Unknown", "(no name, %s)"};

/// The person's display name, "(no name, LABEL)" when it has none, or
/// "Unknown" for a missing spouse.
[[nodiscard]] std::string shownName(const NamedPerson& person,
                                    const NameWords& words = kEnglishNameWords);

/// The entry's name: its individual's, or its spouses' joined.
[[nodiscard]] std::string entryName(const CalendarEntry& entry,
                                    const NameWords& words = kEnglishNameWords);

}  // namespace corvandel::pafcal
