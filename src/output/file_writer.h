// The file writer: a plain file laid out like the printout without titles or
// page breaks, or a comma-delimited file of month, day, year and quoted text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "lists/list_kind.h"
#include "output/list_entry.h"
#include "tui/fault.h"
#include "tui/pc.h"

namespace corvandel::output {

/// The text without its leading blanks (character 32 only); blanks alone give
/// an empty text.
[[nodiscard]] std::string stripLeadingBlanks(std::string_view text);

/// The comma-delimited line of one entry, line end included: month, day and year
/// in decimal, then the csvText without leading blanks between double quotes,
/// a double quote inside it doubled and its control bytes turned into blanks.
[[nodiscard]] std::string csvLine(const ListEntry& entry);

/// Writes entries 1 to keptCount to the open file channel: plain (the column
/// heading, then one entry line each) or comma delimited (no heading), with the
/// progress display for each entry. Each line goes out whole; a fault retries
/// that line alone. GaveUp when the user gave up at a fault report: the file
/// then holds the whole lines written so far.
[[nodiscard]] tui::StepResult writeListFile(tui::Pc& pc, tui::FaultReport& report,
                                            lists::ListKind kind, std::int32_t keptCount,
                                            const EntrySource& entries, bool csvMode,
                                            int channel);

}  // namespace corvandel::output
