#include "gedcom/mapped_block.h"

#include <sys/mman.h>

#include <new>
#include <utility>

namespace corvandel::gedcom {

namespace {

constexpr std::size_t kFirstCapacity = 64 * 1024;

}  // namespace

MappedBlock::MappedBlock(MappedBlock&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), capacity_(std::exchange(other.capacity_, 0)) {}

MappedBlock& MappedBlock::operator=(MappedBlock&& other) noexcept {
  if (this != &other) {
    release();
    data_ = std::exchange(other.data_, nullptr);
    capacity_ = std::exchange(other.capacity_, 0);
  }
  return *this;
}

void MappedBlock::reserve(std::size_t bytes) {
  if (bytes <= capacity_) return;
  std::size_t capacity = capacity_ == 0 ? kFirstCapacity : capacity_;
  while (capacity < bytes) capacity *= 2;
  void* block = capacity_ == 0 ? ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE,
                                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                               : ::mremap(data_, capacity_, capacity, MREMAP_MAYMOVE);
  if (block == MAP_FAILED) throw std::bad_alloc();
  data_ = static_cast<char*>(block);
  capacity_ = capacity;
}

void MappedBlock::release() noexcept {
  if (data_ != nullptr) ::munmap(data_, capacity_);
  data_ = nullptr;
  capacity_ = 0;
}

}  // namespace corvandel::gedcom
