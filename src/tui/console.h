// The seam between the program and the machine it runs on.
//
// Everything above this interface (the screen model, menus, flow, lists and
// writers) is the same on both backends: the ncurses terminal with the system
// print spooler and the real clock, and the headless console of the tests with
// scripted keys and mouse reports, a recording printer and a fixed date.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "tui/fault.h"
#include "tui/key_code.h"
#include "tui/mouse_report.h"

namespace corvandel::tui {

class ScreenModel;

/// What the program needs of the machine: the terminal or the headless console.
class Console {
 public:
  virtual ~Console() = default;

  /// Shows the model. Called wherever the screen should become visible without a
  /// key wait; the terminal mirrors the changed cells at most about 30 times a
  /// second. The model must outlive the console's use of it: a key wait and a
  /// resize draw the model last presented.
  virtual void present(const ScreenModel& screen) = 0;
  /// Like present, but the terminal mirrors the model at once: for the last
  /// screen before the program ends, which no later refresh would show.
  virtual void presentNow(const ScreenModel& screen) { present(screen); }
  /// The next key without waiting, kNone when none is there. Mouse reports
  /// waiting before it are passed over.
  [[nodiscard]] virtual KeyCode pollKey() = 0;
  /// Draws the model last presented, then blocks until a key or a mouse report
  /// arrives. Input that came before the call is returned at once, in order.
  /// Uses no CPU while it waits.
  [[nodiscard]] virtual ConsoleInput waitInput() = 0;
  /// Like waitInput, for a caller that gives the mouse no meaning: mouse reports
  /// are passed over until a key comes.
  [[nodiscard]] KeyCode waitKey();

  /// Sends one whole printer line, the bytes exactly as the printer rules give
  /// them. A fault leaves nothing of the line sent.
  [[nodiscard]] virtual std::optional<Fault> printLine(std::span<const std::uint8_t> line) = 0;
  /// Ends the printout: the spooler backend hands the gathered job to `lp`.
  /// On a fault the job is kept, so that a retry hands all of it over again.
  [[nodiscard]] virtual std::optional<Fault> endPrintJob() = 0;
  /// Forgets the gathered job: the user gave up during a printer list.
  virtual void dropPrintJob() = 0;

  /// Today's date as "MM-DD-YYYY" in local civil time.
  [[nodiscard]] virtual std::string systemDate() = 0;
};

}  // namespace corvandel::tui
