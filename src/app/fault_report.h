// The program's one fault report: the message in the alert colours over the
// screen, a key, the backdrop painted again, and the user's answer.
#pragma once

#include <string_view>

#include "tui/fault.h"
#include "tui/pc.h"

namespace corvandel::app {

inline constexpr std::string_view kPrinterNotOnMessage =
    "The printer is not on.  Turn it on and hit any key to continue.";
inline constexpr std::string_view kOutOfPaperMessage =
    "The printer is out of paper.  Fill it with paper and hit any key to continue.";
inline constexpr std::string_view kRetryHint = "Esc gives up; any other key tries again.";

/// Shows a fault at row 13, column 10 in 14 on 4: the printer messages for 24
/// and 27 (27 does not fit the row and stands at row 14 from column 1), every
/// other number as "Error number  n  has occurred.". Under it, at row 16,
/// column 10, the hint that Esc gives up, except for the faults no retry can
/// clear (9, 64, 71), which give up after any key. Waits for a key (a click on
/// the screen counts as any key but Esc), then paints the backdrop.
class ProgramFaultReport : public tui::FaultReport {
 public:
  explicit ProgramFaultReport(tui::Pc& pc) : pc_(pc) {}
  tui::AfterFault show(tui::Fault fault) override;

 private:
  tui::Pc& pc_;
};

}  // namespace corvandel::app
