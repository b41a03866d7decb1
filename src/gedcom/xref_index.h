// Record numbers by cross reference. Programs number their records: a prefix
// and a number ("I12", "F3", "P0042"), so a cross reference of that form (a
// prefix of at most eight bytes, a number of at most nine digits) is found by
// its number in an array of its prefix: one look, no hashing. Any other, and
// those of a fifth prefix or of numbers far beyond the records there are, is
// in a hash table over copies of the texts, so that no file's cross
// references, however they are made, cost more than a few bytes each.
#pragma once

#include <cstdint>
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
  // A cross reference as a prefix of at most eight bytes (packed in a
  // number, so that prefixes compare at once), the width of its number when
  // written with leading zeros (0 for none, so that "I7" and "I007" stay
  // apart), and the number.
  struct Split {
    std::uint64_t prefix = 0;
    std::size_t prefixLength = 0;
    std::size_t width = 0;
    std::uint32_t number = 0;
    bool numbered = false;  // of that form at all
  };
  // The cross references of one prefix and width, by number.
  struct Numbered {
    std::uint64_t prefix;
    std::size_t prefixLength;
    std::size_t width;
    std::vector<std::uint32_t> records;  // RecordIndex::kNone where none
  };
  struct Other {
    std::size_t offset;
    std::size_t length;
    std::uint32_t record;
  };
  static constexpr std::size_t kMostPrefixes = 4;

  [[nodiscard]] static Split split(std::string_view xref);
  [[nodiscard]] std::size_t groupOf(const Split& parts) const;  // numbered_.size() for none
  [[nodiscard]] std::uint32_t find(std::string_view xref, const Split& parts) const;
  [[nodiscard]] std::uint32_t findOther(std::string_view xref) const;
  [[nodiscard]] std::string_view otherText(std::uint32_t other) const;

  std::vector<Numbered> numbered_;
  std::size_t count_ = 0;
  TextArena otherTexts_;
  std::vector<Other> others_;
  RecordIndex otherIndex_;  // of others_
};

}  // namespace corvandel::gedcom
