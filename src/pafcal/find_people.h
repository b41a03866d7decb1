// Finding people in a GEDCOM file by a part of their name, so that a user can
// pick the cross reference of the person whose circle they want.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gedcom/family_tree.h"

namespace corvandel::pafcal {

/// One line for each individual whose display name holds text, in any case
/// and without regard to accents ("muller" finds MÜLLER and not MÖLLER is
/// found by "moller"), in the file's order: the cross reference, the name,
/// the birth year and the death year, separated by tabs (an unknown year is
/// empty). Private records are left out unless includePrivate.
[[nodiscard]] std::vector<std::string> findPeople(const gedcom::FamilyTree& tree,
                                                  std::string_view text, bool includePrivate);

/// text made comparable: decomposed, without its combining marks, case-folded.
[[nodiscard]] std::string searchKey(std::string_view text);

}  // namespace corvandel::pafcal
