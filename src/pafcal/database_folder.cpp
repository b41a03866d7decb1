// Files are opened without blocking and checked to be regular files before a
// byte is read, so that a pipe or a device in a file's place cannot hang the
// run or feed it endless bytes.
#include "pafcal/database_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "paf/records.h"
#include "text/ascii_case.h"

namespace corvandel::pafcal {

namespace {

std::string reason(int error) { return std::strerror(error); }

// Closes a descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  [[nodiscard]] int get() const { return fd_; }

 private:
  int fd_;
};

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && text::upperCaseAscii(a) == text::upperCaseAscii(b);
}

// The name in the folder that matches: the exact one, else the first in byte
// order that matches without regard to case. Nothing when none does; an error
// text when the folder cannot be listed.
std::variant<std::optional<std::string>, std::string> findName(int folderFd,
                                                               const std::filesystem::path& folder,
                                                               const std::string& name) {
  struct stat status {};
  if (::fstatat(folderFd, name.c_str(), &status, 0) == 0 || errno != ENOENT)
    return std::optional<std::string>(name);
  const int listFd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* listing = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
  if (!listing) {
    const int error = errno;
    if (listFd >= 0) ::close(listFd);
    return folder.string() + ": " + reason(error);
  }
  std::optional<std::string> found;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view candidate = entry->d_name;
    if (sameIgnoringCase(candidate, name) && (!found || candidate < *found))
      found = std::string(candidate);
  }
  ::closedir(listing);
  return found;
}

// A file of the folder: its bytes, nothing when it is missing, or an error.
struct FileRead {
  std::optional<std::string> bytes;
  std::string error;
};

FileRead failed(std::string error) { return {std::nullopt, std::move(error)}; }

// The bytes of an open file, up to limit; an error when it is no regular file
// or a read fails.
FileRead readUpTo(int fd, const std::string& shownPath, std::size_t limit) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) return failed(shownPath + ": " + reason(errno));
  if (S_ISDIR(status.st_mode)) return failed(shownPath + ": is a directory, not a PAF file");
  if (!S_ISREG(status.st_mode)) return failed(shownPath + ": not a regular file");
  std::string bytes(std::min<std::size_t>(limit, static_cast<std::size_t>(status.st_size)), '\0');
  std::size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) {
      if (bytes.size() >= limit) break;
      bytes.resize(std::min(limit, bytes.size() * 2 + 4096));  // the file grew
    }
    const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return failed(shownPath + ": " + reason(errno));
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  bytes.resize(filled);
  return {std::move(bytes), {}};
}

FileRead readFile(int folderFd, const std::filesystem::path& folder, const std::string& name,
                  std::size_t recordLength) {
  auto found = findName(folderFd, folder, name);
  if (auto* error = std::get_if<std::string>(&found)) return failed(*error);
  const std::optional<std::string>& actual = std::get<0>(found);
  if (!actual) return {};
  const std::string shown = (folder / *actual).string();
  const int fd = ::openat(folderFd, actual->c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return {};
    return failed(shown + ": " + reason(errno));
  }
  Descriptor file(fd);
  return readUpTo(file.get(), shown, kReachableRecords * recordLength);
}

}  // namespace

std::variant<LoadedDatabase, std::string> loadDatabase(const std::filesystem::path& folder,
                                                       const i18n::Phrases& phrases) {
  const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd < 0) return folder.string() + ": " + reason(errno);
  Descriptor folderHandle(folderFd);

  LoadedDatabase loaded;
  std::error_code ignored;
  loaded.folder = std::filesystem::canonical(folder, ignored);
  if (loaded.folder.empty()) loaded.folder = std::filesystem::absolute(folder, ignored);

  FileRead individuals = readFile(folderFd, folder, "INDIV2.DAT", paf::kIndividualRecordLength);
  if (!individuals.error.empty()) return individuals.error;
  if (!individuals.bytes)
    return phrases.tr("no PAF database in {folder} (no INDIV2.DAT)", {{"folder", folder.string()}});
  loaded.image.individuals = std::move(*individuals.bytes);

  // The files the lists can do without, and what their absence means.
  const struct {
    const char* name;
    std::size_t recordLength;
    std::string* bytes;
    std::string_view missing;
  } optional[] = {
      {"MARR2.DAT", paf::kMarriageRecordLength, &loaded.image.marriages,
       i18n::phrase("no {file} in {folder}: read as no marriages")},
      {"NAME2.DAT", paf::kNameRecordLength, &loaded.image.names,
       i18n::phrase("no {file} in {folder}: every name reads as empty")},
  };
  for (const auto& file : optional) {
    FileRead read = readFile(folderFd, folder, file.name, file.recordLength);
    if (!read.error.empty()) return read.error;
    if (read.bytes)
      *file.bytes = std::move(*read.bytes);
    else
      loaded.warnings.push_back(
          phrases.tr(file.missing, {{"file", file.name}, {"folder", folder.string()}}));
  }
  return loaded;
}

}  // namespace corvandel::pafcal
