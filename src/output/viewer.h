// The screen viewer: a finished list a page at a time, paged with Home, PgUp,
// PgDn, Up, Down and End until Esc. The mouse wheel pages as PgUp and PgDn do,
// and a click on a word of the prompt row acts as that word's key.
#pragma once

#include <cstdint>
#include <string_view>

#include "lists/list_kind.h"
#include "output/list_entry.h"
#include "tui/fault.h"
#include "tui/pc.h"

namespace corvandel::output {

/// Rows used, the heading included, at which a screen is full.
inline constexpr int kLinesPerScreen = 22;
/// The last row an entry may take: an entry that would end below it begins the
/// next page, so that no page ever scrolls.
inline constexpr int kLastEntryRow = 23;

/// The paging prompt of row 25 (70 characters; 24 and 25 are the arrow glyphs).
inline constexpr std::string_view kViewerPrompt =
    "Select:  <Home>   <PageUp>   <PageDown>  \x18 \x19  <End>  or  <Esc> to exit";

/// Writes one entry from column 1 of an empty row and ends its last row. An
/// entryText over 60 characters is split at its last blank at or before
/// position 60 and goes on at column 26 of the next row.
void writeScreenEntry(tui::ScreenModel& screen, const ListEntry& entry);

/// How many rows writeScreenEntry takes for the entry, measured on a scratch screen.
[[nodiscard]] int screenRows(const ListEntry& entry);

/// Shows entries 1 to keptCount, asking the source for each entry every time it
/// is shown. Done after Esc, or at once (heading only, no prompt) for an empty
/// list; GaveUp when the user gave up at a fault report while an entry was read.
/// A page that a fault report drew over is begun again from its first entry.
[[nodiscard]] tui::StepResult viewList(tui::Pc& pc, lists::ListKind kind,
                                       std::int32_t keptCount, const EntrySource& entries);

}  // namespace corvandel::output
