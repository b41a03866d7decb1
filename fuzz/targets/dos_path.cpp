// The DOS path mapping on any text, over a small temporary tree: resolve,
// findFirst, entryExists and sameFile give a value or a fault for every text,
// and a resolved path never leaves the start directory unless the text asked
// for a host absolute path or the home directory.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "tui/dos_file_system.h"

namespace fs = std::filesystem;

namespace {

struct Tree {
  fs::path root;
  fs::path start;
  fs::path home;
  Tree() {
    std::string pattern = (fs::temp_directory_path() / "dospath.XXXXXX").string();
    root = mkdtemp(pattern.data());
    start = root / "start";
    home = root / "home";
    fs::create_directories(start / "PAF" / "DATA");
    fs::create_directories(home);
    for (const char* name : {"PAF/DATA/INDIV2.DAT", "PAF/DATA/indiv2.dat", "PRINT.DAT", ".hidden"})
      std::ofstream(start / name) << "x";
    fs::create_symlink("loop", start / "loop");
    mkfifo((start / "FIFO.DAT").c_str(), 0600);
  }
  ~Tree() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
};

bool inside(const fs::path& path, const fs::path& dir) {
  const fs::path rel = path.lexically_normal().lexically_relative(dir);
  return !rel.empty() && *rel.begin() != "..";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Tree tree;
  const corvandel::tui::DosFileSystem dos(tree.start, tree.home);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::size_t cut = text.find('\n');
  const std::string_view first = text.substr(0, cut);
  const std::string_view second = cut == std::string_view::npos ? first : text.substr(cut + 1);

  const auto resolved = dos.resolve(first);
  if (resolved.ok()) {
    const bool escapes = !first.empty() && (first[0] == '/' || first[0] == '~');
    if (!escapes && !inside(resolved.value(), tree.start) &&
        resolved.value().lexically_normal() != tree.start.lexically_normal())
      __builtin_trap();
  }
  (void)dos.findFirst(first);
  (void)dos.entryExists(first);
  (void)dos.sameFile(first, second);
  return 0;
}
