/*
 * Checks how the first bytes of a file are sorted into GEDCOM, GEDZIP or neither. The first test
 * hands byte strings straight to sniffFileKind. The second writes real files and goes through
 * sniffFile, whose result holds either a kind or, for a path it cannot read, a message.
 */
#include "gedcom/file_kind.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "support/temp_directory.h"

namespace corvandel::gedcom {
namespace {

// text with a zero byte after (little-endian) or before (big-endian) each byte.
std::string utf16(std::string_view text, bool bigEndian) {
  // Right only for ASCII: each char is widened by itself, so "0" becomes 30 00 or 00 30. No byte
  // order mark is added; a case that wants one puts it in front.
  std::string out;
  for (char c : text) {
    if (bigEndian) out += '\0';
    out += c;
    if (!bigEndian) out += '\0';
  }
  return out;
}

TEST(FileKind, ToldFromTheFirstBytes) {
  // Literals with zero bytes carry their length, since a std::string made from a plain literal
  // ends at the first zero. A literal is split after an escape such as \xBF where the next
  // character is a hex digit, which the escape would otherwise swallow.
  const std::pair<std::string, FileKind> cases[] = {
      {"0 HEAD\r\n1 CHAR ANSEL\r\n", FileKind::Gedcom},
      {"0 HEAD", FileKind::Gedcom},
      {"0 HEAD \n", FileKind::Gedcom},
      {"\xEF\xBB\xBF" "0 HEAD\n", FileKind::Gedcom},
      {"\r\n\n  \t0\tHEAD\n", FileKind::Gedcom},
      {"\xFF\xFE" + utf16("0 HEAD\r\n", false), FileKind::Gedcom},
      {"\xFE\xFF" + utf16("0 HEAD\r\n", true), FileKind::Gedcom},
      {utf16("0 HEAD\n", false), FileKind::Gedcom},
      {utf16("\r\n0 HEAD\n", true), FileKind::Gedcom},
      {std::string("PK\x03\x04\x14\0\0\0", 8), FileKind::Gedzip},
      {std::string("PK\x05\x06", 4), FileKind::NotGedcom},
      {"", FileKind::NotGedcom},
      {"\n\n", FileKind::NotGedcom},
      {"0 HEADER\n", FileKind::NotGedcom},
      {"1 HEAD\n", FileKind::NotGedcom},
      {"0 @H1@ HEAD\n", FileKind::NotGedcom},
      {"0 INDI\n0 HEAD\n", FileKind::NotGedcom},
      {"0HEAD\n", FileKind::NotGedcom},
      {"<?xml version=\"1.0\"?>\n", FileKind::NotGedcom},
      {"\xFF\xFE" + utf16("0 INDI\n", false), FileKind::NotGedcom},
      {std::string("\x7F" "ELF\x02\x01", 6), FileKind::NotGedcom},
  };
  for (const auto& [bytes, kind] : cases) {
    SCOPED_TRACE(bytes);
    EXPECT_EQ(sniffFileKind(bytes), kind);
  }
  // Blank lines past the bytes looked at: no first line was seen.
  EXPECT_EQ(sniffFileKind(std::string(kSniffBytes, '\n') + "0 HEAD\n"), FileKind::NotGedcom);
}

TEST(FileKind, FilesOnDisk) {
  corvandel::testing::TempDirectory directory;
  ASSERT_TRUE(directory.ok());
  const auto kindOf = [](const std::filesystem::path& path) { return sniffFile(path); };
  EXPECT_EQ(std::get<FileKind>(kindOf(directory.write("a.ged", "0 HEAD\n0 TRLR\n"))), FileKind::Gedcom);
  EXPECT_EQ(std::get<FileKind>(kindOf(directory.write("b.txt", "Dear family,\n"))), FileKind::NotGedcom);
  const auto missing = kindOf(directory.path() / "none.ged");
  ASSERT_TRUE(std::holds_alternative<i18n::Message>(missing));
  EXPECT_NE(std::get<i18n::Message>(missing).english().find("none.ged: "), std::string::npos);
  const std::filesystem::path fifo = directory.path() / "fifo";
  // Opening a FIFO for reading normally waits for a writer, and none comes here, so a plain open
  // would hang the test.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_TRUE(std::holds_alternative<i18n::Message>(kindOf(fifo)));  // refused without blocking
  EXPECT_EQ(notGedcomMessage("b.txt").english(), "b.txt: not a GEDCOM file (no \"0 HEAD\" line)");
}

}  // namespace
}  // namespace corvandel::gedcom
