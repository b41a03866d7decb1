// The display name of an individual: given names in order, then the surname in
// capitals. The composition is one for both programs; each gives its own rules
// for how the texts are written (the interactive program keeps CP437 and raises
// a to z; the calendar tool writes UTF-8 with every letter raised).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "paf/record_source.h"
#include "paf/records.h"

namespace corvandel::paf {

/// How a program writes the name texts (CP437 as NAME2.DAT holds them) of a
/// display name.
struct NameRules {
  /// The surname, in capitals.
  std::string (*surname)(std::string_view);
  /// A given name.
  std::string (*given)(std::string_view);
};

/// CP437 as it stands, with a to z raised to A to Z in the surname: the
/// interactive program's lists and the record dump.
extern const NameRules kCp437Names;

/// The display name, reading each name part (in the order surname, third,
/// second, first given name); nothing when the source gave nothing.
[[nodiscard]] std::optional<std::string> formatName(RecordSource& source,
                                                    const IndividualRecord& individual,
                                                    const NameRules& rules);

/// The display name of its four name texts: the given names that are not
/// empty, each followed by a blank, then the surname, trailing blanks removed.
[[nodiscard]] std::string composeDisplayName(std::string_view surname, std::string_view given1,
                                             std::string_view given2, std::string_view given3,
                                             const NameRules& rules);

}  // namespace corvandel::paf
