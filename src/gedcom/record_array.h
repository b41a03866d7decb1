// Records of one kind (trivially copyable, as a family tree's packed
// individuals and families are) in order, in a mapped block that grows
// without copying (see MappedBlock). It reads as a vector does.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "gedcom/mapped_block.h"

namespace corvandel::gedcom {

template <class Record>
class RecordArray {
  static_assert(std::is_trivially_copyable_v<Record>, "records are moved as bytes");

 public:
  RecordArray() = default;
  RecordArray(const RecordArray& other) { *this = other; }
  RecordArray& operator=(const RecordArray& other) {
    if (this == &other) return *this;
    size_ = 0;
    reserve(other.size_);
    if (other.size_ != 0) std::memcpy(block_.data(), other.block_.data(), other.size_ * sizeof(Record));
    size_ = other.size_;
    return *this;
  }
  RecordArray(RecordArray&& other) noexcept
      : block_(std::move(other.block_)), size_(std::exchange(other.size_, 0)) {}
  RecordArray& operator=(RecordArray&& other) noexcept {
    block_ = std::move(other.block_);
    size_ = std::exchange(other.size_, 0);
    return *this;
  }
  ~RecordArray() = default;

  /// Adds a record at the end. When the system has no memory left for it,
  /// std::bad_alloc, as any allocation.
  void push_back(const Record& record) {
    if ((size_ + 1) * sizeof(Record) > block_.capacity()) reserve(size_ + 1);
    new (data() + size_) Record(record);
    ++size_;
  }
  void reserve(std::size_t count) { block_.reserve(count * sizeof(Record)); }

  [[nodiscard]] std::size_t size() const { return size_; }
  [[nodiscard]] bool empty() const { return size_ == 0; }
  [[nodiscard]] Record& operator[](std::size_t i) { return data()[i]; }
  [[nodiscard]] const Record& operator[](std::size_t i) const { return data()[i]; }
  /// The record at i, which must be below size().
  [[nodiscard]] const Record& at(std::size_t i) const {
    assert(i < size_ && "a record there is");
    return data()[i];
  }
  [[nodiscard]] Record& back() { return data()[size_ - 1]; }
  [[nodiscard]] Record* begin() { return data(); }
  [[nodiscard]] Record* end() { return data() + size_; }
  [[nodiscard]] const Record* begin() const { return data(); }
  [[nodiscard]] const Record* end() const { return data() + size_; }

 private:
  [[nodiscard]] Record* data() const { return reinterpret_cast<Record*>(block_.data()); }

  MappedBlock block_;
  std::size_t size_ = 0;
};

}  // namespace corvandel::gedcom
