#include "gedcom/charset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gedcom/reading.h"

namespace corvandel::gedcom {
namespace {

using testing::readText;
using testing::Warning;

TEST(Charset, DeclarationsInAnyCaseAndSpacing) {
  const std::pair<const char*, std::optional<Charset>> cases[] = {
      {"UTF-8", Charset::Utf8},         {"utf8", Charset::Utf8},
      {"UNICODE", Charset::Utf8},       {"ANSEL", Charset::Ansel},
      {" ansel ", Charset::Ansel},      {"ASCII", Charset::Ascii},
      {"ANSI", Charset::Cp1252},        {"IBM WINDOWS", Charset::Cp1252},
      {"ibm  windows", Charset::Cp1252}, {"Windows-1252", Charset::Cp1252},
      {"CP1252", Charset::Cp1252},      {"IBMPC", Charset::Cp437},
      {"IBM-PC", Charset::Cp437},       {"cp437", Charset::Cp437},
      {"IBM DOS", Charset::Cp437},      {"LATIN1", Charset::Latin1},
      {"ISO-8859-1", Charset::Latin1},  {"iso8859-1", Charset::Latin1},
      {"MACINTOSH", Charset::MacRoman}, {"MacRoman", Charset::MacRoman},
      {"EBCDIC", std::nullopt},         {"", std::nullopt},
      {"UTF-16", std::nullopt},         {"\xC3\x84NSI", std::nullopt},
      {"IBMWINDOWS", std::nullopt},
  };
  for (const auto& [value, charset] : cases) {
    SCOPED_TRACE(value);
    EXPECT_EQ(charsetOfDeclaration(value), charset);
  }
}

TEST(Charset, DecidedByMarkThenUtf16ZerosThenTheHeadsCharLine) {
  struct Case {
    const char* name;
    std::string bytes;
    Charset charset;
    std::size_t markBytes;
  };
  const Case cases[] = {
      {"UTF-8 mark over CHAR ANSEL", "\xEF\xBB\xBF" "0 HEAD\n1 CHAR ANSEL\n", Charset::Utf8, 3},
      {"UTF-16LE mark", std::string("\xFF\xFE" "0\0", 4), Charset::Utf16Le, 2},
      {"UTF-16BE mark", std::string("\xFE\xFF\0" "0", 4), Charset::Utf16Be, 2},
      {"UTF-16LE zeros", std::string("0\0 \0H\0", 6), Charset::Utf16Le, 0},
      {"UTF-16BE zeros", std::string("\0" "0\0 ", 4), Charset::Utf16Be, 0},
      {"UTF-16LE after a line end", std::string("\r\0\n\0" "0\0", 6), Charset::Utf16Le, 0},
      {"CHAR ANSI", "0 HEAD\n1 SOUR X\n2 VERS 1\n1 CHAR ANSI\n0 TRLR\n", Charset::Cp1252, 0},
      {"CHAR UNICODE on single bytes", "0 HEAD\r\n1 CHAR UNICODE\r\n", Charset::Utf8, 0},
      {"no CHAR", "0 HEAD\n1 GEDC\n2 VERS 7.0\n0 TRLR\n", Charset::Utf8, 0},
      {"CHAR below another line of HEAD", "0 HEAD\n1 SOUR X\n2 CHAR ANSEL\n0 TRLR\n", Charset::Utf8, 0},
      {"CHAR after HEAD", "0 HEAD\n0 @I1@ INDI\n1 CHAR ANSEL\n", Charset::Utf8, 0},
      {"CHAR when the first line is not HEAD", "0 @I1@ INDI\n1 CHAR ANSEL\n", Charset::Utf8, 0},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.name);
    const CharsetDecision decision = decideCharset(item.bytes, true);
    EXPECT_EQ(decision.charset, item.charset);
    EXPECT_EQ(decision.markBytes, item.markBytes);
    EXPECT_TRUE(decision.settled);
    EXPECT_FALSE(decision.unknownDeclaration);
  }
}

TEST(Charset, AnUnknownCharValueReadsAsUtf8WhenTheBytesAreElseAsCp1252) {
  const auto utf8 = readText("0 HEAD\n1 SOUR X\n1 CHAR Big5\n0 @I1@ INDI\n1 NAME Zo\xC3\xAB\n0 TRLR\n");
  EXPECT_EQ(utf8.charset, Charset::Utf8);
  EXPECT_EQ(utf8.lines[4].value, "Zoë");
  EXPECT_EQ(utf8.warnings, (std::vector<Warning>{{WarningKind::UnknownCharset,
                                                  "f.ged:3: unknown character set \"Big5\", read as UTF-8"}}));

  const auto cp1252 = readText("0 HEAD\n1 CHAR WINDOWS-1250\n0 @I1@ INDI\n1 NAME Zo\xEB\n0 TRLR\n");
  EXPECT_EQ(cp1252.charset, Charset::Cp1252);
  EXPECT_EQ(cp1252.lines[3].value, "Zoë");
  EXPECT_EQ(cp1252.warnings,
            (std::vector<Warning>{{WarningKind::UnknownCharset,
                                   "f.ged:2: unknown character set \"WINDOWS-1250\", read as CP1252"}}));
}

TEST(Charset, ACharLinePastTheLookAheadSetsTheRestOfTheFile) {
  // A HEAD whose lines fill more than the look-ahead before its CHAR line.
  std::string head = "0 HEAD\n";
  while (head.size() < 2 * kLookAheadBytes) head += "1 _NOTE " + std::string(70, '.') + "\n";
  const CharsetDecision early = decideCharset(head.substr(0, kLookAheadBytes), false);
  EXPECT_FALSE(early.settled);
  EXPECT_EQ(early.charset, Charset::Utf8);

  const auto ansi = readText(head + "1 CHAR ANSI\n0 @I1@ INDI\n1 NAME Fran\xE7ois\n0 TRLR\n");
  EXPECT_EQ(ansi.charset, Charset::Cp1252);
  EXPECT_EQ(ansi.lines.back().tag, "TRLR");
  EXPECT_EQ(ansi.lines[ansi.lines.size() - 2].value, "François");
  EXPECT_TRUE(ansi.warnings.empty());

  const auto unknown = readText(head + "1 CHAR KOI8-R\n0 @I1@ INDI\n1 NAME Fran\xE7ois\n0 TRLR\n");
  EXPECT_EQ(unknown.charset, Charset::Utf8);  // the look-ahead was valid UTF-8
  ASSERT_EQ(unknown.warnings.size(), 2U);
  EXPECT_EQ(unknown.warnings[0].kind, WarningKind::UnknownCharset);
  EXPECT_EQ(unknown.warnings[1].kind, WarningKind::BadBytes);

  // Once HEAD has ended, a CHAR line is just a line.
  const auto late = readText("0 HEAD\n0 @I1@ INDI\n1 CHAR ANSI\n1 NAME Zo\xC3\xAB\n0 TRLR\n");
  EXPECT_EQ(late.charset, Charset::Utf8);
  EXPECT_EQ(late.lines[3].value, "Zoë");
}

}  // namespace
}  // namespace corvandel::gedcom
