// The list step: the selection pass, the sort, then the writer of the output
// target.
#pragma once

#include <cstdint>
#include <string>

#include "lists/list_kind.h"
#include "output/output_target.h"
#include "tui/fault.h"
#include "tui/pc.h"

namespace corvandel::app {

/// What the program flow has settled for one list.
struct ListRequest {
  lists::ListKind listKind = lists::ListKind::AllBirthdays;
  output::OutputTarget outputTarget = output::OutputTarget::Screen;
  bool csvMode = false;
  std::string dbPath;
  std::int32_t individualCount = 0;
  std::int32_t marriageCount = 0;
  int currentYear = 0;
  int outputChannel = 1;  // the open output file, for OutputTarget::File
};

/// Makes one list. Done after the last entry (printer, file), after Esc in the
/// viewer, or at once for an empty list on the screen; GaveUp when the user gave
/// up at a fault report, and then the caller drops the printer job or closes the
/// file as written, and returns to the output menu without finishList.
[[nodiscard]] tui::StepResult makeList(tui::Pc& pc, tui::FaultReport& report,
                                       const ListRequest& request);

}  // namespace corvandel::app
