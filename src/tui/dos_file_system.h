// DOS path texts on the host file system.
//
// Drive C: is the directory the program was started in; `\` alone and the
// current directory of C: are that directory too. A: and B: and every other
// letter have no disk. `\` and `/` both separate names; a path that begins with
// `/` is a host absolute path, `~` begins at the home directory, and every other
// path is relative to the start directory, `..` never climbing above C:'s root.
// A name with no exact match is looked up without regard to ASCII case (the
// first match in byte order wins). Texts are CP437 and become UTF-8 host names.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "tui/fault.h"

namespace corvandel::tui {

/// DOS path texts mapped onto the host below the start directory, as above.
class DosFileSystem {
 public:
  /// startDirectory is drive C:; homeDirectory is where `~` begins.
  DosFileSystem(std::filesystem::path startDirectory, std::filesystem::path homeDirectory);

  /// The host path that a DOS path text names, looked up as described above; the
  /// last name need not exist. Faults: 64 for a bad name (* ? < > | " or a control
  /// character, or too long), 71 for a drive with no disk, 76 for a missing
  /// directory on the way.
  [[nodiscard]] Result<std::filesystem::path> resolve(std::string_view dosPath) const;

  /// DOS find-first with attribute mask 16: a regular file or a directory matches;
  /// hidden names (a leading `.`) and system entries (devices, pipes, sockets) do
  /// not. `*` and `?` match as DOS matches them. Any error gives false.
  [[nodiscard]] bool findFirst(std::string_view dosPath) const;

  /// Whether an entry of exactly that name exists, of any kind, hidden ones
  /// included; no wildcards. The test behind the overwrite question.
  [[nodiscard]] bool entryExists(std::string_view dosPath) const;

  /// Whether two DOS paths name the same existing host file (device and inode).
  [[nodiscard]] bool sameFile(std::string_view first, std::string_view second) const;

  /// The host directory of drive C:.
  [[nodiscard]] const std::filesystem::path& startDirectory() const { return start_; }

 private:
  std::filesystem::path start_;
  std::filesystem::path home_;
};

/// The fault number for a host errno (design table: 76, 75, 70, 61, 64, 57).
[[nodiscard]] Fault faultFromErrno(int error);

}  // namespace corvandel::tui
