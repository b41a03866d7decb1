#include "gedcom/text_arena.h"

#include <sys/mman.h>

#include <cstring>
#include <new>
#include <utility>

namespace corvandel::gedcom {

namespace {

constexpr std::size_t kFirstCapacity = 64 * 1024;

}  // namespace

TextArena::~TextArena() { release(); }

TextArena::TextArena(const TextArena& other) {
  if (other.size_ == 0) return;
  reserve(other.size_);
  std::memcpy(data_, other.data_, other.size_);
  size_ = other.size_;
}

TextArena& TextArena::operator=(const TextArena& other) {
  if (this != &other) *this = TextArena(other);
  return *this;
}

TextArena::TextArena(TextArena&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

TextArena& TextArena::operator=(TextArena&& other) noexcept {
  if (this != &other) {
    release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
  }
  return *this;
}

std::size_t TextArena::append(std::string_view text) {
  const std::size_t offset = size_;
  if (text.empty()) return offset;
  if (size_ + text.size() > capacity_) reserve(size_ + text.size());
  std::memcpy(data_ + size_, text.data(), text.size());
  size_ += text.size();
  return offset;
}

// Doubles the capacity until needed fits. A fresh block is mapped; a larger
// one is the old one remapped, which the kernel does by moving its pages.
void TextArena::reserve(std::size_t needed) {
  std::size_t capacity = capacity_ == 0 ? kFirstCapacity : capacity_;
  while (capacity < needed) capacity *= 2;
  void* block = capacity_ == 0
                    ? ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                    : ::mremap(data_, capacity_, capacity, MREMAP_MAYMOVE);
  if (block == MAP_FAILED) throw std::bad_alloc();
  data_ = static_cast<char*>(block);
  capacity_ = capacity;
}

void TextArena::release() noexcept {
  if (data_ != nullptr) ::munmap(data_, capacity_);
  data_ = nullptr;
  size_ = 0;
  capacity_ = 0;
}

}  // namespace corvandel::gedcom
