// Each channel holds a host file descriptor and nothing buffered: records are
// read with pread at their own offsets, and output lines go straight to the
// file with write. A missing database file is a channel with no descriptor,
// which reads as empty.
#include "tui/file_channels.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <filesystem>
#include <tuple>

namespace corvandel::tui {

namespace {

// Reads up to size bytes at offset, as many as the file has; zeroes are left
// where it ends. Returns the count read, or -1 with errno set.
ssize_t readAt(int fd, std::uint8_t* data, std::size_t size, std::int64_t offset) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got = ::pread(fd, data + done, size - done, static_cast<off_t>(offset + done));
    if (got < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return static_cast<ssize_t>(done);
}

}  // namespace

FileChannels::FileChannels(const DosFileSystem& fileSystem) : fileSystem_(fileSystem) {}

FileChannels::~FileChannels() { closeAll(); }

int FileChannels::freeChannel() const {
  int channel = 1;
  while (channel <= static_cast<int>(channels_.size()) && channels_[channel - 1].open) ++channel;
  return channel;
}

FileChannels::Channel* FileChannels::find(int channel) {
  if (channel < 1 || channel > static_cast<int>(channels_.size())) return nullptr;
  Channel& slot = channels_[static_cast<std::size_t>(channel - 1)];
  return slot.open ? &slot : nullptr;
}

void FileChannels::install(int channel, Channel opened) {
  if (static_cast<int>(channels_.size()) < channel) channels_.resize(static_cast<std::size_t>(channel));
  opened.open = true;
  channels_[static_cast<std::size_t>(channel - 1)] = opened;
}

std::optional<Fault> FileChannels::openRandom(std::string_view dosPath, int channel,
                                              int recordLength) {
  assert(recordLength > 0 && "a record has at least one byte");
  assert(channel >= 1 && "channels count from 1");
  std::ignore = closeChannel(channel);

  Channel opened;
  opened.recordLength = recordLength;
  const auto known = knownFiles_.find(dosPath);
  if (known != knownFiles_.end()) {
    if (reopenKnown(known->second, opened)) {
      install(channel, opened);
      return std::nullopt;
    }
    knownFiles_.erase(known);
  }

  Result<std::filesystem::path> path = fileSystem_.resolve(dosPath);
  if (!path.ok()) return path.fault();

  // The database is only ever read: a missing file is empty and is not created,
  // and anything but a regular file is refused before and after the open, so a
  // pipe or a device of that name cannot block or be touched.
  struct stat info {};
  if (::stat(path.value().c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode)) return Fault{faults::kCannotOpen};
  } else if (errno != ENOENT) {
    return faultFromErrno(errno);
  }
  const int fd = ::open(path.value().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (errno != ENOENT) return faultFromErrno(errno);
  } else {
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
      ::close(fd);
      return Fault{faults::kCannotOpen};
    }
    opened.fd = fd;
    opened.regular = true;
    knownFiles_.emplace(std::string(dosPath), std::move(path).value());
  }
  install(channel, opened);
  return std::nullopt;
}

bool FileChannels::reopenKnown(const std::filesystem::path& path, Channel& channel) const {
  // The same flags as a first open, so that a file swapped for a pipe or a
  // device in between neither blocks nor becomes the controlling terminal; it
  // is then refused by the full open that follows.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return false;
  }
  channel.fd = fd;
  channel.regular = true;
  return true;
}

std::optional<Fault> FileChannels::readRecord(int channel, std::int32_t n,
                                              std::span<std::uint8_t> record) {
  const Channel* found = find(channel);
  assert(found != nullptr && !found->output && "readRecord needs a channel open to read");
  if (found == nullptr || found->output) return Fault{faults::kDeviceFailure};
  if (n <= 0) return Fault{faults::kBadRecordNumber};
  const Channel& open = *found;
  std::fill(record.begin(), record.end(), std::uint8_t{0});
  if (open.fd < 0) return std::nullopt;
  const std::int64_t offset = (static_cast<std::int64_t>(n) - 1) * open.recordLength;
  if (readAt(open.fd, record.data(), record.size(), offset) < 0) {
    const int error = errno;
    std::fill(record.begin(), record.end(), std::uint8_t{0});
    return faultFromErrno(error);
  }
  return std::nullopt;
}

std::optional<Fault> FileChannels::openBinary(std::string_view dosPath, int channel) {
  return openRandom(dosPath, channel, 1);
}

Result<std::string> FileChannels::readBytes(int channel, int count) {
  Channel* found = find(channel);
  assert(found != nullptr && !found->output && "readBytes needs a channel open to read");
  if (found == nullptr || found->output) return Fault{faults::kDeviceFailure};
  Channel& open = *found;
  if (count <= 0 || open.fd < 0) return std::string();
  std::string bytes(static_cast<std::size_t>(count), '\0');
  const ssize_t got =
      readAt(open.fd, reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size(), open.position);
  if (got < 0) return faultFromErrno(errno);
  bytes.resize(static_cast<std::size_t>(got));
  open.position += got;
  return bytes;
}

std::optional<Fault> FileChannels::openOutput(std::string_view dosPath, int channel) {
  assert(channel >= 1 && "channels count from 1");
  std::ignore = closeChannel(channel);

  Result<std::filesystem::path> path = fileSystem_.resolve(dosPath);
  if (!path.ok()) return path.fault();
  const auto writable = [](mode_t mode) { return S_ISREG(mode) || S_ISCHR(mode); };

  // A directory, pipe, socket or block device is refused before it is opened;
  // O_NONBLOCK keeps a pipe that appears in between from hanging the open.
  struct stat info {};
  if (::stat(path.value().c_str(), &info) == 0) {
    if (!writable(info.st_mode)) return Fault{faults::kCannotOpen};
  } else if (errno != ENOENT) {
    return faultFromErrno(errno);
  }
  const int fd = ::open(path.value().c_str(),
                        O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) {
    // ENXIO: a pipe with no reader.
    if (errno == ENXIO) return Fault{faults::kCannotOpen};
    return faultFromErrno(errno);
  }
  if (::fstat(fd, &info) != 0 || !writable(info.st_mode)) {
    ::close(fd);
    return Fault{faults::kCannotOpen};
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
    const Fault fault = faultFromErrno(errno);
    ::close(fd);
    return fault;
  }
  Channel opened;
  opened.fd = fd;
  opened.output = true;
  opened.regular = S_ISREG(info.st_mode);
  install(channel, opened);
  return std::nullopt;
}

std::optional<Fault> FileChannels::writeLine(int channel, std::string_view bytes) {
  Channel* found = find(channel);
  assert(found != nullptr && found->output && "writeLine needs an output channel");
  if (found == nullptr || !found->output) return Fault{faults::kDeviceFailure};
  Channel& open = *found;

  // Only this channel writes the file, from its start: the line begins where
  // the lines before it ended.
  const std::int64_t lineStart = open.position;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = ::write(open.fd, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      // A write that moves nothing and reports nothing counts as a full disk.
      const Fault fault = put < 0 ? faultFromErrno(errno) : Fault{faults::kDiskFull};
      // Nothing of a failed line stays in the file: the retry writes it whole.
      if (open.regular) {
        [[maybe_unused]] const int cut = ::ftruncate(open.fd, static_cast<off_t>(lineStart));
        ::lseek(open.fd, static_cast<off_t>(lineStart), SEEK_SET);
      }
      return fault;
    }
    done += static_cast<std::size_t>(put);
  }
  open.position = lineStart + static_cast<std::int64_t>(done);
  return std::nullopt;
}

std::optional<Fault> FileChannels::closeChannel(int channel) {
  Channel* found = find(channel);
  if (found == nullptr) return std::nullopt;
  const int fd = found->fd;
  *found = Channel{};
  // The descriptor is gone after close even when it reports an error, so the
  // channel is free either way; the error still tells of lost data.
  if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) return faultFromErrno(errno);
  return std::nullopt;
}

void FileChannels::closeAll() {
  for (int channel = 1; channel <= static_cast<int>(channels_.size()); ++channel)
    std::ignore = closeChannel(channel);
}

}  // namespace corvandel::tui
