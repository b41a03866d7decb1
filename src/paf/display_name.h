// The display name of an individual: given names in order, then the surname in
// capitals (a to z only).
#pragma once

#include <optional>
#include <string>

#include "paf/database.h"
#include "paf/records.h"

namespace corvandel::paf {

/// The display name, reading each name part from NAME2.DAT; nothing when the
/// user gave up at a fault report.
[[nodiscard]] std::optional<std::string> formatName(Database& database,
                                                    const IndividualRecord& individual);

}  // namespace corvandel::paf
