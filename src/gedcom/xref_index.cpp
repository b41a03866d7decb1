#include "gedcom/xref_index.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace corvandel::gedcom {

namespace {

// The most digits of a number kept in an array: it fits 32 bits.
constexpr std::size_t kMostDigits = 9;
constexpr std::size_t kMostPrefixBytes = 8;

}  // namespace

XrefIndex::Split XrefIndex::split(std::string_view xref) {
  // The number is read from its last digit back.
  Split parts;
  std::size_t digits = 0;
  std::uint32_t scale = 1;
  while (digits < xref.size()) {
    const auto digit = static_cast<unsigned>(xref[xref.size() - 1 - digits]) - '0';
    if (digit > 9) break;
    if (++digits > kMostDigits) return parts;
    parts.number += digit * scale;
    scale *= 10;
  }
  const std::size_t prefixLength = xref.size() - digits;
  if (digits == 0 || prefixLength > kMostPrefixBytes) return parts;
  std::memcpy(&parts.prefix, xref.data(), prefixLength);
  parts.prefixLength = prefixLength;
  parts.width = digits > 1 && xref[prefixLength] == '0' ? digits : 0;
  parts.numbered = true;
  return parts;
}

std::size_t XrefIndex::groupOf(const Split& parts) const {
  std::size_t group = 0;
  for (; group < numbered_.size(); ++group) {
    const Numbered& numbered = numbered_[group];
    if (numbered.prefix == parts.prefix && numbered.prefixLength == parts.prefixLength &&
        numbered.width == parts.width)
      break;
  }
  return group;
}

std::string_view XrefIndex::otherText(std::uint32_t other) const {
  return otherTexts_.view().substr(others_[other].offset, others_[other].length);
}

std::uint32_t XrefIndex::findOther(std::string_view xref) const {
  const std::uint32_t other =
      otherIndex_.find(xref, [this](std::uint32_t n) { return otherText(n); });
  return other == RecordIndex::kNone ? RecordIndex::kNone : others_[other].record;
}

std::uint32_t XrefIndex::find(std::string_view xref, const Split& parts) const {
  if (parts.numbered) {
    const std::size_t group = groupOf(parts);
    if (group < numbered_.size()) {
      const std::vector<std::uint32_t>& records = numbered_[group].records;
      if (parts.number < records.size() && records[parts.number] != RecordIndex::kNone)
        return records[parts.number];
    }
  }
  return others_.empty() ? RecordIndex::kNone : findOther(xref);
}

std::uint32_t XrefIndex::find(std::string_view xref) const { return find(xref, split(xref)); }

std::uint32_t XrefIndex::insert(std::string_view xref, std::uint32_t record) {
  assert(!xref.empty() && record != RecordIndex::kNone && "a record with a cross reference");
  // A text is looked for where find() looks: its number's slot, then the
  // others; it is added to one of them.
  const Split parts = split(xref);
  if (const std::uint32_t found = find(xref, parts); found != RecordIndex::kNone) return found;
  ++count_;
  if (parts.numbered) {
    std::size_t group = groupOf(parts);
    if (group == numbered_.size() && numbered_.size() < kMostPrefixes)
      numbered_.push_back({parts.prefix, parts.prefixLength, parts.width, {}});
    // Numbers run about as far as there are records; an array reaches at most
    // twice that, and a number beyond goes with the others.
    const std::size_t reach = 2 * count_ + 1024;
    if (group < numbered_.size() && parts.number < reach) {
      std::vector<std::uint32_t>& records = numbered_[group].records;
      if (parts.number >= records.size())
        records.resize(std::min(reach, std::max<std::size_t>(parts.number + 1, 2 * records.size())),
                       RecordIndex::kNone);
      records[parts.number] = record;
      return record;
    }
  }
  const std::size_t offset = otherTexts_.append(xref);
  others_.push_back({offset, xref.size(), record});
  otherIndex_.insert(xref, static_cast<std::uint32_t>(others_.size() - 1),
                     [this](std::uint32_t n) { return otherText(n); });
  return record;
}

}  // namespace corvandel::gedcom
