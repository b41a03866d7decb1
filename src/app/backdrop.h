// The picture behind every menu: a field of shade blocks with the program's
// title and the PAF trademark notice.
#pragma once

#include "tui/screen_model.h"

namespace corvandel::app {

/// Paints the whole screen: rows 1 to 23 of shade blocks (code 178) in 7 on 0,
/// rows 24 and 25 blank, the title lines at rows 6 to 8 and the trademark lines
/// at rows 20 to 22 in 14 on 0. Leaves 7 on 0 in force.
void drawBackdrop(tui::ScreenModel& screen);

}  // namespace corvandel::app
