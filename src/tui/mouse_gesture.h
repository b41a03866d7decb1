// What the mouse means above the console, the same on every backend: a click is
// the left button pressed and released on one cell, and acts at the release; a
// step of the wheel acts at once. A drag (press and release on different
// cells), a lone release and the other buttons mean nothing.
#pragma once

#include <optional>

#include "tui/key_code.h"
#include "tui/mouse_report.h"

namespace corvandel::tui {

/// What a gesture does: a click, or a step of the wheel.
enum class GestureKind { Click, WheelUp, WheelDown };

/// A gesture at a cell of the 80x25 screen.
struct MouseGesture {
  GestureKind kind = GestureKind::Click;
  int row = 0;
  int column = 0;
  friend bool operator==(const MouseGesture&, const MouseGesture&) = default;
};

/// One input for a screen that gives the mouse a meaning: a key, or (key kNone)
/// a mouse gesture.
struct Input {
  KeyCode key = keys::kNone;
  std::optional<MouseGesture> mouse;

  /// Whether this is a click on `row` from firstColumn to lastColumn.
  [[nodiscard]] bool isClickIn(int row, int firstColumn, int lastColumn) const;
  /// Whether this is a click anywhere on the screen.
  [[nodiscard]] bool isClick() const;
  /// Whether this is a step of the wheel that way (WheelUp or WheelDown).
  [[nodiscard]] bool isWheel(GestureKind kind) const;
};

/// Reads gestures out of the mouse reports of a run, in order.
class GestureReader {
 public:
  /// The gesture this report completes, if any: a left release makes a click
  /// when the report just before it was a left press on the same cell; a wheel
  /// step is a gesture of its own. Any other report, or a key, between a press
  /// and its release makes no click. A report off the screen makes no gesture.
  [[nodiscard]] std::optional<MouseGesture> read(const MouseReport& report);
  /// A key came: a press before it makes no click.
  void keyCame() { pressed_.reset(); }

 private:
  std::optional<MouseReport> pressed_;
};

}  // namespace corvandel::tui
