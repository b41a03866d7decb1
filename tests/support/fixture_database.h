// Test databases, written from fixture texts by the database writer.
#pragma once

#include <filesystem>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "paf/database_writer.h"
#include "paf/fixture.h"
#include "support/temp_directory.h"

namespace corvandel::testing {

/// The database image of a fixture text; fails the test on a refused fixture.
inline paf::DatabaseImage imageOf(std::string_view text) {
  auto parsed = paf::parseFixture(text);
  if (auto* error = std::get_if<paf::FixtureError>(&parsed)) {
    ADD_FAILURE() << "line " << error->line << ": " << error->reason;
    return {};
  }
  auto built = paf::buildDatabase(std::get<paf::Fixture>(parsed));
  if (auto* error = std::get_if<paf::FixtureError>(&built)) {
    ADD_FAILURE() << "line " << error->line << ": " << error->reason;
    return {};
  }
  return std::get<paf::DatabaseImage>(built);
}

/// Writes the database of a fixture text into directory.
inline void writeDatabase(std::string_view text, const std::filesystem::path& directory) {
  if (auto failure = paf::writeDatabaseFiles(directory, imageOf(text))) ADD_FAILURE() << *failure;
}

/// The text of a fixture kept under tests/fixtures.
inline std::string fixtureText(const std::string& name) {
  const std::filesystem::path path = std::filesystem::path(CORVANDEL_TEST_DIR) / "fixtures" / name;
  EXPECT_TRUE(std::filesystem::is_regular_file(path)) << "missing fixture " << name;
  return readFile(path);
}

}  // namespace corvandel::testing
