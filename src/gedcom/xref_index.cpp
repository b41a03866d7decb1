#include "gedcom/xref_index.h"

#include <algorithm>
#include <cassert>

namespace corvandel::gedcom {

namespace {

// The most digits of a number kept in an array: it fits 32 bits.
constexpr std::size_t kMostDigits = 9;

// A cross reference split into a prefix and the number it ends with. width is
// the number of digits when the number is written with leading zeros, else 0,
// so that "I7" and "I007" stay apart and each text has one place.
struct Split {
  std::string_view prefix;
  std::size_t width = 0;
  std::uint32_t number = 0;
  bool numbered = false;
};

Split split(std::string_view xref) {
  std::size_t digits = 0;
  while (digits < xref.size() && digits <= kMostDigits) {
    const char c = xref[xref.size() - 1 - digits];
    if (c < '0' || c > '9') break;
    ++digits;
  }
  Split result;
  if (digits == 0 || digits > kMostDigits) return result;
  result.prefix = xref.substr(0, xref.size() - digits);
  const std::string_view number = xref.substr(xref.size() - digits);
  for (char c : number) result.number = result.number * 10 + static_cast<std::uint32_t>(c - '0');
  result.width = digits > 1 && number.front() == '0' ? digits : 0;
  result.numbered = true;
  return result;
}

}  // namespace

const XrefIndex::Numbered* XrefIndex::numbered(std::string_view prefix, std::size_t width) const {
  for (const Numbered& group : numbered_)
    if (group.width == width && group.prefix == prefix) return &group;
  return nullptr;
}

XrefIndex::Numbered* XrefIndex::numbered(std::string_view prefix, std::size_t width) {
  for (Numbered& group : numbered_)
    if (group.width == width && group.prefix == prefix) return &group;
  return nullptr;
}

std::uint32_t XrefIndex::findOther(std::string_view xref) const {
  const std::uint32_t other = otherIndex_.find(xref, [this](std::uint32_t n) {
    return otherTexts_.view().substr(others_[n].offset, others_[n].length);
  });
  return other == RecordIndex::kNone ? RecordIndex::kNone : others_[other].record;
}

std::uint32_t XrefIndex::find(std::string_view xref) const {
  const Split parts = split(xref);
  if (parts.numbered) {
    if (const Numbered* group = numbered(parts.prefix, parts.width);
        group != nullptr && parts.number < group->records.size() &&
        group->records[parts.number] != RecordIndex::kNone)
      return group->records[parts.number];
  }
  return findOther(xref);
}

std::uint32_t XrefIndex::insert(std::string_view xref, std::uint32_t record) {
  assert(!xref.empty() && record != RecordIndex::kNone && "a record with a cross reference");
  // A text is looked for where find() looks: its number's slot, then the
  // others; it is added to one of them.
  if (const std::uint32_t found = find(xref); found != RecordIndex::kNone) return found;
  ++count_;
  const Split parts = split(xref);
  if (parts.numbered) {
    Numbered* group = numbered(parts.prefix, parts.width);
    if (group == nullptr && numbered_.size() < kMostPrefixes) {
      numbered_.push_back({std::string(parts.prefix), parts.width, {}});
      group = &numbered_.back();
    }
    // Numbers run about as far as there are records; an array reaches at most
    // twice that, and a number beyond goes with the others.
    const std::size_t reach = 2 * count_ + 1024;
    if (group != nullptr && parts.number < reach) {
      std::vector<std::uint32_t>& records = group->records;
      if (parts.number >= records.size())
        records.resize(std::min(reach, std::max<std::size_t>(parts.number + 1, 2 * records.size())),
                       RecordIndex::kNone);
      records[parts.number] = record;
      return record;
    }
  }
  const std::size_t offset = otherTexts_.append(xref);
  others_.push_back({offset, xref.size(), record});
  otherIndex_.insert(xref, static_cast<std::uint32_t>(others_.size() - 1), [this](std::uint32_t n) {
    return otherTexts_.view().substr(others_[n].offset, others_[n].length);
  });
  return record;
}

}  // namespace corvandel::gedcom
