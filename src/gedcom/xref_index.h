// Record numbers by cross reference. Programs number their records: a prefix
// and a number ("I12", "F3", "P0042"), so a cross reference of that form is
// found by its number in an array of its prefix, one look with no hashing.
// Any other, from a file of a few prefixes more or of numbers far beyond its
// records, is in a hash table over copies of the texts, so that no file's
// cross references, however they are made, cost more than a few bytes each.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gedcom/record_index.h"
#include "gedcom/text_arena.h"

namespace corvandel::gedcom {

class XrefIndex {
 public:
  /// Adds record under xref (not empty), unless a record has it already:
  /// returns that one, else record.
  std::uint32_t insert(std::string_view xref, std::uint32_t record);

  /// The record of xref; RecordIndex::kNone when none has it.
  [[nodiscard]] std::uint32_t find(std::string_view xref) const;

 private:
  // The cross references of one prefix, and for numbers written with leading
  // zeros of one width (0 for none), by number.
  struct Numbered {
    std::string prefix;
    std::size_t width = 0;
    std::vector<std::uint32_t> records;  // RecordIndex::kNone where none
  };
  struct Other {
    std::size_t offset;
    std::size_t length;
    std::uint32_t record;
  };
  static constexpr std::size_t kMostPrefixes = 4;

  [[nodiscard]] const Numbered* numbered(std::string_view prefix, std::size_t width) const;
  [[nodiscard]] Numbered* numbered(std::string_view prefix, std::size_t width);
  [[nodiscard]] std::uint32_t findOther(std::string_view xref) const;

  std::vector<Numbered> numbered_;
  std::size_t count_ = 0;
  TextArena otherTexts_;
  std::vector<Other> others_;
  RecordIndex otherIndex_;  // of others_
};

}  // namespace corvandel::gedcom
