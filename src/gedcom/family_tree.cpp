#include "gedcom/family_tree.h"

#include <limits>

namespace corvandel::gedcom {

TextSpan FamilyTree::keep(std::string_view value) {
  if (value.empty()) return {};
  // Values are cut at 4 KiB, so only a file of thousands of millions of
  // names could reach the offsets' limit; past it a text is dropped.
  if (arena_.size() + value.size() > std::numeric_limits<std::uint32_t>::max()) return {};
  return {static_cast<std::uint32_t>(arena_.append(value)),
          static_cast<std::uint32_t>(value.size())};
}

std::uint32_t FamilyTree::indexIndividual(std::uint32_t individual) {
  return individualIndex_.insert(text(individuals[individual].xref), individual);
}

std::uint32_t FamilyTree::indexFamily(std::uint32_t family) {
  return familyIndex_.insert(text(families[family].xref), family);
}

std::optional<std::uint32_t> FamilyTree::findIndividual(std::string_view xref) const {
  const std::uint32_t found = individualIndex_.find(xref);
  if (found == RecordIndex::kNone) return std::nullopt;
  return found;
}

std::optional<std::uint32_t> FamilyTree::findFamily(std::string_view xref) const {
  const std::uint32_t found = familyIndex_.find(xref);
  if (found == RecordIndex::kNone) return std::nullopt;
  return found;
}

}  // namespace corvandel::gedcom
