#include "gedcom/family_tree.h"

#include <algorithm>
#include <cassert>
#include <limits>

namespace corvandel::gedcom {

std::uint64_t textHash(std::string_view text) {
  std::uint64_t hash = 14695981039346656037u;
  for (char byte : text) {
    hash ^= static_cast<unsigned char>(byte);
    hash *= 1099511628211u;
  }
  return hash;
}

TextSpan FamilyTree::keep(std::string_view value) {
  if (value.empty()) return {};
  // Values are cut at 4 KiB, so only a file of thousands of millions of
  // names could reach the offsets' limit; past it a text is dropped.
  if (arena_.size() + value.size() > std::numeric_limits<std::uint32_t>::max()) return {};
  const TextSpan span{static_cast<std::uint32_t>(arena_.size()),
                      static_cast<std::uint32_t>(value.size())};
  arena_.append(value);
  return span;
}

lists::EventDate FamilyTree::eventDate(const KeptDate& date) const {
  lists::EventDate event;
  event.month = date.month;
  event.day = date.day;
  event.year = date.year;
  event.countedYear = date.countedYear;
  event.qualifier = date.qualifier;
  event.approximate = date.approximate;
  event.text = std::string(text(date.text));
  return event;
}

void FamilyTree::indexCrossReferences() {
  const auto build = [this](const auto& records, std::vector<XrefIndex>& index) {
    index.clear();
    index.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i)
      if (!records[i].xref.empty())
        index.push_back({textHash(text(records[i].xref)), static_cast<std::uint32_t>(i)});
    std::sort(index.begin(), index.end(), [](const XrefIndex& a, const XrefIndex& b) {
      return a.hash != b.hash ? a.hash < b.hash : a.record < b.record;
    });
  };
  build(individuals, individualIndex_);
  build(families, familyIndex_);
}

template <class Record>
std::optional<std::uint32_t> FamilyTree::find(const std::vector<XrefIndex>& index,
                                              const std::vector<Record>& records,
                                              std::string_view xref) const {
  const std::uint64_t hash = textHash(xref);
  auto it = std::lower_bound(index.begin(), index.end(), hash,
                             [](const XrefIndex& entry, std::uint64_t h) { return entry.hash < h; });
  for (; it != index.end() && it->hash == hash; ++it)
    if (text(records[it->record].xref) == xref) return it->record;
  return std::nullopt;
}

std::optional<std::uint32_t> FamilyTree::findIndividual(std::string_view xref) const {
  return find(individualIndex_, individuals, xref);
}

std::optional<std::uint32_t> FamilyTree::findFamily(std::string_view xref) const {
  return find(familyIndex_, families, xref);
}

}  // namespace corvandel::gedcom
