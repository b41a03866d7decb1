// Scratch directories and whole-file reads and writes for the tests.
#pragma once

#include <filesystem>
#include <string>

namespace corvandel::testing {

/// A fresh directory under the system's temporary directory, removed with all
/// it holds at the end. Mode 755, so that an unprivileged child can reach what
/// a test puts in it. When it cannot be made the test fails and ok() is false.
class TempDirectory {
 public:
  TempDirectory();
  ~TempDirectory();
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  [[nodiscard]] const std::filesystem::path& path() const { return path_; }
  [[nodiscard]] bool ok() const { return !path_.empty(); }
  /// The directory as a dbPath: a host absolute path ending in a separator.
  [[nodiscard]] std::string dbPath() const { return path_.string() + "/"; }

  /// Writes a file below the directory, making the directories on the way.
  std::filesystem::path write(const std::filesystem::path& relative, const std::string& bytes) const;
  /// Makes a directory (and those on the way) below the directory.
  std::filesystem::path makeDirectory(const std::filesystem::path& relative) const;

 private:
  std::filesystem::path path_;
};

/// Writes bytes as the whole of path, making its directories on the way.
void writeFile(const std::filesystem::path& path, const std::string& bytes);

/// The whole of a file; empty when it cannot be read.
[[nodiscard]] std::string readFile(const std::filesystem::path& path);

}  // namespace corvandel::testing
