#include "gedcom/file_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "gedcom/file_kind.h"

namespace corvandel::gedcom {

std::variant<RegularFile, i18n::Message> openRegularFile(const std::filesystem::path& path,
                                                         i18n::Message notRegular) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return systemError(path.string(), errno);
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    const int error = errno;
    ::close(fd);
    return systemError(path.string(), error);
  }
  if (!S_ISREG(status.st_mode)) {
    ::close(fd);
    return notRegular;
  }
  return RegularFile{fd, static_cast<std::uint64_t>(status.st_size)};
}

std::variant<std::unique_ptr<FileSource>, i18n::Message> FileSource::open(
    const std::filesystem::path& path) {
  std::string label = path.string();
  auto opened = openRegularFile(path, notGedcomMessage(label));
  if (auto* error = std::get_if<i18n::Message>(&opened)) return std::move(*error);
  const int fd = std::get<RegularFile>(opened).fd;
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  return std::unique_ptr<FileSource>(new FileSource(fd, std::move(label)));
}

FileSource::~FileSource() { ::close(fd_); }

ReadResult FileSource::read(std::span<char> buffer) {
  for (;;) {
    const ssize_t got = ::read(fd_, buffer.data(), buffer.size());
    if (got >= 0) return {static_cast<std::size_t>(got), std::nullopt};
    if (errno == EINTR) continue;
    return {0, systemError(label_, errno)};
  }
}

std::optional<i18n::Message> FileSource::rewind() {
  if (::lseek(fd_, 0, SEEK_SET) == 0) return std::nullopt;
  return systemError(label_, errno);
}

}  // namespace corvandel::gedcom
