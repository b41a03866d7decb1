// An entry as the HTML calendar shows it in a day cell: a symbol that tells a
// birthday from a wedding anniversary and a day of remembrance (in black and
// white too, with a colour
// besides), a star and bold type for a round number, the name and the age.
// The symbols are text characters that DejaVu Sans holds, none of them emoji.
#pragma once

#include <string>

#include "i18n/phrases.h"
#include "pafcal/calendar_entry.h"
#include "pafcal/html_print_fit.h"

namespace corvandel::pafcal {

/// The entry as a list item. spill marks an entry the printed cell leaves out
/// (it still shows on screen).
[[nodiscard]] std::string entryItem(const CalendarEntry& entry, bool spill,
                                    const i18n::Phrases& phrases);

/// The words the printed cell lays beside the entry's symbol.
[[nodiscard]] PrintedEntry printedEntry(const CalendarEntry& entry,
                                        const i18n::Phrases& phrases);

/// The list that says what each mark means; the cross of the days of
/// remembrance only with deaths.
[[nodiscard]] std::string legendList(bool deaths, const i18n::Phrases& phrases);

}  // namespace corvandel::pafcal
