// Bytes held in memory as a ByteSource, handed out at most a few at a time if
// asked, so that tests and fuzzing see the short reads a pipe or an inflating
// zip gives.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "gedcom/byte_source.h"

namespace corvandel::gedcom {

class MemorySource final : public ByteSource {
 public:
  /// A source of bytes, each read giving at most chunkBytes of them.
  explicit MemorySource(std::string bytes, std::size_t chunkBytes = std::numeric_limits<std::size_t>::max())
      : bytes_(std::move(bytes)), chunk_(std::max<std::size_t>(chunkBytes, 1)) {}

  [[nodiscard]] ReadResult read(std::span<char> buffer) override {
    const std::size_t count = std::min({buffer.size(), chunk_, bytes_.size() - at_});
    if (count > 0) std::memcpy(buffer.data(), bytes_.data() + at_, count);
    at_ += count;
    return {count, std::nullopt};
  }

 private:
  std::string bytes_;
  std::size_t chunk_;
  std::size_t at_ = 0;
};

}  // namespace corvandel::gedcom
