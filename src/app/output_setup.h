// Opening the output file before a list, and ending the printout or closing the
// file after it.
#pragma once

#include <string_view>

#include "app/program_state.h"
#include "tui/fault.h"
#include "tui/pc.h"

namespace corvandel::app {

/// The name an empty output name stands for.
inline constexpr std::string_view kDefaultOutputName = "PRINT.DAT";

/// Creates or empties the output file on the output channel, after the user's
/// answers at any fault report. A name that is one of the database's three
/// files is refused with fault 75, so the database is never emptied. GaveUp
/// when the user gave up.
[[nodiscard]] tui::StepResult openOutputFile(tui::Pc& pc, tui::FaultReport& report,
                                             const ProgramState& state);

/// Writes "Writing to file: " and the name in capitals at row 12, column 20 in
/// 14 on 4, then leaves 7 on 1 in force.
void showWritingNotice(tui::ScreenModel& screen, std::string_view outputPath);

/// Ends a list that was made to the end: the printer gets a line of the bytes 18
/// and 12 and the job is handed to the spooler; a file is closed. Giving up
/// drops the printer job.
void finishList(tui::Pc& pc, tui::FaultReport& report, output::OutputTarget target);

/// Ends a list the user gave up: the printer job is dropped, the file closed as
/// written.
void abandonList(tui::Pc& pc, tui::FaultReport& report, output::OutputTarget target);

}  // namespace corvandel::app
