// Writing a PAF database from a fixture: the bytes of the three files, and
// the files themselves, replaced whole or not at all.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "paf/fixture.h"

namespace corvandel::paf {

/// The bytes of INDIV2.DAT, MARR2.DAT and NAME2.DAT.
struct DatabaseImage {
  std::string individuals;
  std::string marriages;
  std::string names;
};

/// Lays out the three files. Each distinct name is stored once in NAME2.DAT,
/// whose record 1 (reference 0) stays empty for a missing name. The headers
/// carry the counts (a count line, else the highest RIN or MRIN or gap) as
/// decimal text in bytes 2-11; raw bytes are laid last. Fails only when the
/// names do not fit NAME2.DAT's references.
[[nodiscard]] std::variant<DatabaseImage, FixtureError> buildDatabase(const Fixture& fixture);

/// The header record text of a count: right-aligned in bytes 2-11.
[[nodiscard]] std::string headerCountText(std::int32_t count);

/// Writes the three files into directory (created if missing) through
/// temporary files renamed at the end; on failure nothing of them is left and
/// the reason is returned.
[[nodiscard]] std::optional<std::string> writeDatabaseFiles(const std::filesystem::path& directory,
                                                            const DatabaseImage& image);

/// Reads the three files of a directory; a missing file reads as empty.
[[nodiscard]] DatabaseImage readDatabaseFiles(const std::filesystem::path& directory);

}  // namespace corvandel::paf
