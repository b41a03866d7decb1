// A block of memory mapped from the system that grows by remapping: the
// kernel moves its pages to the larger place rather than copying them, so a
// block that grows to hold a million records is never held twice and no page
// is touched but those written. The texts and the records of a family tree
// live in such blocks.
#pragma once

#include <cstddef>

namespace corvandel::gedcom {

class MappedBlock {
 public:
  MappedBlock() = default;
  ~MappedBlock() { release(); }
  MappedBlock(const MappedBlock&) = delete;
  MappedBlock& operator=(const MappedBlock&) = delete;
  MappedBlock(MappedBlock&& other) noexcept;
  MappedBlock& operator=(MappedBlock&& other) noexcept;

  /// Makes room for at least bytes, doubling; what was written stays. When
  /// the system has no memory left, std::bad_alloc, as any allocation.
  void reserve(std::size_t bytes);

  [[nodiscard]] char* data() const { return data_; }
  [[nodiscard]] std::size_t capacity() const { return capacity_; }

 private:
  void release() noexcept;

  char* data_ = nullptr;
  std::size_t capacity_ = 0;
};

}  // namespace corvandel::gedcom
