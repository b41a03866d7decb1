#include "lists/sort.h"

#include <cstdint>
#include <utility>

namespace corvandel::lists {

// Each pass inserts entry i + 1 into the chain of entries gap apart before it;
// the last pass, gap 1, is a plain insertion sort. The order of equal keys is
// whatever these passes leave, so this must stay exactly this algorithm.
void sortPass(SelectedList& list, std::int32_t gap) {
  std::int32_t* keys = list.sortKeys.data();
  std::int32_t* ids = list.recordIds.data();
  const std::int32_t upper = list.keptCount - 1;
  for (std::int32_t i = gap; i <= upper; ++i) {
    for (std::int32_t j = i - gap + 1; j >= 1; j -= gap) {
      if (keys[j] <= keys[j + gap]) break;
      std::swap(keys[j], keys[j + gap]);
      std::swap(ids[j], ids[j + gap]);
    }
  }
}

void sortList(SelectedList& list) {
  for (std::int32_t gap = list.keptCount / 2; gap > 0; gap /= 2) sortPass(list, gap);
}

}  // namespace corvandel::lists
