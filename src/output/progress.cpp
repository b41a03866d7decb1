/*
 * Draws the progress display on the bottom rows of the screen. beginProgress sets the colours and
 * writes the scale; showProgress sets no colours itself and so must come after it.
 * PassProgressRows joins the two for a longer pass and uses the screen's version to tell whether
 * anything else has drawn since its last update.
 */
#include "output/progress.h"

#include <cassert>
#include <cstdint>
#include <string>

namespace corvandel::output {

namespace {

constexpr char kBarCell = '\xDF';  // CP437 upper half block

// The colours and positions here are constants inside the screen's range.
void setColours(tui::ScreenModel& screen, int foreground, int background) {
  [[maybe_unused]] const auto fault = screen.setColours(foreground, background);
  assert(!fault && "fixed colours are in range");
}

void locate(tui::ScreenModel& screen, int row, int column) {
  [[maybe_unused]] const auto fault = screen.locate(row, column);
  assert(!fault && "fixed position is on the screen");
}

}  // namespace

void beginProgress(tui::ScreenModel& screen) {
  setColours(screen, 2, 1);
  locate(screen, 24, 1);
  screen.writeText(kProgressScale);
}

void showProgress(tui::Pc& pc, std::int32_t n, std::int32_t total) {
  assert(total > 0 && "a progress total is at least 1");
  tui::ScreenModel& screen = pc.screen();
  // Integer parts of the exact quotients; 64-bit so that 100 x n never overflows.
  const auto percentage = static_cast<long>(std::int64_t{100} * n / total);
  // Taken from n, not from the rounded percentage: 1 of 3 gives 33 percent and 16 cells. Under 2
  // percent the bar is empty.
  const auto barLength = static_cast<std::size_t>(std::int64_t{50} * n / total);
  locate(screen, 25, 1);
  screen.formatCount(percentage);
  // Cells to the right of the bar are not blanked, so n must not fall during a pass or old cells
  // stay visible.
  if (barLength > 0) screen.writeText(std::string(barLength, kBarCell));
  pc.present();
}

void clearProgressRows(tui::ScreenModel& screen) {
  setColours(screen, 7, 0);
  const std::string blanks(80, ' ');
  locate(screen, 24, 1);
  screen.writeText(blanks);
  locate(screen, 25, 1);
  screen.writeText(blanks);
}

void showSortingNotice(tui::Pc& pc) {
  tui::ScreenModel& screen = pc.screen();
  locate(screen, 25, 35);
  setColours(screen, 31, 0);
  screen.writeText("Sorting");
  pc.present();
}

PassProgressRows::PassProgressRows(tui::Pc& pc) : pc_(pc) { begin(); }

void PassProgressRows::show(std::int32_t n, std::int32_t total) {
  // Compared before drawing and stored again afterwards, so the display's own writing does not
  // count as a change.
  if (pc_.screen().version() != drawn_) begin();
  showProgress(pc_, n, total);
  drawn_ = pc_.screen().version();
}

void PassProgressRows::begin() {
  beginProgress(pc_.screen());
  drawn_ = pc_.screen().version();
}

}  // namespace corvandel::output
