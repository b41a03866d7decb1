// The header count reader on any bytes: paf::readNumber on the text itself, and
// readHeaderCount on a file holding it. Both give a value for every input, and
// the file's count is the number of its bytes 2 to 11.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

#include "app/header_count.h"
#include "paf/number_text.h"
#include "tui/dos_file_system.h"
#include "tui/file_channels.h"

namespace fs = std::filesystem;

namespace {

struct Directory {
  fs::path path;
  Directory() {
    std::string pattern = (fs::temp_directory_path() / "headercount.XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~Directory() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Directory dir;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::int32_t number = corvandel::paf::readNumber(text);

  // Plain digits read as themselves.
  if (size > 0 && size <= 9 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
      number != std::atoi(std::string(text).c_str()))
    __builtin_trap();

  std::ofstream(dir.path / "INDIV2.DAT", std::ios::binary).write(text.data(), static_cast<std::streamsize>(size));
  const corvandel::tui::DosFileSystem dos(dir.path, dir.path);
  corvandel::tui::FileChannels files(dos);
  const auto count = corvandel::app::readHeaderCount(files, "INDIV2.DAT");
  if (!count.ok()) __builtin_trap();
  const std::string_view field = size > 1 ? text.substr(1, 10) : std::string_view();
  if (count.value() != corvandel::paf::readNumber(field)) __builtin_trap();
  return 0;
}
