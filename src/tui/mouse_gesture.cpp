/*
 * Turns mouse reports into gestures by remembering at most one left press, and lets a screen ask
 * what an input was.
 */
#include "tui/mouse_gesture.h"

#include "tui/screen_model.h"

namespace corvandel::tui {

namespace {

bool onScreen(const MouseReport& report) {
  return report.row >= 1 && report.row <= ScreenModel::kRows && report.column >= 1 &&
         report.column <= ScreenModel::kColumns;
}

}  // namespace

// Both end columns count as inside; a key carries no gesture and so is never a click.
bool Input::isClickIn(int row, int firstColumn, int lastColumn) const {
  return mouse && mouse->kind == GestureKind::Click && mouse->row == row &&
         mouse->column >= firstColumn && mouse->column <= lastColumn;
}

bool Input::isClick() const { return mouse && mouse->kind == GestureKind::Click; }

bool Input::isWheel(GestureKind kind) const {
  return mouse && mouse->kind == kind;
}

std::optional<MouseGesture> GestureReader::read(const MouseReport& report) {
  // The press is taken out and cleared before the report is judged, so even a report off the
  // screen cancels it. Press at row 5, column 10, a wheel step, then release there gives the wheel
  // step alone.
  const std::optional<MouseReport> pressed = pressed_;
  pressed_.reset();
  if (!onScreen(report)) return std::nullopt;
  switch (report.action) {
    case MouseAction::LeftPress:
      pressed_ = report;
      return std::nullopt;
    case MouseAction::LeftRelease:
      if (pressed && pressed->row == report.row && pressed->column == report.column)
        return MouseGesture{GestureKind::Click, report.row, report.column};
      return std::nullopt;
    case MouseAction::WheelUp:
      return MouseGesture{GestureKind::WheelUp, report.row, report.column};
    case MouseAction::WheelDown:
      return MouseGesture{GestureKind::WheelDown, report.row, report.column};
    case MouseAction::OtherPress:
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace corvandel::tui
