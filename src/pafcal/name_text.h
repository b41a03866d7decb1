// Names as the calendar formats write them: UTF-8 from the database's CP437,
// with the surname in capitals over every letter the code page holds.
#pragma once

#include <string>
#include <string_view>

#include "paf/display_name.h"

namespace corvandel::pafcal {

/// A CP437 text as UTF-8: bytes 0 to 31 become blanks, every other byte its
/// character (127 the house, 255 a no-break space).
[[nodiscard]] std::string calendarText(std::string_view cp437);

/// calendarText with every letter raised by Unicode's simple upper-case
/// mapping: "Müller" gives "MÜLLER", "Lefèvre" "LEFÈVRE". A letter with no
/// single capital (the sharp s) stays as it is.
[[nodiscard]] std::string calendarCapitals(std::string_view cp437);

/// The simple upper-case mapping of a character CP437 can hold; any other
/// character as it is.
[[nodiscard]] char32_t simpleUpperCase(char32_t codePoint);

/// The display-name rules of the calendar formats.
extern const paf::NameRules kCalendarNames;

}  // namespace corvandel::pafcal
