#include "gedcom/gedzip_source.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace corvandel::gedcom {
namespace {

TEST(GedzipSource, ZipIsToldByItsFirstFourBytes) {
  struct Case {
    std::string bytes;
    bool zip;
  };
  const Case cases[] = {
      {std::string("PK\3\4\x14\0", 6), true},
      {std::string("PK\3\4", 4), true},
      {std::string("PK\3", 3), false},
      {std::string("PK\5\6", 4), false},  // an empty zip's end record: no member to read
      {"0 HEAD", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    EXPECT_EQ(startsLikeZip(c.bytes), c.zip);
  }
}

// Everything a source gives: its bytes, then its error line, if any.
std::string drain(std::variant<std::unique_ptr<GedzipSource>, i18n::Message> opened) {
  if (auto* error = std::get_if<i18n::Message>(&opened)) return "error " + error->english();
  std::string bytes;
  std::vector<char> buffer(333);
  for (;;) {
    const ReadResult got = std::get<0>(opened)->read(buffer);
    if (got.error) return bytes + "error " + got.error->english();
    if (got.count == 0) return bytes;
    bytes.append(buffer.data(), got.count);
  }
}

// The fuzz target reads zips from memory; pafcal reads them from files. The fuzz
// seeds (every shape the source reads or refuses) must come out alike from both.
TEST(GedzipSource, ZipInMemoryReadsAsTheFile) {
  const std::filesystem::path seeds = std::filesystem::path(CORVANDEL_TEST_DIR) / "../fuzz/corpus/gedzip";
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(seeds)) {
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string label = entry.path().string();
    const std::string fromFile = drain(GedzipSource::open(entry.path()));
    EXPECT_EQ(drain(GedzipSource::open(std::span<const char>(bytes), label)), fromFile);
    EXPECT_FALSE(fromFile.empty());
    ++count;
  }
  EXPECT_GT(count, 0);
}

}  // namespace
}  // namespace corvandel::gedcom
