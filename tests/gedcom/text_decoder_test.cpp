#include "gedcom/text_decoder.h"

#include <gtest/gtest.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>

#include <string>
#include <vector>

#include "gedcom/reading.h"

namespace corvandel::gedcom {
namespace {

using testing::readText;
using testing::Warning;

std::string decodeAll(Charset charset, std::string_view raw, bool* bad = nullptr) {
  auto made = TextDecoder::forCharset(charset);
  EXPECT_TRUE(std::holds_alternative<TextDecoder>(made));
  bool badBytes = false;
  std::string text(std::get<TextDecoder>(made).decode(raw, false, badBytes));
  if (bad != nullptr) *bad = badBytes;
  return text;
}

TEST(TextDecoder, StackedAnselMarksMoveAfterTheirLetterAndCompose) {
  const std::pair<std::string, std::string> cases[] = {
      {"\xE2" "e", "é"},
      {"Jos\xE2" "e", "José"},
      {"\xE8" "u\xE8" "o", "üö"},
      {"\xF0" "c", "ç"},
      {"\xEA" "A", "Å"},
      {"Dvo\xE9" "r\xE1" "ak", "Dvořàk"},
      // Two marks above: kept in the order written, so each composes its own way.
      {"\xE3\xE1" "a", "ầ"},          // a, circumflex, grave: U+1EA7
      {"\xE8\xE2" "u", "ǘ"},          // u, diaeresis, acute: U+01D8
      {"\xE2\xE8" "u", "ú\xCC\x88"},  // u, acute, diaeresis: no single character
      // A mark below and one above compose in either order (NFC sorts them).
      {"\xF2\xE3" "a", "ậ"},
      {"\xE3\xF2" "a", "ậ"},
      {"\xE3\xF2" "A\xE2" "e", "Ậé"},
      // Three marks on one letter: the one without a composed form stays a mark.
      {"\xE6\xE2\xF2" "a", "ặ\xCC\x81"},
      // The double-wide marks span the two letters written between their halves.
      {"\xEB" "t\xEC" "s", "t\xCD\xA1s"},
      {"\xFA" "n\xFB" "g", "n\xCD\xA0g"},
      // A mark with no letter after it stands alone.
      {"e\xE2", "e\xC2\xA0\xCC\x81"},
      {"\xE2 ", " \xCC\x81"},
      // Letters of their own and GEDCOM's additions.
      {"\xA1" "ukasz \xB2" "rsted \xA5\xB5", "Łukasz ørsted Ææ"},
      {"Stra\xCF" "e \xC7 \xBE\xBF \xCD\xCE \xC8 \xAE", "Straße ß □■ eo € ʾ"},
  };
  for (const auto& [ansel, text] : cases) {
    SCOPED_TRACE(text);
    bool bad = true;
    EXPECT_EQ(decodeAll(Charset::Ansel, ansel, &bad), text);
    EXPECT_FALSE(bad);
  }
}

TEST(TextDecoder, BytesNotInTheSetBecomeReplacementCharacters) {
  struct Case {
    Charset charset;
    std::string raw;
    std::string text;
  };
  const Case cases[] = {
      {Charset::Utf8, "Zo\xEB", "Zo\xEF\xBF\xBD"},
      {Charset::Utf8, "\xC3\x28 \xE2\x82", "\xEF\xBF\xBD( \xEF\xBF\xBD\xEF\xBF\xBD"},
      {Charset::Utf8, "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
      {Charset::Utf8, "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong
      {Charset::Cp1252, "a\x81" "b\x8D\x8F\x90\x9D", "a\xEF\xBF\xBD" "b\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {Charset::Ascii, "\x80\x81", "€\xEF\xBF\xBD"},
      {Charset::Ansel, "a\xD5" "b\xFC", "a\xEF\xBF\xBD" "b\xEF\xBF\xBD"},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(std::string(charsetName(item.charset)) + " " + item.text);
    bool bad = false;
    EXPECT_EQ(decodeAll(item.charset, item.raw, &bad), item.text);
    EXPECT_TRUE(bad);
  }
}

TEST(TextDecoder, DecomposedTextComesOutComposed) {
  const std::pair<std::string, std::string> cases[] = {
      {"Mu\xCC\x88ller", "Müller"},
      {"A\xCC\x8A" "ngstro\xCC\x88m", "Ångström"},
      {"\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8", "각"},  // Hangul jamo, three to one
      {"\xCE\xB1\xCC\x81", "ά"},
      {"Σωκράτης", "Σωκράτης"},
      {"e\xCC\xA3\xCC\x82", "ệ"},
      {"e\xCC\x82\xCC\xA3", "ệ"},
  };
  for (const auto& [written, composed] : cases) {
    SCOPED_TRACE(composed);
    bool bad = false;
    EXPECT_EQ(decodeAll(Charset::Utf8, written, &bad), composed);
    EXPECT_FALSE(bad);
  }
}

// The decoder lets text below U+0300 pass without asking ICU: that holds only
// while every such character is NFC alone and composes with nothing before it.
TEST(TextDecoder, CharactersBelowTheCombiningMarksNeedNoNormalising) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  ASSERT_TRUE(U_SUCCESS(status));
  for (UChar32 c = 0; c < 0x300; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(u_getCombiningClass(c), 0);
    EXPECT_EQ(nfc->getCombiningClass(c), 0);
    EXPECT_TRUE(nfc->hasBoundaryBefore(c));
  }
}

TEST(TextDecoder, BadBytesGiveOneWarningNamingTheLine) {
  const auto read = readText("0 HEAD\n1 CHAR ANSI\n0 @I1@ INDI\n1 NAME A\x81\x81 /B\x90/\n2 CONC \x9D\n0 TRLR\n");
  ASSERT_EQ(read.lines.size(), 5U);
  EXPECT_EQ(read.lines[3].value, "A\xEF\xBF\xBD\xEF\xBF\xBD /B\xEF\xBF\xBD/\xEF\xBF\xBD");
  EXPECT_EQ(read.warnings,
            (std::vector<Warning>{{WarningKind::BadBytes, "f.ged:4: bytes not valid in CP1252, read as U+FFFD"}}));
}

TEST(TextDecoder, UnitsThatAreNoCharacterInUtf16BecomeReplacementCharacters) {
  // A lone high surrogate in a NAME, a lone low one in a NOTE, and an odd byte at the end.
  std::string utf16 = "\xFF\xFE";
  const auto put = [&utf16](std::string_view ascii) {
    for (char c : ascii) utf16 += std::string{c, '\0'};
  };
  put("0 HEAD\r\n0 @I1@ INDI\r\n1 NAME A");
  utf16 += std::string("\x00\xD8", 2);
  put("b\r\n1 NOTE ");
  utf16 += std::string("\x00\xDC", 2);
  put("\r\n1 NOTE \xE9");
  put("\r\n0 TRLR\r\n");
  utf16 += "x";
  const auto read = readText(utf16);
  ASSERT_EQ(read.lines.size(), 6U);
  EXPECT_EQ(read.lines[2].value, "A\xEF\xBF\xBD" "b");
  EXPECT_EQ(read.lines[3].value, "\xEF\xBF\xBD");
  EXPECT_EQ(read.lines[4].value, "\xC3\xA9");
  EXPECT_EQ(read.warnings,
            (std::vector<Warning>{{WarningKind::BadBytes, "f.ged:3: bytes not valid in UTF-16LE, read as U+FFFD"},
                                  {WarningKind::BadBytes, "f.ged:4: bytes not valid in UTF-16LE, read as U+FFFD"},
                                  {WarningKind::AfterTrailer, "f.ged:7: lines after \"0 TRLR\" are ignored"}}));
}

TEST(TextDecoder, AFileSayingAnselThatIsPlainAsciiReadsAsAscii) {
  const std::string tree = "0 HEAD\n1 CHAR ANSEL\n0 @I1@ INDI\n1 NAME John /Smith/\n1 BIRT\n2 DATE 1 JAN 1900\n0 TRLR\n";
  const auto ansel = readText(tree);
  EXPECT_EQ(ansel.charset, Charset::Ansel);
  EXPECT_TRUE(ansel.warnings.empty());
  auto utf8 = readText(tree.substr(0, 14) + "UTF-8" + tree.substr(19));
  utf8.lines[1].value = "ANSEL";
  EXPECT_EQ(ansel.lines, utf8.lines);
}

}  // namespace
}  // namespace corvandel::gedcom
