// Lines of the printer and of files go out whole or not at all: each is built
// on a copy of the target's line rules and sent as one step; the rules take the
// copy's state only once the line has gone, so a retry builds and sends the
// same whole line again.
#pragma once

#include <optional>
#include <string>

#include "output/list_entry.h"
#include "tui/fault.h"
#include "tui/line_rules.h"

namespace corvandel::output {

/// Builds a line with build(rules, bytes) and sends it with send(bytes), which
/// returns a fault or nothing; retried until it has gone or the user gives up.
template <class Build, class Send>
[[nodiscard]] tui::StepResult sendWholeLine(tui::FaultReport& report, tui::LineRules& rules,
                                            Build&& build, Send&& send) {
  return tui::retryStep(report, [&]() -> std::optional<tui::Fault> {
    tui::LineRules lineRules = rules;
    std::string bytes;
    build(lineRules, bytes);
    if (std::optional<tui::Fault> fault = send(bytes)) return fault;
    rules = lineRules;
    return std::nullopt;
  });
}

/// The line of one entry on the printer or in a plain file: the dateText, column
/// 20, the entryText (its control bytes as blanks), the line end.
void writeEntryLine(tui::LineRules& rules, std::string& bytes, const ListEntry& entry);

}  // namespace corvandel::output
