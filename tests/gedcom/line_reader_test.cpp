/*
 * Feeds GEDCOM text to LineReader and checks the level, cross reference, tag, value and number of
 * the lines it gives, and its warnings. Many tests use readText, which returns lines and warnings
 * together. The others drive a reader by hand: they call next until it returns false and, between
 * two calls, value or skipSubstructure for the line just given. Some compare two readings of the
 * same content with other line ends or read sizes, so that buffering cannot show in the result.
 * The last two cover memory use and a source that fails.
 */
#include "gedcom/line_reader.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own count of the bytes allocated; GCC ships no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "gedcom/file_source.h"
#include "gedcom/memory_source.h"
#include "gedcom/reading.h"
#include "support/temp_directory.h"

namespace corvandel::gedcom {
namespace {

using testing::readText;
using testing::ReadLine;
using testing::RecordedWarnings;
using testing::Warning;

// The lines of text joined with end.
std::string joinLines(const std::vector<std::string>& lines, const std::string& end = "\n") {
  // The last line gets an end too, so a text without a final line end has to be written out by
  // hand.
  std::string text;
  for (const std::string& line : lines) text += line + end;
  return text;
}

TEST(LineReader, ReadsEachPartAndKeepsTheValueAsItStands) {
  // One blank parts tag and value, and a second one belongs to the value: "2 DATE  5 AUG 1901"
  // gives " 5 AUG 1901". Extra blanks before the level or the tag are dropped.
  const std::string text = joinLines({
      "0 HEAD",
      "1 CHAR UTF-8",
      "",
      "   ",
      "0 @I1@ INDI",
      "  1 NAME John /Smith/",
      "\t 1 BIRT",
      "2 DATE  5 AUG 1901",
      "1 FAMS @F1@",
      "1 NOTE ",
      "1 _UID",
      "1   SEX\tM",
      "0 TRLR",
  });
  const auto read = readText(text);
  const std::vector<ReadLine> expected = {
      {0, "", "HEAD", "", 1},        {1, "", "CHAR", "UTF-8", 2},
      {0, "I1", "INDI", "", 5},      {1, "", "NAME", "John /Smith/", 6},
      {1, "", "BIRT", "", 7},        {2, "", "DATE", " 5 AUG 1901", 8},
      {1, "", "FAMS", "@F1@", 9},    {1, "", "NOTE", "", 10},
      {1, "", "_UID", "", 11},       {1, "", "SEX", "M", 12},
      {0, "", "TRLR", "", 13},
  };
  EXPECT_EQ(read.lines, expected);
  EXPECT_TRUE(read.warnings.empty());
}

TEST(LineReader, EveryKindOfLineEndGivesTheSameLinesAndNumbers) {
  const std::vector<std::string> lines = {"0 HEAD", "", "1 CHAR ANSEL", "0 @I1@ INDI", "1 NAME Ann", "",
                                          "", "1 NOTE a", "2 CONT b", "0 TRLR"};
  const auto reference = readText(joinLines(lines, "\n"));
  // Ten lines give six: three are empty and the CONT joins its NOTE.
  ASSERT_EQ(reference.lines.size(), 6U);
  EXPECT_EQ(reference.lines[4], (ReadLine{1, "", "NOTE", "a\nb", 8}));
  // A two-byte end must count once in either order. If LF CR were taken as two ends, the NOTE
  // would be numbered 15 instead of 8.
  const std::pair<const char*, const char*> ends[] = {{"\r\n", "CR LF"}, {"\r", "CR"}, {"\n\r", "LF CR"}};
  for (const auto& [end, name] : ends) {
    SCOPED_TRACE(name);
    const auto read = readText(joinLines(lines, end));
    EXPECT_EQ(read.lines, reference.lines);
    EXPECT_TRUE(read.warnings.empty());
  }
  // A file whose last line has no end, and one with mixed ends.
  EXPECT_EQ(readText("0 HEAD\r\n0 TRLR").lines.size(), 2U);
  const auto mixed = readText("0 HEAD\r\n1 A x\n\r1 B y\r1 C z\n0 TRLR\r\n");
  ASSERT_EQ(mixed.lines.size(), 5U);
  EXPECT_EQ(mixed.lines[3], (ReadLine{1, "", "C", "z", 4}));
}

TEST(LineReader, ContinuationsJoinOntoTheLineAbove) {
  const std::string text = joinLines({
      "0 HEAD",
      "0 @N1@ NOTE",
      "1 CONC Begins with",
      "1 CONC  CONC",
      "1 CONT second line",
      "1 CONT",
      "1 CONT after an empty line",
      "0 @I1@ INDI",
      "1 NAME Mary /Mac",
      "2 CONC Donald/",
      "2 SURN MacDonald",
      "2 CONC beside SURN: a line of its own",
      "1 CONC at the level of NAME: a line of its own",
      "0 TRLR",
  });
  const auto read = readText(text);
  // CONC appends its text directly and CONT puts a newline first. "1 CONC  CONC" has the value "
  // CONC", whose leading blank supplies the space after "with"; the bare CONT leaves an empty line
  // between two newlines.
  const std::vector<ReadLine> expected = {
      {0, "", "HEAD", "", 1},
      {0, "N1", "NOTE", "Begins with CONC\nsecond line\n\nafter an empty line", 2},
      {0, "I1", "INDI", "", 8},
      {1, "", "NAME", "Mary /MacDonald/", 9},
      {2, "", "SURN", "MacDonald", 11},
      {2, "", "CONC", "beside SURN: a line of its own", 12},
      {1, "", "CONC", "at the level of NAME: a line of its own", 13},
      {0, "", "TRLR", "", 14},
  };
  // A continuation stands one level below the line it extends. The level 2 CONC after SURN, itself
  // at level 2, is therefore not joined, and neither is the level 1 CONC after it.
  EXPECT_EQ(read.lines, expected);

  // Not asking for the value passes its continuations just the same.
  MemorySource source(text);
  RecordedWarnings warnings;
  LineReader reader(source, "f.ged", warnings);
  std::vector<std::string> tags;
  for (Line line; reader.next(line);) tags.emplace_back(line.tag);
  // The two CONC tags here are the lines that extend nothing; those inside NOTE and NAME are
  // passed by next itself.
  EXPECT_EQ(tags, (std::vector<std::string>{"HEAD", "NOTE", "INDI", "NAME", "SURN", "CONC", "CONC", "TRLR"}));
  EXPECT_TRUE(warnings.list.empty());
}

TEST(LineReader, DoubledAtSignsAreOne) {
  // Pairs are taken from the left and each becomes one sign: in "a@@@b" the first two give "@" and
  // the third stays as it is, which makes "a@@b".
  const std::pair<std::string, std::string> cases[] = {
      {"mail@@example.org", "mail@example.org"},
      {"mail@example.org", "mail@example.org"},
      {"@I12@", "@I12@"},
      {"@@@@", "@@"},
      {"a@@@b", "a@@b"},
      {"@@", "@"},
  };
  for (const auto& [written, meant] : cases) {
    SCOPED_TRACE(written);
    const auto read = readText("0 HEAD\n1 NOTE " + written + "\n0 TRLR\n");
    ASSERT_EQ(read.lines.size(), 3U);
    EXPECT_EQ(read.lines[1].value, meant);
  }
}

TEST(LineReader, LinesThatDoNotParseAreSkippedWithTheirSubstructure) {
  struct Case {
    std::string line;
    std::string warning;  // after "f.ged:3: "
    bool keepsVers;       // the line's substructure ends before "2 VERS 1"
    std::size_t warnings;
  };
  // A bad line at level 1 silently takes every deeper line with it: 4, 5 and "2 VERS 1" go, and
  // CHAR is next. The bad line at level 3 takes only 4 and 5, because 2 is not deeper than 3 and
  // fits below SOUR at level 1.
  const Case cases[] = {
      {"1NAME John", "no blank after the level", false, 1},
      {"1 @I1 INDI", "cross reference not of the form @XREF@", false, 1},
      {"1 @@ INDI", "cross reference not of the form @XREF@", false, 1},
      {"1 @I1@INDI", "no blank after the cross reference", false, 1},
      {"1 N\xC3\x84ME John", "tag with a byte that is not printable ASCII", false, 1},
      {"1 NA@ME John", "'@' in the tag", false, 1},
      {"1", "no tag", false, 1},
      {"1 @I1@", "no tag", false, 1},
      {"3 NAME John", "level 3 after a line of level 1", true, 1},
      // A line whose level is unknown takes nothing with it, so the deeper
      // lines after it jump and go their own way, with a warning of their own.
      {"x NAME John", "no level at the start of the line", true, 2},
      {"100 NAME John", "level of more than two digits", true, 2},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.line);
    const auto read = readText(joinLines({"0 HEAD", "1 SOUR x", item.line, "4 DEEPER", "5 STILL", "2 VERS 1",
                                          "1 CHAR UTF-8", "0 TRLR"}));
    std::vector<std::string> tags;
    for (const ReadLine& line : read.lines) tags.push_back(line.tag);
    const std::vector<std::string> withVers = {"HEAD", "SOUR", "VERS", "CHAR", "TRLR"};
    const std::vector<std::string> withoutVers = {"HEAD", "SOUR", "CHAR", "TRLR"};
    EXPECT_EQ(tags, item.keepsVers ? withVers : withoutVers);
    // After a line of unknown level, "4 DEEPER" is still measured against SOUR at level 1, so it
    // earns the second warning and takes "5 STILL" with it. The count is asserted first because
    // the next check reads element 0.
    ASSERT_EQ(read.warnings.size(), item.warnings);
    EXPECT_EQ(read.warnings[0], (Warning{WarningKind::BadLine, "f.ged:3: " + item.warning}));
  }
  // The first line of a file stands at level 0.
  const auto first = readText("1 HEAD\n0 TRLR\n");
  // Only the bad first line is dropped; the trailer after it is still read.
  EXPECT_EQ(first.lines.size(), 1U);
  EXPECT_EQ(first.warnings[0], (Warning{WarningKind::BadLine, "f.ged:1: level 1 on the first line"}));
}

TEST(LineReader, TheTrailerEndsTheFile) {
  const auto missing = readText("0 HEAD\n0 @I1@ INDI\n1 NAME Ann\n\n");
  EXPECT_EQ(missing.lines.size(), 3U);
  EXPECT_EQ(missing.warnings,
            (std::vector<Warning>{{WarningKind::NoTrailer, "f.ged:3: the file ends without a \"0 TRLR\" line"}}));

  const auto after = readText("0 HEAD\n0 TRLR\n\n0 @I1@ INDI\n1 NAME Ann\n0 @I2@ INDI\n");
  EXPECT_EQ(after.lines.size(), 2U);
  EXPECT_EQ(after.warnings,
            (std::vector<Warning>{{WarningKind::AfterTrailer, "f.ged:4: lines after \"0 TRLR\" are ignored"}}));

  // Old DOS files pad their end with Ctrl-Z or NUL bytes: no record there.
  const auto padded = readText(std::string("0 HEAD\r\n0 TRLR\r\n\x1A\x1A\0\0\r\n", 22));
  // The length 22 is 8 + 8 bytes for the two lines and 6 for the padding; without it the string
  // would end at the first NUL.
  EXPECT_EQ(padded.lines.size(), 2U);
  EXPECT_TRUE(padded.warnings.empty());
}

TEST(LineReader, AKeptValueIsCutAtTheLastWholeCharacterBefore4096Bytes) {
  // "a" then "é" (two bytes) to 10,000 bytes: byte 4,096 is the second half of an é.
  std::string long_value = "a";
  while (long_value.size() < 10'000) long_value += "\xC3\xA9";
  struct Case {
    const char* name;
    std::string text;
    std::size_t expectedSize;
  };
  // The first piece is "a" and 500 é, each later one 500 é, so no character is split between CONC
  // lines. As each é starts at an odd offset, 4,096 bytes would end in half of one, and the cut
  // falls back to 4,095.
  std::string inPieces = "0 HEAD\n1 NOTE " + long_value.substr(0, 1001) + "\n";
  for (std::size_t at = 1001; at < long_value.size(); at += 1000)
    inPieces += "2 CONC " + long_value.substr(at, 1000) + "\n";
  const Case cases[] = {
      {"one line", "0 HEAD\n1 NOTE " + long_value + "\n", 4095},
      {"in CONC pieces", inPieces, 4095},
      {"exactly 4,096 bytes", "0 HEAD\n1 NOTE " + long_value.substr(0, 4095) + "b\n", 4096},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.name);
    const auto read = readText(item.text + "0 TRLR\n", 4096, 4096);
    ASSERT_EQ(read.lines.size(), 3U);
    const std::string& value = read.lines[1].value;
    EXPECT_EQ(value.size(), item.expectedSize);
    EXPECT_EQ(value.substr(0, 4095), long_value.substr(0, 4095));
    EXPECT_EQ(read.lines[2].tag, "TRLR");
    if (item.expectedSize == 4096) {
      EXPECT_TRUE(read.warnings.empty());
    } else {
      EXPECT_EQ(read.warnings, (std::vector<Warning>{{WarningKind::ValueCut, "f.ged:2: value longer than 4,096 bytes, cut"}}));
    }
  }
}

TEST(LineReader, BlocksAndShortReadsChangeNothing) {
  // Lines that cross the reader's blocks at every offset: a kept value longer
  // than a block, an unread one far longer, and line ends split between reads.
  std::vector<std::string> lines = {"0 HEAD", "1 CHAR UTF-8"};
  for (int i = 0; i < 400; ++i) {
    lines.push_back("0 @I" + std::to_string(i) + "@ INDI");
    lines.push_back("1 NAME Zo\xC3\xAB /" + std::string(static_cast<std::size_t>(i % 37), 'x') + "/");
    // The lengths climb by 13 from 0 to 4,992 and then wrap, which keeps shifting where later
    // lines start. Values over 4,096 bytes are among them, so the reference has cut warnings for
    // the other readings to match.
    lines.push_back("1 NOTE " + std::string(static_cast<std::size_t>(i * 13 % 5000), 'n'));
    lines.push_back("2 CONT \xE2\x82\xAC");
  }
  lines.push_back("0 @N1@ NOTE " + std::string(300'000, 'z'));
  lines.push_back("0 TRLR");
  for (const char* end : {"\n", "\r\n"}) {
    const std::string text = joinLines(lines, end);
    const auto reference = readText(text);
    // HEAD and CHAR, three lines for each of the 400 records (the CONT joins its NOTE), then the
    // last NOTE and TRLR: 2 + 1,200 + 2.
    ASSERT_EQ(reference.lines.size(), 1204U);
    // At one byte a read, every CR LF and every multi-byte character is split between reads.
    for (std::size_t chunk : {1UL, 7UL, 4095UL, 65536UL}) {
      SCOPED_TRACE(chunk);
      const auto read = readText(text, chunk, 4096);
      EXPECT_EQ(read.lines, reference.lines);
      EXPECT_EQ(read.warnings, reference.warnings);
    }
  }
}

TEST(LineReader, SkipSubstructurePassesEverythingBelowTheLine) {
  const std::string text = joinLines({
      "0 HEAD",
      "1 SOUR prog",
      "2 VERS 1",
      "1 CHAR UTF-8",
      "0 @N1@ NOTE long",
      "1 CONT note",
      "1 SOUR @S1@",
      "2 PAGE 3",
      "3 CONC x",
      "0 @I1@ INDI",
      "1 NAME Ann",
      "1 SOUR @S1@",
      "2 PAGE 5",
      "2 DATA",
      "3 TEXT t",
      "1 BIRT",
      "2 DATE 1900",
      "0 TRLR",
  });
  MemorySource source(text, 5);
  RecordedWarnings warnings;
  LineReader reader(source, "f.ged", warnings, 4096);
  std::vector<std::string> seen;
  for (Line line; reader.next(line);) {
    seen.push_back(std::to_string(line.level) + std::string(line.tag));
    // Skipping stops at the first line no deeper than the one just given. From SOUR at level 1,
    // PAGE, DATA and TEXT are passed and BIRT, also at level 1, comes next; from NOTE at level 0,
    // its CONT goes as well.
    if (line.tag == "HEAD" || line.tag == "NOTE" || line.tag == "SOUR") reader.skipSubstructure();
    if (line.tag == "DATE") seen.push_back(std::string(reader.value()));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"0HEAD", "0NOTE", "0INDI", "1NAME", "1SOUR", "1BIRT", "2DATE", "1900",
                                            "0TRLR"}));
  EXPECT_TRUE(warnings.list.empty());
}

// The bytes the process has allocated and not freed.
std::size_t allocatedBytes() {
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer puts its own allocator in place of malloc, so the C library's figures would not
  // show these allocations.
  return __sanitizer_get_current_allocated_bytes();
#else
  // Large blocks are mapped on their own and counted in hblkhd, not in uordblks. Without that term
  // a buffer holding the whole long line could go unnoticed.
  const struct mallinfo2 info = ::mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

TEST(LineReader, AHundredMegabyteLineStreamsPastInBoundedMemory) {
  corvandel::testing::TempDirectory directory;
  ASSERT_TRUE(directory.ok());
  const std::filesystem::path path = directory.path() / "long.ged";
  {
    std::ofstream out(path, std::ios::binary);
    out << "0 HEAD\n1 CHAR UTF-8\n0 @N1@ NOTE ";
    const std::string megabyte(1 << 20, 'x');
    for (int i = 0; i < 100; ++i) out << megabyte;
    out << "\n1 CONT end\n0 @I1@ INDI\n1 NAME Ann\n0 TRLR\n";
    ASSERT_TRUE(out.good());
  }
  for (const bool askForValues : {false, true}) {
    SCOPED_TRACE(askForValues ? "values read" : "values not read");
    auto opened = FileSource::open(path);
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<FileSource>>(opened));
    RecordedWarnings warnings;
    // Taken after the file is opened but before the reader exists, so that the reader's own
    // buffers count towards the growth and what the source already holds does not.
    const std::size_t before = allocatedBytes();
    std::size_t most = before;
    {
      LineReader reader(*std::get<std::unique_ptr<FileSource>>(opened), "long.ged", warnings);
      std::vector<std::string> tags;
      std::size_t noteBytes = 0;
      for (Line line; reader.next(line);) {
        tags.emplace_back(line.tag);
        if (askForValues && line.tag == "NOTE") noteBytes = reader.value().size();
        // Sampled while the reader is alive, after value has been called, so a long line that was
        // kept would show here.
        most = std::max(most, allocatedBytes());
      }
      EXPECT_EQ(tags, (std::vector<std::string>{"HEAD", "CHAR", "NOTE", "INDI", "NAME", "TRLR"}));
      EXPECT_EQ(noteBytes, askForValues ? 4096U : 0U);
    }
    // The line is 100 MiB and the growth allowed is 2 MiB, so the reader cannot keep the line
    // whole, whether or not its value is asked for.
    EXPECT_LT(most - before, 2U << 20);
    // A value is cut, and the cut reported, only when it is asked for.
    EXPECT_EQ(warnings.list.size(), askForValues ? 1U : 0U);
  }
}

TEST(LineReader, ASourceThatFailsEndsTheLinesWithItsError) {
  // Past the look-ahead, so that the lines before the failure are read.
  class Failing final : public ByteSource {
   public:
    ReadResult read(std::span<char> buffer) override {
      // The error comes with a count of 0, and only once the whole text has been handed out.
      if (at_ == text_.size()) return {0, systemError("f.ged", EIO)};
      const std::size_t count = text_.copy(buffer.data(), buffer.size(), at_);
      at_ += count;
      return {count, std::nullopt};
    }

   private:
    // The 70,000 bytes keep the failure away from the first lines. The last line has no end, so
    // when the source fails it may be incomplete; the reader does not give it, and the tags stop
    // at INDI.
    std::string text_ = "0 HEAD\n1 CHAR UTF-8\n1 NOTE " + std::string(70'000, 'x') + "\n0 @I1@ INDI\n1 NAME Ann";
    std::size_t at_ = 0;
  };
  Failing source;
  RecordedWarnings warnings;
  LineReader reader(source, "f.ged", warnings);
  std::vector<std::string> tags;
  for (Line line; reader.next(line);) tags.emplace_back(line.tag);
  EXPECT_EQ(tags, (std::vector<std::string>{"HEAD", "CHAR", "NOTE", "INDI"}));
  // next returns false at the end of a file and on a failure alike; error tells the two apart. A
  // failed reading also gives no warning about a missing trailer.
  ASSERT_TRUE(reader.error());
  EXPECT_EQ(reader.error()->english(), "f.ged: Input/output error");
  EXPECT_TRUE(warnings.list.empty());
}

}  // namespace
}  // namespace corvandel::gedcom
