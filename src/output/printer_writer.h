// The printer writer: a title block at the top of every page, 54 entries a
// page, a form feed between pages.
#pragma once

#include <cstdint>

#include "lists/list_kind.h"
#include "output/list_entry.h"
#include "tui/fault.h"
#include "tui/pc.h"

namespace corvandel::output {

/// Lines counted per printer page: two empty lines or the empty line after the
/// form feed, the title block of four lines, and 54 entries.
inline constexpr int kLinesPerPage = 60;
/// The page's line count after a title block.
inline constexpr int kLinesAfterTitleBlock = 6;

/// The title line, two empty lines and the column heading; sets lineCount to 6.
/// GaveUp when the user gave up at a printer fault.
[[nodiscard]] tui::StepResult printTitleBlock(tui::Pc& pc, tui::FaultReport& report,
                                              lists::ListKind kind, int& lineCount);

/// Prints entries 1 to keptCount: two empty lines and a title block, then each
/// entry line, and after every 54th entry of a page a form feed and a new title
/// block. Each line goes out whole; a printer fault retries that line alone.
/// GaveUp when the user gave up at a fault report: the caller drops the job.
[[nodiscard]] tui::StepResult printList(tui::Pc& pc, tui::FaultReport& report,
                                        lists::ListKind kind, std::int32_t keptCount,
                                        const EntrySource& entries);

}  // namespace corvandel::output
