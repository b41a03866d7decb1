#include "gedcom/zip_input.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace corvandel::gedcom {

ZipInput::~ZipInput() {
  if (fd_ >= 0) ::close(fd_);
  zip_error_fini(&error_);
}

zip_source_t* ZipInput::makeSource(zip_error_t* error) {
  return zip_source_function_create(&ZipInput::callback, this, error);
}

std::string ZipInput::bytesAt(std::uint64_t offset, std::size_t length) {
  const std::uint64_t kept = position_;
  position_ = offset;
  std::string bytes(length, '\0');
  const zip_int64_t got = readAt(bytes.data(), length);
  bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  position_ = kept;
  return bytes;
}

zip_int64_t ZipInput::readAt(char* out, zip_uint64_t length) {
  const std::uint64_t wanted = std::min<std::uint64_t>(length, size_ - std::min(position_, size_));
  if (wanted > readLimit_ - std::min(bytesRead_, readLimit_)) {
    limitReached_ = true;
    zip_error_set(&error_, ZIP_ER_READ, EFBIG);
    return -1;
  }
  std::uint64_t done = 0;
  if (fd_ < 0) {
    if (wanted > 0) std::memcpy(out, bytes_ + position_, wanted);
    done = wanted;
  }
  while (fd_ >= 0 && done < wanted) {
    const ssize_t got = ::pread(fd_, out + done, wanted - done, static_cast<off_t>(position_ + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      zip_error_set(&error_, ZIP_ER_READ, errno);
      return -1;
    }
    if (got == 0) break;  // the file shrank since it was measured: its end comes early
    done += static_cast<std::uint64_t>(got);
  }
  position_ += done;
  bytesRead_ += done;
  return static_cast<zip_int64_t>(done);
}

zip_int64_t ZipInput::callback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
  auto& input = *static_cast<ZipInput*>(state);
  switch (command) {
    case ZIP_SOURCE_OPEN:
      input.position_ = 0;
      return 0;
    case ZIP_SOURCE_READ:
      return input.readAt(static_cast<char*>(data), length);
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_FREE:  // the input belongs to its owner, not to libzip
      return 0;
    case ZIP_SOURCE_STAT: {
      auto* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &input.error_);
      if (stat == nullptr) return -1;
      zip_stat_init(stat);
      stat->size = input.size_;
      stat->valid |= ZIP_STAT_SIZE;
      return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&input.error_, data, length);
    case ZIP_SOURCE_SEEK: {
      const zip_int64_t position =
          zip_source_seek_compute_offset(input.position_, input.size_, data, length, &input.error_);
      if (position < 0) return -1;
      input.position_ = static_cast<std::uint64_t>(position);
      return 0;
    }
    case ZIP_SOURCE_TELL:
      return static_cast<zip_int64_t>(input.position_);
    case ZIP_SOURCE_ACCEPT_EMPTY:
      return 0;  // an empty file is no zip, not a zip with no members
    case ZIP_SOURCE_SUPPORTS:
      return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                            ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                            ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_SUPPORTS,
                                            ZIP_SOURCE_ACCEPT_EMPTY, -1);
    default:
      zip_error_set(&input.error_, ZIP_ER_OPNOTSUPP, 0);
      return -1;
  }
}

}  // namespace corvandel::gedcom
