#include "gedcom/text_arena.h"

#include <cstring>
#include <utility>

namespace corvandel::gedcom {

TextArena::TextArena(const TextArena& other) {
  if (other.size_ == 0) return;
  block_.reserve(other.size_);
  std::memcpy(block_.data(), other.block_.data(), other.size_);
  size_ = other.size_;
}

TextArena& TextArena::operator=(const TextArena& other) {
  if (this != &other) *this = TextArena(other);
  return *this;
}

TextArena::TextArena(TextArena&& other) noexcept
    : block_(std::move(other.block_)), size_(std::exchange(other.size_, 0)) {}

TextArena& TextArena::operator=(TextArena&& other) noexcept {
  if (this != &other) {
    block_ = std::move(other.block_);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

}  // namespace corvandel::gedcom
