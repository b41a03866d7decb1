// Golden screens: a screen model kept as a readable text file in tests/golden/.
//
//   # the comment line
//   cursor ROW COL hidden|shown
//   legend . 07  # 1F  ! 4E        (one-character key, then the attribute byte in hex)
//   text
//   01|...80 glyphs in UTF-8, trailing blanks kept between the bars...|
//   ... 25 rows
//   attr
//   01|...one legend key per cell...|
//   ... 25 rows
//
// Code 0 shows as U+2400 and code 255 as U+237D in a golden text, so that both
// differ from a blank; every other code shows as its CP437 glyph.
//
// Tests whose name holds "Golden" carry the CTest label `golden`;
// `UPDATE_GOLDEN=1 ctest -L golden` rewrites their files.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tui/screen_model.h"

namespace corvandel::testing {

/// Compares screen with tests/golden/NAME.screen. On a mismatch the differing
/// rows are in the message and NAME.actual is written under the build tree's
/// golden-actual/. With UPDATE_GOLDEN=1 in the environment the golden file is
/// rewritten (with comment as its first line) instead, and the check passes.
::testing::AssertionResult matchesGolden(const tui::ScreenModel& screen, const std::string& name,
                                         const std::string& comment);

/// The whole screen as 25 lines of UTF-8 glyphs, each ending in a line feed,
/// trailing blanks kept.
std::string screenText(const tui::ScreenModel& screen);

/// One row (1 to 25) as 80 UTF-8 glyphs, trailing blanks kept.
std::string rowText(const tui::ScreenModel& screen, int row);

/// The golden file text for screen (what matchesGolden compares and writes).
std::string goldenText(const tui::ScreenModel& screen, const std::string& comment);

}  // namespace corvandel::testing
