// The bytes libzip reads a zip from: an open file read by position, or bytes in
// memory. Every byte handed to libzip is counted, so that the inflating side can
// hold what a member gives against the compressed bytes it really took,
// whatever the zip's headers say.
#pragma once

#include <zip.h>

#include <cstdint>
#include <limits>
#include <span>
#include <string>

namespace corvandel::gedcom {

class ZipInput {
 public:
  /// No limit on the bytes read (see limitReads).
  static constexpr std::uint64_t kNoLimit = std::numeric_limits<std::uint64_t>::max();

  /// Reads the file open on fd, of size bytes; the descriptor is closed with the input.
  ZipInput(int fd, std::uint64_t size) : fd_(fd), size_(size) { zip_error_init(&error_); }
  /// Reads bytes, which must outlive the input.
  explicit ZipInput(std::span<const char> bytes) : bytes_(bytes.data()), size_(bytes.size()) {
    zip_error_init(&error_);
  }
  ~ZipInput();
  ZipInput(const ZipInput&) = delete;
  ZipInput& operator=(const ZipInput&) = delete;

  /// A libzip source over this input, for zip_open_from_source; the input must
  /// outlive it (freeing the source leaves the input alone). Null, with error
  /// set, when libzip cannot make one.
  [[nodiscard]] zip_source_t* makeSource(zip_error_t* error);
  /// All the bytes handed to libzip so far, across every read and seek.
  [[nodiscard]] std::uint64_t bytesRead() const { return bytesRead_; }
  /// Refuses every read that would take the bytes read past most (until a
  /// higher limit is set), so that libzip cannot be made to read, and hold in
  /// memory, a central directory of any size.
  void limitReads(std::uint64_t most) { readLimit_ = most; }
  /// Whether a read was refused by the limit.
  [[nodiscard]] bool limitReached() const { return limitReached_; }
  /// The input's size in bytes.
  [[nodiscard]] std::uint64_t size() const { return size_; }
  /// Up to length bytes from offset, for a look of our own past libzip (fewer
  /// at the end or after a read error); counted as read like any other.
  [[nodiscard]] std::string bytesAt(std::uint64_t offset, std::size_t length);

 private:
  static zip_int64_t callback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command);
  zip_int64_t readAt(char* out, zip_uint64_t length);

  int fd_ = -1;  // -1 for bytes in memory
  const char* bytes_ = nullptr;
  std::uint64_t size_ = 0;
  std::uint64_t position_ = 0;
  std::uint64_t bytesRead_ = 0;
  std::uint64_t readLimit_ = kNoLimit;
  bool limitReached_ = false;
  zip_error_t error_{};
};

}  // namespace corvandel::gedcom
