// One family tree written by Python's codecs (and an ANSEL encoder of the
// test's own) in every character set and line end, read back by the reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gedcom/file_source.h"
#include "gedcom/line_reader.h"
#include "gedcom/reading.h"
#include "support/child_process.h"
#include "support/temp_directory.h"

namespace corvandel::gedcom {
namespace {

using testing::ReadLine;
using testing::RecordedWarnings;

struct SetCase {
  const char* name;      // as write_encodings.py names it
  const char* declared;  // the CHAR value it writes
  Charset charset;
};

constexpr SetCase kUnicodeSets[] = {
    {"utf8", "UTF-8", Charset::Utf8},
    {"utf8-mark", "UTF-8", Charset::Utf8},
    {"utf8-nfd", "UTF-8", Charset::Utf8},
    {"utf16le-mark", "UNICODE", Charset::Utf16Le},
    {"utf16le", "UNICODE", Charset::Utf16Le},
    {"utf16be-mark", "UNICODE", Charset::Utf16Be},
    {"utf16be", "UNICODE", Charset::Utf16Be},
};
constexpr SetCase kOneByteSets[] = {
    {"ansel", "ANSEL", Charset::Ansel},     {"cp1252", "ANSI", Charset::Cp1252},
    {"cp437", "IBMPC", Charset::Cp437},     {"latin1", "ISO-8859-1", Charset::Latin1},
    {"macroman", "MACINTOSH", Charset::MacRoman},
};
constexpr const char* kEnds[] = {"lf", "crlf", "cr", "lfcr"};

// Accented Latin names that every set holds.
constexpr const char* kLatinTree =
    "0 HEAD\n"
    "1 SOUR TEST\n"
    "1 CHAR {CHAR}\n"
    "0 @I1@ INDI\n"
    "1 NAME Jörg /Müller/\n"
    "1 BIRT\n"
    "2 DATE 15 MAR 1950\n"
    "2 PLAC Zürich\n"
    "\n"
    "0 @I2@ INDI\n"
    "1 NAME François /Lefèvre/\n"
    "1 NOTE Née à Besançon,\n"
    "2 CONT Çà et là: ÅNGSTRÖM, Ñandú, Æbeltoft, Straße, \n"
    "2 CONC ¿qué? ¡sí! £5 @@ home\n"
    "0 @I3@ INDI\n"
    "1 NAME José María /Núñez/\n"
    "0 @F1@ FAM\n"
    "1 HUSB @I1@\n"
    "1 WIFE @I2@\n"
    "0 TRLR\n";

const std::vector<ReadLine> kLatinLines = {
    {0, "", "HEAD", "", 1},
    {1, "", "SOUR", "TEST", 2},
    {1, "", "CHAR", "{CHAR}", 3},
    {0, "I1", "INDI", "", 4},
    {1, "", "NAME", "Jörg /Müller/", 5},
    {1, "", "BIRT", "", 6},
    {2, "", "DATE", "15 MAR 1950", 7},
    {2, "", "PLAC", "Zürich", 8},
    {0, "I2", "INDI", "", 10},
    {1, "", "NAME", "François /Lefèvre/", 11},
    {1, "", "NOTE", "Née à Besançon,\nÇà et là: ÅNGSTRÖM, Ñandú, Æbeltoft, Straße, ¿qué? ¡sí! £5 @ home", 12},
    {0, "I3", "INDI", "", 15},
    {1, "", "NAME", "José María /Núñez/", 16},
    {0, "F1", "FAM", "", 17},
    {1, "", "HUSB", "@I1@", 18},
    {1, "", "WIFE", "@I2@", 19},
    {0, "", "TRLR", "", 20},
};

// Greek, Cyrillic and Central European names: Unicode sets only.
constexpr const char* kWideTree =
    "0 HEAD\n"
    "1 CHAR {CHAR}\n"
    "0 @I1@ INDI\n"
    "1 NAME Σωκράτης /Παπαδόπουλος/\n"
    "0 @I2@ INDI\n"
    "1 NAME Андрей /Каренин/\n"
    "0 @I3@ INDI\n"
    "1 NAME Łukasz /Dvořák/\n"
    "1 NOTE 𝔊 outside the BMP\n"
    "0 TRLR\n";

const std::vector<ReadLine> kWideLines = {
    {0, "", "HEAD", "", 1},
    {1, "", "CHAR", "{CHAR}", 2},
    {0, "I1", "INDI", "", 3},
    {1, "", "NAME", "Σωκράτης /Παπαδόπουλος/", 4},
    {0, "I2", "INDI", "", 5},
    {1, "", "NAME", "Андрей /Каренин/", 6},
    {0, "I3", "INDI", "", 7},
    {1, "", "NAME", "Łukasz /Dvořák/", 8},
    {1, "", "NOTE", "𝔊 outside the BMP", 9},
    {0, "", "TRLR", "", 10},
};

// Writes tree in each set and line end, then reads each file back.
void checkTree(const char* tree, std::vector<ReadLine> expected, const std::vector<SetCase>& sets) {
  corvandel::testing::TempDirectory directory;
  ASSERT_TRUE(directory.ok());
  const std::filesystem::path treePath = directory.write("tree.txt", tree);
  std::vector<std::string> argv = {"python3", std::string(CORVANDEL_TEST_DIR) + "/gedcom/write_encodings.py",
                                   treePath.string(), directory.path().string()};
  for (const SetCase& set : sets) argv.emplace_back(set.name);
  ASSERT_EQ(corvandel::testing::runProgram(argv), 0) << "python3 could not write the files";

  for (const SetCase& set : sets) {
    for (const char* end : kEnds) {
      const std::string name = std::string(set.name) + "." + end + ".ged";
      SCOPED_TRACE(name);
      auto opened = FileSource::open(directory.path() / name);
      ASSERT_TRUE(std::holds_alternative<std::unique_ptr<FileSource>>(opened));
      RecordedWarnings warnings;
      LineReader reader(*std::get<std::unique_ptr<FileSource>>(opened), name, warnings);
      std::vector<ReadLine> lines;
      for (Line line; reader.next(line);)
        lines.push_back({line.level, std::string(line.xref), std::string(line.tag), std::string(reader.value()),
                         line.number});
      std::vector<ReadLine> wanted = expected;
      for (ReadLine& line : wanted)
        if (line.tag == "CHAR") line.value = set.declared;
      EXPECT_EQ(lines, wanted);
      EXPECT_EQ(reader.charset(), set.charset);
      EXPECT_TRUE(warnings.list.empty()) << warnings.list.front();
    }
  }
}

TEST(Encodings, OneTreeReadsTheSameInEverySetAndLineEnd) {
  std::vector<SetCase> sets(std::begin(kUnicodeSets), std::end(kUnicodeSets));
  sets.insert(sets.end(), std::begin(kOneByteSets), std::end(kOneByteSets));
  checkTree(kLatinTree, kLatinLines, sets);
}

TEST(Encodings, GreekAndCyrillicReadTheSameInEveryUnicodeForm) {
  checkTree(kWideTree, kWideLines, std::vector<SetCase>(std::begin(kUnicodeSets), std::end(kUnicodeSets)));
}

}  // namespace
}  // namespace corvandel::gedcom
