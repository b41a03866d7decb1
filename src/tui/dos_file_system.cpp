// A DOS path text is walked one name at a time from its starting directory:
// drive C: and `\` begin at the start directory, `/` at the host root, `~` at
// the home directory. Every name but the last must be an existing directory;
// the last need not exist. Each name is first tried as typed and otherwise
// looked up without regard to ASCII case, so that a database copied from a DOS
// disk in upper case is found under the names the program asks for.
#include "tui/dos_file_system.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <optional>
#include <utility>
#include <vector>

#include "text/ascii_case.h"
#include "text/cp437.h"

namespace corvandel::tui {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxHostName = NAME_MAX;
constexpr std::size_t kMaxHostPath = PATH_MAX - 1;

bool isSeparator(char c) { return c == '\\' || c == '/'; }

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (text::upperCaseAscii(a[i]) != text::upperCaseAscii(b[i])) return false;
  return true;
}

bool isWildcard(char c) { return c == '*' || c == '?'; }

// The host name of one CP437 name, or fault 64 for a byte DOS refuses in a name.
Result<std::string> hostName(std::string_view name, bool allowWildcards) {
  std::string host;
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127 || c == '<' || c == '>' || c == '|' || c == '"' ||
        (isWildcard(c) && !allowWildcards))
      return Fault{faults::kBadFileName};
    host += text::glyphUtf8(byte);
  }
  if (host.size() > kMaxHostName) return Fault{faults::kBadFileName};
  return host;
}

// Where a walk ends: the directory that holds the last name, and that name as
// typed (CP437). The name is empty when the text names a directory itself (a
// root, a final separator, a final `.` or `..`).
struct Walk {
  fs::path directory;
  std::string finalName;
};

// Steps down from a root: `names` are the host names below `root`, and `..`
// never removes more than were added.
struct Position {
  fs::path root;
  std::vector<std::string> names;

  [[nodiscard]] fs::path path() const {
    fs::path result = root;
    for (const std::string& name : names) result /= name;
    return result;
  }
};

// The entry of directory that the host name `name` picks: the exact name when
// it exists, else the first in byte order of the names equal to it without
// regard to ASCII case; nothing when there is none.
Result<std::optional<std::string>> lookUp(const fs::path& directory, const std::string& name) {
  struct stat info {};
  const fs::path exact = directory / name;
  if (::lstat(exact.c_str(), &info) == 0) return std::optional<std::string>(name);
  if (errno != ENOENT) return faultFromErrno(errno);

  bool hasLetter = false;
  for (char c : name) hasLetter = hasLetter || isAsciiLetter(c);
  if (!hasLetter) return std::optional<std::string>();

  DIR* dir = ::opendir(directory.c_str());
  // An unreadable directory still lets exact names through; nothing else is known.
  if (dir == nullptr) return std::optional<std::string>();
  std::optional<std::string> best;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view candidate = entry->d_name;
    if (candidate == "." || candidate == "..") continue;
    if (!equalIgnoringAsciiCase(candidate, name)) continue;
    if (!best || candidate < *best) best = std::string(candidate);
  }
  ::closedir(dir);
  return best;
}

// Splits a name into its name and extension parts at the last dot.
std::pair<std::string_view, std::string_view> splitExtension(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

std::size_t utf8Length(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// One part (name or extension) against its pattern as DOS matches: `*` takes the
// rest of the part, `?` one character or none at the part's end, other
// characters match without regard to ASCII case.
bool matchPart(std::string_view pattern, std::string_view part) {
  std::size_t at = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char p = pattern[i];
    if (p == '*') return true;
    if (p == '?') {
      if (at < part.size())
        at += std::min(utf8Length(static_cast<unsigned char>(part[at])), part.size() - at);
      continue;
    }
    if (at >= part.size() || text::upperCaseAscii(part[at]) != text::upperCaseAscii(p)) return false;
    ++at;
  }
  return at == part.size();
}

bool matchDos(std::string_view pattern, std::string_view name) {
  const auto [patternName, patternExtension] = splitExtension(pattern);
  const auto [entryName, entryExtension] = splitExtension(name);
  return matchPart(patternName, entryName) && matchPart(patternExtension, entryExtension);
}

// Whether a host entry is what DOS find-first with mask 16 reports: a regular
// file or a directory (through a symbolic link too), not hidden.
bool isFindable(const fs::path& directory, std::string_view name) {
  if (name.empty() || name.front() == '.') return false;
  struct stat info {};
  const fs::path path = directory / std::string(name);
  if (::stat(path.c_str(), &info) != 0) return false;
  return S_ISREG(info.st_mode) || S_ISDIR(info.st_mode);
}

Result<Walk> walk(std::string_view text, const fs::path& start, const fs::path& home,
                  bool allowWildcards) {
  Position position{start, {}};
  if (text.size() >= 2 && text[1] == ':' && isAsciiLetter(text[0])) {
    // Only C: has a disk; its root and its current directory are both the start.
    if (text::upperCaseAscii(text[0]) != 'C') return Fault{faults::kDriveNotReady};
    text.remove_prefix(2);
  } else if (!text.empty() && text.front() == '/') {
    position.root = "/";
  } else if (!text.empty() && text.front() == '~' && (text.size() == 1 || isSeparator(text[1]))) {
    if (home.empty()) return Fault{faults::kPathNotFound};
    // The home directory is a host path, so `..` may climb above it to the host root.
    position.root = "/";
    for (const fs::path& part : home.relative_path()) position.names.push_back(part.string());
    text.remove_prefix(1);
  }

  std::vector<std::string_view> names;
  std::size_t begin = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && !isSeparator(text[i])) continue;
    if (i > begin) names.push_back(text.substr(begin, i - begin));
    begin = i + 1;
  }
  const bool endsInName = !text.empty() && !isSeparator(text.back()) && !names.empty() &&
                          names.back() != "." && names.back() != "..";
  std::string finalName;
  if (endsInName) {
    finalName = std::string(names.back());
    names.pop_back();
    Result<std::string> host = hostName(finalName, allowWildcards);
    if (!host.ok()) return host.fault();
  }
  // A name that can never be opened says so before any directory is looked at.
  for (std::string_view name : names)
    if (Result<std::string> host = hostName(name, false); !host.ok()) return host.fault();

  for (std::string_view name : names) {
    if (name == ".") continue;
    if (name == "..") {
      if (!position.names.empty()) position.names.pop_back();
      continue;
    }
    Result<std::string> host = hostName(name, false);
    const fs::path here = position.path();
    Result<std::optional<std::string>> found = lookUp(here, host.value());
    if (!found.ok()) return found.fault();
    if (!found.value()) return Fault{faults::kPathNotFound};
    struct stat info {};
    const fs::path next = here / *found.value();
    if (::stat(next.c_str(), &info) != 0) return faultFromErrno(errno);
    if (!S_ISDIR(info.st_mode)) return Fault{faults::kPathNotFound};
    position.names.push_back(*found.value());
  }

  fs::path directory = position.path();
  if (directory.native().size() + finalName.size() * 3 > kMaxHostPath)
    return Fault{faults::kBadFileName};
  return Walk{std::move(directory), std::move(finalName)};
}

// The host path of the walk's last name, looked up in its directory; the name
// as typed when nothing matches.
Result<fs::path> finalPath(const Walk& where) {
  if (where.finalName.empty()) return where.directory;
  Result<std::string> host = hostName(where.finalName, false);
  if (!host.ok()) return host.fault();
  Result<std::optional<std::string>> found = lookUp(where.directory, host.value());
  if (!found.ok()) return found.fault();
  return where.directory / found.value().value_or(host.value());
}

}  // namespace

DosFileSystem::DosFileSystem(std::filesystem::path startDirectory,
                             std::filesystem::path homeDirectory)
    : start_(std::move(startDirectory)), home_(std::move(homeDirectory)) {}

Result<std::filesystem::path> DosFileSystem::resolve(std::string_view dosPath) const {
  Result<Walk> where = walk(dosPath, start_, home_, false);
  if (!where.ok()) return where.fault();
  return finalPath(where.value());
}

bool DosFileSystem::findFirst(std::string_view dosPath) const {
  Result<Walk> where = walk(dosPath, start_, home_, true);
  if (!where.ok() || where.value().finalName.empty()) return false;
  const Walk& found = where.value();

  bool wildcards = false;
  for (char c : found.finalName) wildcards = wildcards || isWildcard(c);
  if (!wildcards) {
    Result<fs::path> path = finalPath(found);
    return path.ok() && isFindable(found.directory, path.value().filename().native());
  }

  Result<std::string> pattern = hostName(found.finalName, true);
  if (!pattern.ok()) return false;
  DIR* dir = ::opendir(found.directory.c_str());
  if (dir == nullptr) return false;
  bool any = false;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (matchDos(pattern.value(), name) && isFindable(found.directory, name)) {
      any = true;
      break;
    }
  }
  ::closedir(dir);
  return any;
}

bool DosFileSystem::entryExists(std::string_view dosPath) const {
  Result<Walk> where = walk(dosPath, start_, home_, false);
  if (!where.ok() || where.value().finalName.empty()) return false;
  Result<fs::path> path = finalPath(where.value());
  struct stat info {};
  return path.ok() && ::lstat(path.value().c_str(), &info) == 0;
}

bool DosFileSystem::sameFile(std::string_view first, std::string_view second) const {
  Result<fs::path> a = resolve(first);
  Result<fs::path> b = resolve(second);
  if (!a.ok() || !b.ok()) return false;
  struct stat infoA {};
  struct stat infoB {};
  if (::stat(a.value().c_str(), &infoA) != 0 || ::stat(b.value().c_str(), &infoB) != 0)
    return false;
  return infoA.st_dev == infoB.st_dev && infoA.st_ino == infoB.st_ino;
}

Fault faultFromErrno(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return Fault{faults::kPathNotFound};
    case EACCES:
    case EPERM:
    case EISDIR:
      return Fault{faults::kCannotOpen};
    case EROFS:
      return Fault{faults::kWriteProtected};
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return Fault{faults::kDiskFull};
    case ENAMETOOLONG:
      return Fault{faults::kBadFileName};
    default:
      return Fault{faults::kDeviceFailure};
  }
}

}  // namespace corvandel::tui
