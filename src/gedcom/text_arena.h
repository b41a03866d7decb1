// The texts of a family tree one after the other in one mapped block, each
// named by its offset and length (see MappedBlock: growing never holds the
// texts twice).
#pragma once

#include <cstddef>
#include <string_view>

#include "gedcom/mapped_block.h"

namespace corvandel::gedcom {

class TextArena {
 public:
  TextArena() = default;
  TextArena(const TextArena& other);
  TextArena& operator=(const TextArena& other);
  TextArena(TextArena&& other) noexcept;
  TextArena& operator=(TextArena&& other) noexcept;
  ~TextArena() = default;

  /// Appends text and returns its offset. When the system has no memory left
  /// for it, std::bad_alloc, as any allocation.
  std::size_t append(std::string_view text) {
    const std::size_t offset = size_;
    if (size_ + text.size() > block_.capacity()) block_.reserve(size_ + text.size());
    if (!text.empty()) __builtin_memcpy(block_.data() + size_, text.data(), text.size());
    size_ += text.size();
    return offset;
  }

  [[nodiscard]] std::size_t size() const { return size_; }
  /// Every text appended, one after the other.
  [[nodiscard]] std::string_view view() const { return {block_.data(), size_}; }

 private:
  MappedBlock block_;
  std::size_t size_ = 0;
};

}  // namespace corvandel::gedcom
