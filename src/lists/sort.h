// The in-place shell sort of a list's kept entries.
#pragma once

#include <cstdint>

#include "lists/selection.h"

namespace corvandel::lists {

/// One pass of the sort: inserts each entry from gap + 1 to keptCount into the
/// chain of entries gap apart before it.
void sortPass(SelectedList& list, std::int32_t gap);

/// Orders entries 1 to keptCount by ascending key, moving each record number with
/// its key, by the halving-gap shell sort. Equal keys are never exchanged with
/// each other, but the sort as a whole is not stable.
void sortList(SelectedList& list);

}  // namespace corvandel::lists
