// Scripts of keys and mouse reports for the headless console, written as sums:
//   keystrokes({'3', '3'}) + typing("LIST.TXT") + click(13, 21) + wheelDown(2, 2)
#pragma once

#include <string_view>
#include <vector>

#include "tui/headless_console.h"
#include "tui/key_code.h"
#include "tui/mouse_report.h"

namespace corvandel::testing {

/// Keys and mouse reports in the order a console delivers them.
struct InputScript {
  std::vector<tui::ConsoleInput> inputs;

  friend InputScript operator+(InputScript first, const InputScript& second) {
    first.inputs.insert(first.inputs.end(), second.inputs.begin(), second.inputs.end());
    return first;
  }
};

inline InputScript keystrokes(const std::vector<tui::KeyCode>& codes) {
  InputScript script;
  for (tui::KeyCode code : codes) script.inputs.push_back({code, std::nullopt});
  return script;
}

/// The characters of text as keys.
inline InputScript typing(std::string_view characters) {
  InputScript script;
  for (char c : characters)
    script.inputs.push_back(
        {static_cast<tui::KeyCode>(static_cast<std::uint8_t>(c)), std::nullopt});
  return script;
}

inline InputScript report(tui::MouseAction action, int row, int column) {
  return {{{tui::keys::kNone, tui::MouseReport{action, row, column}}}};
}
inline InputScript press(int row, int column) {
  return report(tui::MouseAction::LeftPress, row, column);
}
inline InputScript release(int row, int column) {
  return report(tui::MouseAction::LeftRelease, row, column);
}
/// The left button pressed and released on one cell.
inline InputScript click(int row, int column) { return press(row, column) + release(row, column); }
/// A right click as the terminal reports it: the press alone.
inline InputScript rightClick(int row, int column) {
  return report(tui::MouseAction::OtherPress, row, column);
}
inline InputScript wheelUp(int row, int column) {
  return report(tui::MouseAction::WheelUp, row, column);
}
inline InputScript wheelDown(int row, int column) {
  return report(tui::MouseAction::WheelDown, row, column);
}

/// Queues the script on the console, in order.
inline void push(tui::HeadlessConsole& console, const InputScript& script) {
  for (const tui::ConsoleInput& input : script.inputs) {
    if (input.mouse)
      console.pushMouse({*input.mouse});
    else
      console.pushKeys({input.key});
  }
}

}  // namespace corvandel::testing
