// The headless console of the session tests, keeping what the user saw.
#pragma once

#include <vector>

#include "tui/headless_console.h"
#include "tui/screen_model.h"

namespace corvandel::testing {

/// The headless console, keeping a copy of the screen at every wait for a key
/// or a mouse report.
class RecordingConsole : public tui::HeadlessConsole {
 public:
  using HeadlessConsole::HeadlessConsole;
  tui::ConsoleInput waitInput() override {
    if (lastScreen() != nullptr) screensAtWaits.push_back(*lastScreen());
    return HeadlessConsole::waitInput();
  }
  std::vector<tui::ScreenModel> screensAtWaits;
};

}  // namespace corvandel::testing
