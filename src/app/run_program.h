// The whole interactive run: start-up, the chain of menus and stages, the list
// step and the exit.
#pragma once

#include <string>

#include "tui/pc.h"

namespace corvandel::app {

/// How the run ended.
struct RunOutcome {
  int exitStatus = 0;
  /// A window configuration error's message, to be printed on standard error
  /// once the terminal is restored; empty otherwise.
  std::string fatalMessage;
};

/// Runs the program until "0.  Return to System", Esc in the list menu, or a
/// window configuration error. The screen is cleared at the exit and every file
/// channel closed.
[[nodiscard]] RunOutcome runProgram(tui::Pc& pc);

}  // namespace corvandel::app
