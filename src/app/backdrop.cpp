#include "app/backdrop.h"

#include <string>
#include <string_view>

namespace corvandel::app {

namespace {
constexpr char kShadeBlock = static_cast<char>(178);
constexpr std::string_view kTitle = " * Corvandel * ";
}  // namespace

// The colours and positions are constants inside the screen, so the console
// operations here cannot fault.
void drawBackdrop(tui::ScreenModel& screen) {
  static_cast<void>(screen.setColours(7, 0));
  static_cast<void>(screen.locate(1, 1));
  // The line end after row 24 scrolls rows 1 to 24 up by one, so row 24 ends
  // blank and rows 1 to 23 hold the pattern.
  const std::string pattern(tui::ScreenModel::kColumns, kShadeBlock);
  for (int row = 1; row <= 24; ++row) {
    screen.writeText(pattern);
    screen.endLine();
  }
  static_cast<void>(screen.locate(25, 1));
  screen.writeText(std::string(tui::ScreenModel::kColumns, ' '));

  static_cast<void>(screen.setColours(14));
  static_cast<void>(screen.locate(6, 40 - static_cast<int>(kTitle.size()) / 2));
  screen.writeText(kTitle);
  screen.endLine();
  static_cast<void>(screen.locate(7, 31));
  screen.writeText(" *     for     * ");
  screen.endLine();
  static_cast<void>(screen.locate(8, 25));
  screen.writeText(" Personal Ancestral File (tm) ");
  screen.endLine();

  static_cast<void>(screen.locate(20, 12));
  screen.writeText("Personal Ancestral File and PAF are registered trademarks");
  static_cast<void>(screen.locate(21, 21));
  screen.writeText("of the Corporation of the President of");
  static_cast<void>(screen.locate(22, 16));
  screen.writeText("The Church of Jesus Christ of Latter-Day Saints");
  static_cast<void>(screen.setColours(7, 0));
}

}  // namespace corvandel::app
