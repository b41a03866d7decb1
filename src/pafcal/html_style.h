// The style sheet of the HTML calendar, written into the page: a readable
// grid on a wide screen, a list of each week's days on a narrow one, and in
// print one month to a landscape page of A4 or Letter.
#pragma once

#include <string>

namespace corvandel::pafcal {

/// The CSS, its print sizes from the page geometry of html_print_fit.h; with
/// deaths, the grey of the days of remembrance.
[[nodiscard]] std::string calendarStyle(bool deaths);

}  // namespace corvandel::pafcal
