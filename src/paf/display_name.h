// The display name of an individual: given names in order, then the surname in
// capitals (a to z only).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "paf/database.h"
#include "paf/records.h"

namespace corvandel::paf {

/// The display name, reading each name part from NAME2.DAT; nothing when the
/// user gave up at a fault report.
[[nodiscard]] std::optional<std::string> formatName(Database& database,
                                                    const IndividualRecord& individual);

/// The display name of its four name texts: the given names that are not
/// empty, each followed by a blank, then the surname with a to z in capitals,
/// trailing blanks removed.
[[nodiscard]] std::string composeDisplayName(std::string_view surname, std::string_view given1,
                                             std::string_view given2, std::string_view given3);

}  // namespace corvandel::paf
