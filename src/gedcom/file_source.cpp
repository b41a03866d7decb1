#include "gedcom/file_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace corvandel::gedcom {

namespace {

std::string failure(const std::string& label, int error) {
  return label + ": " + std::strerror(error);
}

}  // namespace

std::variant<std::unique_ptr<FileSource>, std::string> FileSource::open(
    const std::filesystem::path& path) {
  const std::string label = path.string();
  // Opened without blocking, so that a FIFO with no writer cannot hang the run;
  // anything but a regular file is then refused.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return failure(label, errno);
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    const int error = errno;
    ::close(fd);
    return failure(label, error);
  }
  if (!S_ISREG(status.st_mode)) {
    ::close(fd);
    return label + ": not a GEDCOM file (no \"0 HEAD\" line)";
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  return std::unique_ptr<FileSource>(new FileSource(fd, label));
}

FileSource::~FileSource() { ::close(fd_); }

ReadResult FileSource::read(std::span<char> buffer) {
  for (;;) {
    const ssize_t got = ::read(fd_, buffer.data(), buffer.size());
    if (got >= 0) return {static_cast<std::size_t>(got), std::nullopt};
    if (errno == EINTR) continue;
    return {0, failure(label_, errno)};
  }
}

}  // namespace corvandel::gedcom
