#include "support/temp_directory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

namespace corvandel::testing {

TempDirectory::TempDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "corvandel-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "cannot make a temporary directory";
    return;
  }
  path_ = pattern;
  // mkdtemp makes it 700; the permission tests' unprivileged children need to enter it.
  ::chmod(path_.c_str(), 0755);
}

TempDirectory::~TempDirectory() {
  if (path_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempDirectory::write(const std::filesystem::path& relative,
                                           const std::string& bytes) const {
  const std::filesystem::path full = path_ / relative;
  writeFile(full, bytes);
  return full;
}

std::filesystem::path TempDirectory::makeDirectory(const std::filesystem::path& relative) const {
  std::filesystem::create_directories(path_ / relative);
  return path_ / relative;
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace corvandel::testing
