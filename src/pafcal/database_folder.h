// Reading a database folder into memory: each of the three files once, as far
// as any record number the lists can reach, found without regard to case.
#pragma once

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "i18n/phrases.h"
#include "paf/database_writer.h"

namespace corvandel::pafcal {

/// The bytes of a database folder, and what a reader should be told of them.
struct LoadedDatabase {
  paf::DatabaseImage image;
  std::filesystem::path folder;       // canonical when it could be made so
  std::vector<std::string> warnings;  // a missing MARR2.DAT or NAME2.DAT
};

/// The most of each file the lists can reach: record numbers up to 32,768.
inline constexpr std::size_t kReachableRecords = 32'768;

/// Reads INDIV2.DAT, MARR2.DAT and NAME2.DAT of folder. A missing MARR2.DAT or
/// NAME2.DAT reads as empty, with a warning. Anything else that keeps a file
/// from being read (a missing INDIV2.DAT or folder, a refused permission, a
/// directory, pipe or device in a file's place) is an error: one line that
/// names the file and the reason.
[[nodiscard]] std::variant<LoadedDatabase, std::string> loadDatabase(
    const std::filesystem::path& folder, const i18n::Phrases& phrases = i18n::englishPhrases());

}  // namespace corvandel::pafcal
