/*
 * Checks the packing of a date into four bytes, its display text and the reading of written dates.
 * Twelve bits hold the year, five the month, five the day and two the qualifier; the fourth byte
 * is the distance to a second year. decodeDate() turns the bytes into parts and text, encodeDate()
 * packs parts, and parseDateText() goes from text to bytes. Fixed examples pin the layout, and
 * wide loops then send values through one function and back through the other, so a change to the
 * layout has to be made on both sides.
 */
#include "paf/date.h"

#include <gtest/gtest.h>

#include <string>

#include "paf/date_encoder.h"

namespace corvandel::paf {
namespace {

PafDate bytes(unsigned a, unsigned b, unsigned c, unsigned d) {
  return {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(c),
          static_cast<std::uint8_t>(d)};
}

// The dot stands for a blank, as in the table of worked examples.
std::string dots(std::string text) {
  for (char& c : text)
    if (c == '.') c = ' ';
  return text;
}

TEST(DecodeDate, WorkedExamples) {
  struct Row {
    PafDate date;
    int day, month, year, qualifier;
    const char* text;
    // Zero stands for no second year, so rows without one can leave the field out.
    int secondYear = 0;
  };
  const Row rows[] = {
      {bytes(0x7C, 0x30, 0x96, 0x00), 5, 1, 1987, 2, "..5.Jan.1987"},
      {bytes(0x78, 0x06, 0x62, 0x00), 24, 12, 1920, 2, ".24.Dec.1920"},
      {bytes(0x76, 0xC1, 0x8C, 0x00), 3, 3, 1900, 0, ".BEF...3.Mar.1900"},
      {bytes(0x73, 0xA0, 0x01, 0x00), 0, 0, 1850, 1, ".ABT..___.____.1850"},
      {bytes(0x6F, 0x03, 0x03, 0x00), 0, 6, 1776, 3, ".AFT..___.Jun.1776"},
      {bytes(0x79, 0xE0, 0x02, 0x00), 0, 0, 1950, 2, ".___.____.1950"},
      {bytes(0x6A, 0x41, 0x32, 0x01), 12, 2, 1700, 2, ".12.Feb.1700/.1701", 1701},
      {bytes(0x00, 0x00, 0x00, 0x00), 0, 0, 0, -1, ".___.____._____"},
      {bytes(0x00, 0x07, 0x00, 0x00), 0, 14, 0, -1, ".___.SUBMITTED._____"},
      {bytes(0x00, 0x06, 0x81, 0x00), 0, 13, 0, -1, ".___.SEE.NOTES._____"},
      {bytes(0x00, 0x0C, 0x80, 0x00), 0, 25, 0, -1, ".___.._____"},
      {bytes(0x00, 0x04, 0x1E, 0x00), 7, 8, 0, -1, "..7.Aug._____"},
      {bytes(0x00, 0x00, 0x00, 0x05), 0, 0, 0, -1, ".___.____._____/.5", 5},
      {bytes(0x7D, 0x00, 0x7E, 0x00), 31, 0, 2000, 2, ".31.____.2000"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    const DateParts parts = decodeDate(row.date);
    EXPECT_EQ(parts.day, row.day);
    EXPECT_EQ(parts.month, row.month);
    EXPECT_EQ(parts.year, row.year);
    EXPECT_EQ(parts.qualifier, row.qualifier);
    EXPECT_EQ(parts.text, dots(row.text));
    EXPECT_EQ(parts.secondYear, row.secondYear);
  }
}

TEST(DecodeDate, SecondYearOnlyForAFourByteText) {
  EXPECT_EQ(decodeDate(std::string_view("\x6A\x41\x32", 3)).text, " 12 Feb 1700");
  // The length has to be given. Without it the view would stop at the zero byte and be four bytes
  // long, and the second year would appear.
  EXPECT_EQ(decodeDate(std::string_view("\x6A\x41\x32\x01\x00", 5)).text, " 12 Feb 1700");
  // Missing bytes count as zero.
  EXPECT_EQ(decodeDate(std::string_view()).text, " ___ ____ _____");
}

TEST(DecodeDate, EveryPatternDecodesWithinItsRanges) {
  // The first byte only adds to the year, so four samples of it are enough, while the other two
  // run through all their values. The largest pattern gives year 4095, month 31 and day 31.
  for (unsigned b1 : {0x00u, 0x01u, 0x7Cu, 0xFFu})
    for (unsigned b2 = 0; b2 < 256; ++b2)
      for (unsigned b3 = 0; b3 < 256; ++b3) {
        const DateParts parts = decodeDate(bytes(b1, b2, b3, 0));
        // These lines work out the fields with shifts, independently of the decoder. An assertion
        // stops at the first bad pattern, so that one mistake does not print thousands of
        // failures.
        ASSERT_EQ(parts.year, static_cast<int>(b1 * 16 + (b2 >> 4)));
        ASSERT_EQ(parts.month, static_cast<int>((b2 & 15) * 2 + (b3 >> 7)));
        ASSERT_EQ(parts.day, static_cast<int>((b3 >> 2) & 31));
        ASSERT_EQ(parts.qualifier, parts.year == 0 ? -1 : static_cast<int>(b3 & 3));
        ASSERT_EQ(parts.text.front(), ' ');
      }
}

TEST(MonthText, MonthsStatusWordsAndNothingElse) {
  EXPECT_EQ(monthText(1), "Jan");
  EXPECT_EQ(monthText(12), "Dec");
  EXPECT_EQ(monthText(13), "SEE NOTES");
  EXPECT_EQ(monthText(21), "DNS/CAN");
  EXPECT_EQ(monthText(24), "CHILD");
  // Code 0 and codes outside the table give an empty text, so a caller may pass a decoded month
  // without checking it first.
  EXPECT_EQ(monthText(0), "");
  EXPECT_EQ(monthText(25), "");
  EXPECT_EQ(monthText(-1), "");
}

TEST(Bits, ByteToBitsAndBack) {
  EXPECT_EQ(byteToBits(5), "00000101");
  EXPECT_EQ(byteToBits(255), "11111111");
  EXPECT_EQ(bitsToInt("00101"), 5);
  // An empty string counts as zero, and strings shorter than eight bits are accepted, as the five
  // bits above show.
  EXPECT_EQ(bitsToInt(""), 0);
  for (int value = 0; value < 256; ++value) ASSERT_EQ(bitsToInt(byteToBits(value)), value);
}

TEST(EncodeDate, DecodeGivesBackEveryPart) {
  // 15 and 16 lie on both sides of the point where the year spills from the second byte into the
  // first, and 4095 is the largest value that twelve bits hold.
  const int years[] = {0, 1, 15, 16, 255, 1066, 1700, 1850, 1987, 2026, 4094, 4095};
  const int offsets[] = {0, 1, 2, 99, 255};
  for (int year : years)
    for (int offset : offsets)
      for (int month = 0; month < 32; ++month)
        for (int day = 0; day < 32; ++day)
          for (int qualifier = 0; qualifier < 4; ++qualifier) {
            const DateParts parts = decodeDate(encodeDate(day, month, year, qualifier, offset));
            ASSERT_EQ(parts.day, day);
            ASSERT_EQ(parts.month, month);
            ASSERT_EQ(parts.year, year);
            ASSERT_EQ(parts.qualifier, year == 0 ? -1 : qualifier);
            if (offset != 0) {
              // The second year is a sum and may pass the twelve-bit limit: 4095 with a distance
              // of 255 is shown as 4350.
              ASSERT_NE(parts.text.find("/ " + std::to_string(year + offset)), std::string::npos);
            }
          }
}

TEST(ParseDateText, AsPeopleWriteThem) {
  struct Row {
    const char* written;
    const char* shown;
  };
  const Row rows[] = {
      {"15 Mar 1950", " 15 Mar 1950"},
      {"5 jan 1987", "  5 Jan 1987"},
      {"ABT 1850", " ABT  ___ ____ 1850"},
      {"AFT Jun 1776", " AFT  ___ Jun 1776"},
      {"bef 3 Mar 1900", " BEF   3 Mar 1900"},
      {"12 Feb 1700/1701", " 12 Feb 1700/ 1701"},
      {"12 Feb 1700/01", " 12 Feb 1700/ 1701"},
      {"SUBMITTED", " ___ SUBMITTED _____"},
      {"see notes", " ___ SEE NOTES _____"},
      {"DNS/CAN 1900", " ___ DNS/CAN 1900"},
      {"7 Aug", "  7 Aug _____"},
      {"Aug 1950", " ___ Aug 1950"},
      {"31 ____ 2000", " 31 ____ 2000"},
      {"", " ___ ____ _____"},
      {"  ", " ___ ____ _____"},
      {"[00 0C 80 00]", " ___  _____"},
      {"[00000005]", " ___ ____ _____/ 5"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.written);
    std::string error;
    const std::optional<PafDate> date = parseDateText(row.written, error);
    ASSERT_TRUE(date.has_value()) << error;
    EXPECT_EQ(decodeDate(*date).text, row.shown);
  }
  std::string error;
  // Compared as bytes because the text cannot show everything: with year 0 the decoder reports -1
  // and hides the stored qualifier bits.
  EXPECT_EQ(parseDateText("", error), kEmptyDate);
  EXPECT_EQ(parseDateText("[6A 41 32 01]", error), bytes(0x6A, 0x41, 0x32, 0x01));
  // The worked examples come out byte for byte.
  EXPECT_EQ(parseDateText("5 Jan 1987", error), bytes(0x7C, 0x30, 0x96, 0x00));
  EXPECT_EQ(parseDateText("BEF 3 Mar 1900", error), bytes(0x76, 0xC1, 0x8C, 0x00));
  EXPECT_EQ(parseDateText("AFT Jun 1776", error), bytes(0x6F, 0x03, 0x03, 0x00));
}

TEST(ParseDateText, ReadsBackTheTextsOfTheLists) {
  // Codes 25 to 31 have no word, and a second year without a first has no
  // written form: those need raw bytes.
  const int years[] = {0, 1, 9, 10, 999, 1700, 1987, 4095};
  for (int year : years)
    for (int month = 0; month <= 24; ++month)
      for (int day = 0; day < 32; ++day)
        for (int qualifier = 0; qualifier < 4; ++qualifier)
          for (int offset : {0, 1, 255}) {
            // This pair shows a second year alone, which can be entered only in brackets.
            if (year == 0 && offset != 0) continue;
            const DateParts shown = decodeDate(encodeDate(day, month, year, qualifier, offset));
            std::string error;
            const std::optional<PafDate> back = parseDateText(shown.text, error);
            ASSERT_TRUE(back.has_value()) << shown.text << ": " << error;
            const DateParts again = decodeDate(*back);
            ASSERT_EQ(again.text, shown.text);
            ASSERT_EQ(again.day, day);
            ASSERT_EQ(again.month, month);
            ASSERT_EQ(again.year, year);
            // Compared with the decoded value and not with the loop variable, since for year 0 the
            // decoder gives -1 for all four qualifiers.
            ASSERT_EQ(again.qualifier, shown.qualifier);
          }
  std::string error;
  EXPECT_EQ(parseDateText(" ___ ____ _____", error), kEmptyDate);
}

TEST(ParseDateText, RefusesWhatIsNoDate) {
  // Several cases lie just past a limit: 5000 is more than twelve bits hold, 1700/1699 would need
  // a distance of -1 and 1700/2000 one of 300, where a byte ends at 255. A written day 0 is
  // refused although a missing day is stored as 0.
  for (const char* text : {"ABT", "32 Mar 1950", "0 Mar 1950", "15 Mars 1950", "15 1950", "1950 Mar",
                           "1 2 3 4", "5000", "1700/1699", "1700/2000", "[6A 41 32]", "[6A 41 32 0G]",
                           "[6A 41 32 01", "Mar 19x0"}) {
    SCOPED_TRACE(text);
    std::string error;
    EXPECT_FALSE(parseDateText(text, error).has_value());
    // A refusal must also say why, since the caller has only this text to show.
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace corvandel::paf
