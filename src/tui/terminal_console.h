// The console of a real run: an ncursesw terminal, the system print spooler and
// the local clock.
//
// The terminal mirrors the 80x25 screen model, centred, through the CP437 glyph
// table (ASCII stand-ins in a locale that is not UTF-8). Only changed cells are
// drawn, in one refresh, at most about 30 times a second, and always before a
// key wait. Key waits block in poll() and wake only for input, resizes and
// signals. SIGTERM, SIGHUP, SIGINT (Ctrl+C) and SIGQUIT (Ctrl+\) restore the
// terminal and end the process with status 128 + n; Ctrl+Z suspends with the
// terminal restored and redraws on resume.
//
// Where the terminal reports the mouse, its buttons and wheel come as mouse
// reports at the cells of the 80x25 screen; reporting is off again whenever the
// terminal is restored.
#pragma once

#include <array>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "tui/console.h"
#include "tui/screen_model.h"
#include "tui/spooler_printer.h"

namespace corvandel::tui {

/// The Console of a real run, as described above.
class TerminalConsole : public Console {
 public:
  /// The terminal on standard input and output, set up for the program, or
  /// nullptr with one line in whyNot when either is no terminal or the terminal
  /// type is unknown.
  [[nodiscard]] static std::unique_ptr<TerminalConsole> open(std::string& whyNot);

  /// Restores the terminal as it was found, in reverse order of set-up.
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  void present(const ScreenModel& screen) override;
  void presentNow(const ScreenModel& screen) override;
  [[nodiscard]] KeyCode pollKey() override;
  [[nodiscard]] ConsoleInput waitInput() override;

  [[nodiscard]] std::optional<Fault> printLine(std::span<const std::uint8_t> line) override;
  [[nodiscard]] std::optional<Fault> endPrintJob() override;
  void dropPrintJob() override;

  [[nodiscard]] std::string systemDate() override;

 private:
  struct Curses;  // the ncurses screen and the saved signal dispositions

  explicit TerminalConsole(std::unique_ptr<Curses> curses);

  enum class Wake { Input, Signal, Timeout, HangUp };

  /// Acts on a recorded signal: ends the process, suspends, or redraws.
  void handleSignals();
  /// Restores the terminal and ends the process with status 128 + signal.
  [[noreturn]] void endProcess(int signal);
  /// Reads every key and mouse report that is there without waiting into
  /// pending_.
  void readAvailableKeys();
  void keep(KeyCode key);
  /// Keeps the mouse reports that ncurses has just announced, in the order they
  /// came, those the program reads.
  void keepMouseReports();
  /// Blocks until input or a signal arrives (or a long safety timeout).
  [[nodiscard]] Wake waitForInput();
  /// Waits once and reads the keys that came; ends the process on a hang-up.
  void waitForEvent();
  /// Whether the terminal holds 80x25; if not, shows the notice once.
  bool sizeFits();
  /// Waits, keeping keys, until the terminal holds 80x25.
  void waitUntilLargeEnough();
  /// Mirrors the model on the terminal in one refresh.
  void draw(const ScreenModel& screen);
  /// Draws unless the terminal already shows this very state of the model.
  void drawIfChanged(const ScreenModel& screen);

  std::unique_ptr<Curses> curses_;
  SpoolerPrinter printer_;
  const ScreenModel* model_ = nullptr;
  std::array<std::array<Cell, ScreenModel::kColumns>, ScreenModel::kRows> drawn_{};
  bool redrawAll_ = true;
  bool noticeShown_ = false;
  std::optional<bool> cursorShown_;
  std::uint64_t beepsSounded_ = 0;
  std::chrono::steady_clock::time_point lastRefresh_{};
  const ScreenModel* drawnModel_ = nullptr;
  std::uint64_t drawnVersion_ = 0;
  std::deque<ConsoleInput> pending_;
  int emptyWakeUps_ = 0;
};

}  // namespace corvandel::tui
