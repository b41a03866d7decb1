// Record numbers found by a text of theirs (a cross reference, a UID), in an
// open-addressed table of 64-bit slots: the text's hash above, the record's
// number below. The texts stay where their records keep them; the table asks
// for a record's text only to tell two texts of one hash apart. It is never
// more than half full, so a search ends at the first empty slot soon.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace corvandel::gedcom {

class RecordIndex {
 public:
  /// The number that stands for no record.
  static constexpr std::uint32_t kNone = 0xFFFF'FFFF;

  /// Adds record under text, unless a record is there already: returns that
  /// one, else record. textOf(n) is the text of a record n added before.
  template <class TextOf>
  std::uint32_t insert(std::string_view text, std::uint32_t record, const TextOf& textOf) {
    if (2 * (count_ + 1) > slots_.size()) grow();
    const std::uint64_t hash = hashOf(text);
    for (std::size_t at = start(hash);; at = (at + 1) & mask_) {
      const std::uint64_t slot = slots_[at];
      if (slot == kEmpty) {
        slots_[at] = (hash << 32) | record;
        ++count_;
        return record;
      }
      if ((slot >> 32) == hash && textOf(static_cast<std::uint32_t>(slot)) == text)
        return static_cast<std::uint32_t>(slot);
    }
  }

  /// The record under text; kNone when there is none.
  template <class TextOf>
  [[nodiscard]] std::uint32_t find(std::string_view text, const TextOf& textOf) const {
    if (count_ == 0) return kNone;
    const std::uint64_t hash = hashOf(text);
    for (std::size_t at = start(hash);; at = (at + 1) & mask_) {
      const std::uint64_t slot = slots_[at];
      if (slot == kEmpty) return kNone;
      if ((slot >> 32) == hash && textOf(static_cast<std::uint32_t>(slot)) == text)
        return static_cast<std::uint32_t>(slot);
    }
  }

 private:
  static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};

  static std::uint64_t hashOf(std::string_view text) {
    return std::hash<std::string_view>{}(text) >> 32;
  }
  // The slot a hash's search starts at: its bits mixed, as the low ones alone
  // are poor when texts differ only in their last bytes.
  [[nodiscard]] std::size_t start(std::uint64_t hash) const {
    return static_cast<std::size_t>((hash * 0x9E37'79B9'7F4A'7C15u) >> 20) & mask_;
  }
  void grow() { rehash(slots_.empty() ? 16 : 2 * slots_.size()); }
  void rehash(std::size_t size);

  std::vector<std::uint64_t> slots_;
  std::size_t mask_ = 0;
  std::size_t count_ = 0;
};

}  // namespace corvandel::gedcom
