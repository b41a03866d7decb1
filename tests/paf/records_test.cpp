#include "paf/records.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "paf/display_name.h"

namespace corvandel::paf {
namespace {

template <std::size_t N>
std::array<std::uint8_t, N> recordOf(std::string_view bytes) {
  std::array<std::uint8_t, N> record{};
  for (std::size_t i = 0; i < bytes.size() && i < N; ++i)
    record[i] = static_cast<std::uint8_t>(bytes[i]);
  return record;
}

TEST(DecodeIndividual, SixteenBitWordsAreLittleEndianAndSigned) {
  struct Row {
    std::uint8_t low, high;
    int value;
  };
  const Row rows[] = {{0xFF, 0xFF, -1}, {0x00, 0x80, -32768}, {0x2A, 0x00, 42},
                      {0x34, 0x82, -32204}, {0xFF, 0x7F, 32767}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.value);
    std::array<std::uint8_t, kIndividualRecordLength> bytes{};
    bytes[0] = row.low, bytes[1] = row.high;      // surname
    bytes[90] = row.low, bytes[91] = row.high;    // the last word
    const IndividualRecord record = decodeIndividual(bytes);
    EXPECT_EQ(record.surnameRef, row.value);
    EXPECT_EQ(record.word91, row.value);
  }
}

TEST(DecodeIndividual, EveryFieldInFileOrder) {
  // Byte i holds i, so each field shows where it was taken from.
  std::array<std::uint8_t, kIndividualRecordLength> bytes{};
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i + 1);
  auto word = [](int position) { return static_cast<std::int16_t>(position + 256 * (position + 1)); };
  const IndividualRecord r = decodeIndividual(bytes);
  EXPECT_EQ(r.surnameRef, word(1));
  EXPECT_EQ(r.givenNameRef1, word(3));
  EXPECT_EQ(r.givenNameRef2, word(5));
  EXPECT_EQ(r.givenNameRef3, word(7));
  EXPECT_EQ(r.word9, word(9));
  EXPECT_EQ(r.statusFlag, 11);
  EXPECT_EQ(r.birthDate, (PafDate{12, 13, 14, 15}));
  EXPECT_EQ(r.words16, (std::array<std::int16_t, 4>{word(16), word(18), word(20), word(22)}));
  EXPECT_EQ(r.date24, (PafDate{24, 25, 26, 27}));
  EXPECT_EQ(r.words28[3], word(34));
  EXPECT_EQ(r.deathDate, (PafDate{36, 37, 38, 39}));
  EXPECT_EQ(r.words40[0], word(40));
  EXPECT_EQ(r.date48, (PafDate{48, 49, 50, 51}));
  EXPECT_EQ(r.words52[3], word(58));
  EXPECT_EQ(r.text60, (std::array<std::uint8_t, 3>{60, 61, 62}));
  EXPECT_EQ(r.word63, word(63));
  EXPECT_EQ(r.text65, (std::array<std::uint8_t, 3>{65, 66, 67}));
  EXPECT_EQ(r.word68, word(68));
  EXPECT_EQ(r.text70, (std::array<std::uint8_t, 3>{70, 71, 72}));
  EXPECT_EQ(r.word73, word(73));
  EXPECT_EQ(r.word75, word(75));
  EXPECT_EQ(r.word77, word(77));
  EXPECT_EQ(r.word79, word(79));
  EXPECT_EQ(r.text81[0], 81);
  EXPECT_EQ(r.text81[9], 90);
  EXPECT_EQ(r.word91, word(91));
}

TEST(DecodeMarriage, EveryFieldInFileOrder) {
  std::array<std::uint8_t, kMarriageRecordLength> bytes{};
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i + 1);
  auto word = [](int position) { return static_cast<std::int16_t>(position + 256 * (position + 1)); };
  const MarriageRecord r = decodeMarriage(bytes);
  EXPECT_EQ(r.spouse1Rin, word(1));
  EXPECT_EQ(r.spouse2Rin, word(3));
  EXPECT_EQ(r.word5, word(5));
  EXPECT_EQ(r.marriageDate, (PafDate{7, 8, 9, 10}));
  EXPECT_EQ(r.words11, (std::array<std::int16_t, 4>{word(11), word(13), word(15), word(17)}));
  EXPECT_EQ(r.text19, (std::array<std::uint8_t, 3>{19, 20, 21}));
  EXPECT_EQ(r.words22, (std::array<std::int16_t, 3>{word(22), word(24), word(26)}));
  EXPECT_EQ(r.statusFlag, 28);
}

TEST(DecodeNameText, EndsAtTheFirstNulFromPositionThree) {
  struct Row {
    std::string bytes;
    std::string text;
  };
  const Row rows[] = {
      {std::string("\x05\x00\x00", 3), ""},
      {std::string("\x01\x02Smith   \0", 11), "Smith"},
      {std::string("\x01\x02  Lee\0", 8), "  Lee"},
      {std::string("\x00\x00     \0", 8), ""},
      {std::string("\x00\x00Van Dyke\0", 11), "Van Dyke"},
      {std::string(2, '\0') + std::string(19, 'A'), ""},            // no NUL at all
      {std::string(2, '\0') + std::string(18, 'A'), std::string(18, 'A')},  // NUL at 21
      {std::string("\x00\x00M\xFCller\0", 9), "M\xFCller"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(decodeNameText(recordOf<kNameRecordLength>(row.bytes)), row.text);
  }
}

TEST(ComposeDisplayName, GivenNamesThenTheSurnameInCapitals) {
  struct Row {
    const char *surname, *given1, *given2, *given3, *name;
  };
  const Row rows[] = {
      {"Miller", "John", "Henry", "", "John Henry MILLER"},
      {"Miller", "", "", "Ann", "Ann MILLER"},
      {"", "Anna", "", "", "Anna"},
      {"Lee", "", "", "", "LEE"},
      {"", "", "", "", ""},
      {"M\x81ller", "Hans", "", "", "Hans M\x81LLER"},  // 0x81 is u-umlaut, kept as stored
      {"O'NEILL", "Mary", "", "", "Mary O'NEILL"},
      {"Smith", "John", " Paul", "", "John  Paul SMITH"},
      {"Smith", " John", "", "", " John SMITH"},
      {"de la Cruz", "Ana", "", "", "Ana DE LA CRUZ"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(composeDisplayName(row.surname, row.given1, row.given2, row.given3, kCp437Names), row.name);
  }
}

}  // namespace
}  // namespace corvandel::paf
