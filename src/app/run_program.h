// The whole interactive run: start-up, the chain of menus and stages, the list
// step and the exit.
#pragma once

#include <functional>
#include <string>

#include "app/make_list.h"
#include "tui/fault.h"
#include "tui/pc.h"

namespace corvandel::app {

/// How the run ended.
struct RunOutcome {
  int exitStatus = 0;
  /// A window configuration error's message, to be printed on standard error
  /// once the terminal is restored; empty otherwise.
  std::string fatalMessage;
};

/// The list step the run calls once the list is chosen; makeList in the program.
using ListStep =
    std::function<tui::StepResult(tui::Pc&, tui::FaultReport&, const ListRequest&)>;

/// Runs the program until "0.  Return to System", Esc in the list menu, or a
/// window configuration error. The screen is cleared at the exit and every file
/// channel closed.
[[nodiscard]] RunOutcome runProgram(tui::Pc& pc);

/// As runProgram, with the list step given: for tests that watch what the flow
/// asks of it.
[[nodiscard]] RunOutcome runProgram(tui::Pc& pc, const ListStep& listStep);

}  // namespace corvandel::app
