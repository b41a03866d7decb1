// Temporary database directories for the PAF tests, written by the fixture
// writer from text.
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "paf/database_writer.h"
#include "paf/fixture.h"

namespace corvandel::paf::testing {

/// A fresh directory under the system's temporary directory, removed at the end.
class TempDirectory {
 public:
  TempDirectory() {
    static std::atomic<int> serial{0};
    path_ = std::filesystem::temp_directory_path() /
            ("corvandel-paf-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDirectory() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  [[nodiscard]] const std::filesystem::path& path() const { return path_; }
  /// The directory as a dbPath: a host absolute path ending in a separator.
  [[nodiscard]] std::string dbPath() const { return path_.string() + "/"; }

 private:
  std::filesystem::path path_;
};

/// The database image of a fixture text; fails the test on a refused fixture.
inline DatabaseImage imageOf(std::string_view text) {
  auto parsed = parseFixture(text);
  if (auto* error = std::get_if<FixtureError>(&parsed)) {
    ADD_FAILURE() << "line " << error->line << ": " << error->reason;
    return {};
  }
  auto built = buildDatabase(std::get<Fixture>(parsed));
  if (auto* error = std::get_if<FixtureError>(&built)) {
    ADD_FAILURE() << "line " << error->line << ": " << error->reason;
    return {};
  }
  return std::get<DatabaseImage>(built);
}

/// Writes the database of a fixture text into directory.
inline void writeDatabase(std::string_view text, const std::filesystem::path& directory) {
  if (auto failure = writeDatabaseFiles(directory, imageOf(text))) ADD_FAILURE() << *failure;
}

/// The text of a fixture kept under tests/fixtures.
inline std::string fixtureText(const std::string& name) {
  std::ifstream in(std::filesystem::path(CORVANDEL_TEST_DIR) / "fixtures" / name, std::ios::binary);
  EXPECT_TRUE(in.good()) << "missing fixture " << name;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace corvandel::paf::testing
