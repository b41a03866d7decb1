// A family's own circle in a tree: the relatives of one person, reached by
// going up through parents some steps and then down through children some
// steps, and their spouses.
#pragma once

#include <cstdint>
#include <vector>

#include "gedcom/family_tree.h"

namespace corvandel::gedcom {

struct FamilyCircle {
  std::vector<bool> relatives;  // by individual: a relative of the person (the person too)
  std::vector<bool> members;    // by individual: a relative, or a relative's spouse
};

/// The circle of the individual person within degree steps (a parent or a
/// child is one step: a first cousin is two up and two down, a grandchild two
/// down). A parent is a partner of a family the person is a child of (by FAMC
/// or CHIL, whatever its pedigree). Worked out once, breadth first, so that a
/// tree whose links run in circles ends.
[[nodiscard]] FamilyCircle familyCircle(const FamilyTree& tree, std::uint32_t person, int degree);

}  // namespace corvandel::gedcom
