// Items sorted by a 32-bit key of theirs in two stable counting passes of
// sixteen bits each, the low half first: the order of a million entries by
// their dates, or of records by a hash, in a few sequential sweeps and no
// comparison. Items of equal keys keep their order.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace corvandel::gedcom {

/// Sorts items by keyOf(item), a std::uint32_t, keeping the order of equal keys.
template <class Item, class KeyOf>
void sortByKey(std::vector<Item>& items, const KeyOf& keyOf) {
  std::vector<Item> other(items.size());
  for (const int shift : {0, 16}) {
    std::vector<std::uint32_t> starts(65537, 0);
    const auto digit = [&](const Item& item) {
      return (static_cast<std::uint32_t>(keyOf(item)) >> shift) & 0xFFFFu;
    };
    for (const Item& item : items) ++starts[digit(item) + 1];
    for (std::size_t d = 1; d < starts.size(); ++d) starts[d] += starts[d - 1];
    for (const Item& item : items) other[starts[digit(item)]++] = item;
    items.swap(other);
  }
}

}  // namespace corvandel::gedcom
