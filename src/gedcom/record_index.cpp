#include "gedcom/record_index.h"

#include <utility>

namespace corvandel::gedcom {

// Doubles the table and puts each slot where its hash now starts; the hashes
// are in the slots, so no text is asked for.
void RecordIndex::grow() {
  const std::size_t size = slots_.empty() ? 16 : 2 * slots_.size();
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
