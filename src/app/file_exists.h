// The existence test of the database check.
#pragma once

#include <string_view>

#include "tui/dos_file_system.h"

namespace corvandel::app {

/// Whether DOS find-first finds an ordinary file or a directory matching the
/// path (wildcards as DOS matches them); hidden and system entries, and any
/// error (no such drive, directory or name, an empty path), give false.
[[nodiscard]] bool fileExists(const tui::DosFileSystem& fileSystem, std::string_view dosPath);

}  // namespace corvandel::app
