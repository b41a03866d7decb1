// The PC as the program sees it: the screen model with its output rules, the
// keyboard and the mouse, the printer's line rules, the file channels and the
// clock, over one Console backend. One instance lives for the whole run and is
// passed down.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tui/console.h"
#include "tui/dos_file_system.h"
#include "tui/fault.h"
#include "tui/file_channels.h"
#include "tui/key_code.h"
#include "tui/line_rules.h"
#include "tui/mouse_gesture.h"
#include "tui/screen_model.h"

namespace corvandel::tui {

/// The machine the program runs on, over one Console and one DosFileSystem.
class Pc {
 public:
  /// A blank screen, no open files, the printer at the start of a line.
  Pc(Console& console, const DosFileSystem& fileSystem);

  /// The parts of the machine, for the code that drives them.
  [[nodiscard]] ScreenModel& screen() { return screen_; }
  [[nodiscard]] const ScreenModel& screen() const { return screen_; }
  [[nodiscard]] Console& console() { return console_; }
  [[nodiscard]] FileChannels& files() { return files_; }
  [[nodiscard]] const DosFileSystem& fileSystem() const { return fileSystem_; }
  /// The printer's line count, kept across the lines of a printout.
  [[nodiscard]] LineRules& printerRules() { return printerRules_; }

  /// Lets the backend show the screen as it is now (throttled on a terminal).
  void present() { console_.present(screen_); }
  /// Shows the screen at once: the last screen before the program ends.
  void presentNow() { console_.presentNow(screen_); }
  /// The next key without waiting, keys::kNone when none; mouse reports before
  /// it are passed over.
  [[nodiscard]] KeyCode pollKey();
  /// Shows the screen, then waits for one key; mouse reports are passed over.
  [[nodiscard]] KeyCode waitKey();
  /// Shows the screen, then waits for one key or mouse gesture (a click or a
  /// wheel step); mouse reports that make no gesture are passed over.
  [[nodiscard]] Input waitInput();

  /// Writes the prompt at the cursor and reads one line: codes 32 to 255 are
  /// echoed, Backspace removes the last character and its echo (also across a
  /// wrapped row), Enter ends it and ends the row; other keys and the mouse
  /// are ignored; at most 127 characters. The cursor shows while the line is
  /// typed.
  [[nodiscard]] std::string readLine(std::string_view prompt);

  /// Sends one whole printer line, built with printerRules().
  [[nodiscard]] std::optional<Fault> printLine(std::string_view bytes);

  /// Today's date as "MM-DD-YYYY".
  [[nodiscard]] std::string systemDate() { return console_.systemDate(); }

 private:
  Console& console_;
  const DosFileSystem& fileSystem_;
  ScreenModel screen_;
  FileChannels files_;
  LineRules printerRules_{LineRules::kPrinterWidth};
  GestureReader gestures_;
};

}  // namespace corvandel::tui
