// Mouse reports as a console delivers them: a button pressed or released, or a
// step of the wheel, at a cell of the 80x25 screen. What they mean is decided
// above the console (see mouse_gesture.h).
#pragma once

#include <optional>

#include "tui/key_code.h"

namespace corvandel::tui {

/// What a mouse report tells.
enum class MouseAction {
  LeftPress,
  LeftRelease,
  OtherPress,  // the middle or right button
  WheelUp,
  WheelDown,
};

/// One mouse report at a cell of the 80x25 screen: row 1 to 25, column 1 to 80.
/// A report beside a screen centred in a larger terminal has its row or column
/// outside those ranges; one made while the terminal is too small has row and
/// column 0.
struct MouseReport {
  MouseAction action = MouseAction::LeftPress;
  int row = 0;
  int column = 0;
  friend bool operator==(const MouseReport&, const MouseReport&) = default;
};

/// One input of a console wait: a key, or (key kNone) a mouse report.
struct ConsoleInput {
  KeyCode key = keys::kNone;
  std::optional<MouseReport> mouse;
  friend bool operator==(const ConsoleInput&, const ConsoleInput&) = default;
};

}  // namespace corvandel::tui
