#include "app/file_exists.h"

namespace corvandel::app {

bool fileExists(const tui::DosFileSystem& fileSystem, std::string_view dosPath) {
  return fileSystem.findFirst(dosPath);
}

}  // namespace corvandel::app
