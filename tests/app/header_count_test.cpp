/*
 * Checks that a record count is taken from the header bytes of a database file, and that the
 * channel used for reading is free again on success, on a missing file and on a fault. The tests
 * write real files into a temporary directory and read them through the file channels.
 */
#include "app/header_count.h"

#include <gtest/gtest.h>

#include <string>

#include "app/session.h"
#include "tui/dos_file_system.h"
#include "tui/file_channels.h"

namespace corvandel::app {
namespace {

TEST(HeaderCount, ReadsBytesTwoToElevenOfTheFile) {
  testing::TempDirectory directory;
  tui::DosFileSystem fileSystem(directory.path(), directory.path());
  tui::FileChannels files(fileSystem);
  struct Case {
    const char* what;
    std::string bytes;
    std::int32_t count;
  };
  // In the second case bytes 2 to 11 are 1234567890, which still fits a 32-bit count. Shorter
  // files count whatever digits they have, and none gives 0.
  const Case cases[] = {
      {"a whole header", testing::pafFile("      1234", 92, 3), 1234},
      {"digits past byte 11 do not count", "#12345678901234567890", 1234567890},
      {"a header of 5 bytes", "#1234", 1234},
      {"one byte", "#", 0},
      {"empty file", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::writeFile(directory.path() / "INDIV2.DAT", c.bytes);
    tui::Result<std::int32_t> count = readHeaderCount(files, "INDIV2.DAT");
    ASSERT_TRUE(count.ok());
    EXPECT_EQ(count.value(), c.count);
    EXPECT_EQ(files.freeChannel(), 1) << "the channel is closed again";
  }
}

TEST(HeaderCount, MissingFileCountsZeroAndDirectoryFaultsWithTheChannelFree) {
  testing::TempDirectory directory;
  tui::DosFileSystem fileSystem(directory.path(), directory.path());
  tui::FileChannels files(fileSystem);
  tui::Result<std::int32_t> missing = readHeaderCount(files, "MARR2.DAT");
  ASSERT_TRUE(missing.ok());
  EXPECT_EQ(missing.value(), 0);
  EXPECT_FALSE(std::filesystem::exists(directory.path() / "MARR2.DAT")) << "nothing is created";

  // Unlike a missing file, a directory of that name exists but cannot be opened for reading, so it
  // must surface as a fault.
  std::filesystem::create_directory(directory.path() / "INDIV2.DAT");
  tui::Result<std::int32_t> folder = readHeaderCount(files, "INDIV2.DAT");
  ASSERT_FALSE(folder.ok());
  EXPECT_EQ(folder.fault().number, tui::faults::kCannotOpen);
  EXPECT_EQ(files.freeChannel(), 1);
}

}  // namespace
}  // namespace corvandel::app
