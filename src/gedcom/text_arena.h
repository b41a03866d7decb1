// The texts of a family tree in one block of memory, each named by its offset
// and length. The block is mapped from the system and grows by remapping, so
// that its pages move rather than being copied: growing never holds the texts
// twice, and a tree of a million names peaks at the size it ends with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace corvandel::gedcom {

class TextArena {
 public:
  TextArena() = default;
  ~TextArena();
  TextArena(const TextArena& other);
  TextArena& operator=(const TextArena& other);
  TextArena(TextArena&& other) noexcept;
  TextArena& operator=(TextArena&& other) noexcept;

  /// Appends text and returns its offset. When the system has no memory left
  /// for it, std::bad_alloc, as any allocation.
  std::size_t append(std::string_view text);

  [[nodiscard]] std::size_t size() const { return size_; }
  /// Every text appended, one after the other.
  [[nodiscard]] std::string_view view() const { return {data_, size_}; }

 private:
  void reserve(std::size_t needed);
  void release() noexcept;

  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace corvandel::gedcom
