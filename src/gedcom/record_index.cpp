#include "gedcom/record_index.h"

#include <utility>

namespace corvandel::gedcom {

// Puts each slot where its hash starts in a table of size slots; the hashes
// are in the slots, so no text is asked for.
void RecordIndex::rehash(std::size_t size) {
  std::vector<std::uint64_t> old = std::exchange(slots_, std::vector<std::uint64_t>(size, kEmpty));
  mask_ = size - 1;
  for (const std::uint64_t slot : old) {
    if (slot == kEmpty) continue;
    std::size_t at = start(slot >> 32);
    while (slots_[at] != kEmpty) at = (at + 1) & mask_;
    slots_[at] = slot;
  }
}

}  // namespace corvandel::gedcom
