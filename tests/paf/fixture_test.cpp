/*
 * Checks the path from fixture text to the three database files. parseFixture() reads lines of
 * fields divided by bars and returns either a Fixture or the first error with its line number.
 * Building then gives one image for individuals, one for marriages and one for names, with record
 * n at n times the record length and record 0 kept apart; names are stored once and referred to by
 * number. The parser tests look at the fields, the builder tests at byte positions, and the last
 * test writes the files and reads them back.
 */
#include "paf/fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "paf/date.h"
#include "paf/database_writer.h"
#include "support/fixture_database.h"

namespace corvandel::paf {
namespace {

Fixture parsed(std::string_view text) {
  auto result = parseFixture(text);
  if (auto* error = std::get_if<FixtureError>(&result)) {
    // The failure does not stop the test; an empty Fixture is returned. The size assertions in the
    // callers then end the test before an element is used.
    ADD_FAILURE() << "line " << error->line << ": " << error->reason;
    return {};
  }
  return std::get<Fixture>(result);
}

TEST(ParseFixture, IndividualsAndMarriages) {
  const Fixture fixture = parsed(
      "# a comment, then a blank line\n"
      "\n"
      "indi | 1 | John Henry | Miller | 15 Mar 1950 | | \n"
      "INDI|2|_ _ Ann|Miller|ABT 1850|3 Jan 1900|D\r\n"
      "indi | 3 | @7 | @-1\n"
      "marr | 1 | 1 | 2 | 12 Jun 1975 | Y\n"
      "marr | 2 | 0 | -5\n");
  ASSERT_EQ(fixture.individuals.size(), 3u);
  const FixtureIndividual& john = fixture.individuals[0];
  // Comment and blank lines count, so that the number agrees with what an editor shows.
  EXPECT_EQ(john.line, 3);
  EXPECT_EQ(john.rin, 1);
  EXPECT_EQ(john.givenNames[0].text, "John");
  EXPECT_EQ(john.givenNames[1].text, "Henry");
  EXPECT_EQ(john.givenNames[2].text, "");
  EXPECT_EQ(john.surname.text, "Miller");
  EXPECT_EQ(decodeDate(john.birthDate).text, " 15 Mar 1950");
  EXPECT_EQ(john.deathDate, kEmptyDate);
  EXPECT_EQ(john.statusFlag, 0);

  const FixtureIndividual& ann = fixture.individuals[1];
  EXPECT_EQ(ann.givenNames[0].text, "");
  EXPECT_EQ(ann.givenNames[2].text, "Ann");
  EXPECT_EQ(ann.statusFlag, 'D');
  EXPECT_EQ(decodeDate(ann.deathDate).text, "  3 Jan 1900");

  const FixtureIndividual& raw = fixture.individuals[2];
  EXPECT_TRUE(raw.givenNames[0].isReference);
  EXPECT_EQ(raw.givenNames[0].reference, 7);
  EXPECT_TRUE(raw.surname.isReference);
  EXPECT_EQ(raw.surname.reference, -1);

  ASSERT_EQ(fixture.marriages.size(), 2u);
  EXPECT_EQ(fixture.marriages[0].spouse1Rin, 1);
  EXPECT_EQ(fixture.marriages[0].spouse2Rin, 2);
  EXPECT_EQ(fixture.marriages[0].statusFlag, 'Y');
  EXPECT_EQ(fixture.marriages[1].spouse1Rin, 0);
  // Spouse numbers are not checked against the individuals, so a fixture can describe a marriage
  // that points to nobody.
  EXPECT_EQ(fixture.marriages[1].spouse2Rin, -5);
  EXPECT_EQ(fixture.marriages[1].marriageDate, kEmptyDate);
}

TEST(ParseFixture, NamesBecomeCp437AndEscapesStandAsTyped) {
  const Fixture fixture = parsed(
      "indi | 1 | Jürgen Ångström | Müller\n"
      "indi | 2 | \\sAnna Mary\\sAnn | \\sLee\\s\\s\n"
      "indi | 3 | A\\x0CB | O\"Brien\\|x\n"
      "indi | 4 | \\x81 | van der Berg\n");
  ASSERT_EQ(fixture.individuals.size(), 4u);
  EXPECT_EQ(fixture.individuals[0].givenNames[0].text, "J\x81rgen");
  EXPECT_EQ(fixture.individuals[0].givenNames[1].text, "\x8Fngstr\x94m");
  EXPECT_EQ(fixture.individuals[0].surname.text, "M\x81ller");
  EXPECT_EQ(fixture.individuals[1].givenNames[0].text, " Anna");
  EXPECT_EQ(fixture.individuals[1].givenNames[1].text, "Mary Ann");
  EXPECT_EQ(fixture.individuals[1].surname.text, " Lee  ");
  // The literal is split because C++ would otherwise take the B as a third hex digit.
  EXPECT_EQ(fixture.individuals[2].givenNames[0].text, "A\x0C" "B");
  EXPECT_EQ(fixture.individuals[2].surname.text, "O\"Brien|x");
  EXPECT_EQ(fixture.individuals[3].givenNames[0].text, "\x81");
  // Only given names are divided at blanks; a surname of several words stays one name.
  EXPECT_EQ(fixture.individuals[3].surname.text, "van der Berg");
}

TEST(ParseFixture, CountsGapsAndRawBytes) {
  const Fixture fixture = parsed(
      "count | INDIV2.DAT | 40\n"
      "gap | marr2.dat | 9\n"
      "raw | NAME2.DAT | 3 | 3 | 41 42 43\n"
      "raw | INDIV2.DAT | 0 | 2 | 2020 2031\n");
  ASSERT_EQ(fixture.counts.size(), 1u);
  EXPECT_EQ(fixture.counts[0].file, PafFile::Individuals);
  EXPECT_EQ(fixture.counts[0].count, 40);
  ASSERT_EQ(fixture.gaps.size(), 1u);
  EXPECT_EQ(fixture.gaps[0].file, PafFile::Marriages);
  EXPECT_EQ(fixture.gaps[0].number, 9);
  ASSERT_EQ(fixture.rawBytes.size(), 2u);
  EXPECT_EQ(fixture.rawBytes[0].file, PafFile::Names);
  EXPECT_EQ(fixture.rawBytes[0].number, 3);
  EXPECT_EQ(fixture.rawBytes[0].position, 3);
  EXPECT_EQ(fixture.rawBytes[0].bytes, "ABC");
  // Digits may be run together in pairs: 2020 2031 are four bytes, three blanks and the character
  // 1.
  EXPECT_EQ(fixture.rawBytes[1].bytes, "   1");
}

TEST(ParseFixture, RefusesBadLinesNamingTheLine) {
  struct Row {
    const char* text;
    int line;
    const char* reason;  // a part of the message
  };
  const Row rows[] = {
      {"indi | 1 | Ann\nperson | 2\n", 2, "begins with indi"},
      {"indi | 0 | Ann\n", 1, "a RIN must be a number from 1 to 32767"},
      {"indi | 40000\n", 1, "a RIN"},
      {"indi | x1\n", 1, "a RIN"},
      {"indi | 1\n\nindi | 1\n", 3, "already on line 1"},
      {"marr | 2\nmarr | 2\n", 2, "already on line 1"},
      {"indi | 1 | A B C D\n", 1, "at most three given names"},
      {"indi | 1 | Maximiliana-Josephina\n", 1, "is 21 bytes long"},
      {"indi | 1 | | Ann | 15 Mars 1950\n", 1, "not a date"},
      {"indi | 1 | | Ann | | 32 Jan 1950\n", 1, "a day is a number"},
      {"indi | 1 | | Ann | | | DD\n", 1, "a flag is one character"},
      {"indi | 1 | | Ann | | | D | extra\n", 1, "fields after it"},
      {"indi | 1 | A\\qB\n", 1, "unknown escape"},
      {"indi | 1 | A\\x4\n", 1, "unknown escape"},
      {"indi | 1 | Euro€\n", 1, "no CP437 character for €"},
      {"indi | 1 | \xC3\x28\n", 1, "not UTF-8"},
      {"indi | 1 | @40000\n", 1, "a name reference"},
      {"indi | 1 | A\\x00B\n", 1, "NUL"},
      {"marr | 1 | 1 | 70000\n", 1, "a RIN"},
      {"raw | PRINT.DAT | 1 | 1 | 00\n", 1, "INDIV2.DAT, MARR2.DAT or NAME2.DAT"},
      {"raw | NAME2.DAT | 1 | 20 | 00 00 00\n", 1, "past the end"},
      {"raw | NAME2.DAT | 1 | 22 | 00\n", 1, "a byte position"},
      {"raw | NAME2.DAT | 1 | 1 | 0G\n", 1, "pairs of hex digits"},
      {"raw | NAME2.DAT | 1 | 1 | 123\n", 1, "pairs of hex digits"},
      {"raw | NAME2.DAT | 1 | 1\n", 1, "fields after it"},
      {"count | NAME2.DAT | 3\n", 1, "no header count"},
      {"count | INDIV2.DAT | -1000000000\n", 1, "a count"},
      {"gap | INDIV2.DAT | -1\n", 1, "a record number"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    auto result = parseFixture(row.text);
    ASSERT_TRUE(std::holds_alternative<FixtureError>(result));
    const FixtureError& error = std::get<FixtureError>(result);
    EXPECT_EQ(error.line, row.line);
    // Only a part of the message is compared, so the rest of its wording may change without
    // breaking the test.
    EXPECT_NE(error.reason.find(row.reason), std::string::npos) << error.reason;
  }
}

TEST(BuildDatabase, NamesOnceRecordOneEmptyAndCountsInTheHeaders) {
  const DatabaseImage image = testing::imageOf(
      "indi | 1 | John | Miller | 15 Mar 1950 | 2 Feb 2001 | D\n"
      "indi | 3 | Ann John | Miller\n"
      "marr | 2 | 1 | 3 | 12 Jun 1975 | d\n");
  // Individuals: header and RINs 1 to 3; marriages: header and MRINs 1, 2.
  ASSERT_EQ(image.individuals.size(), 4u * kIndividualRecordLength);
  ASSERT_EQ(image.marriages.size(), 3u * kMarriageRecordLength);
  // The count is ten characters, right-aligned with blanks, and has a zero byte on each side. It
  // gives the highest record number, gap included, and not the number of people entered.
  EXPECT_EQ(image.individuals.substr(1, 10), "         3");
  EXPECT_EQ(image.marriages.substr(1, 10), "         2");
  EXPECT_EQ(image.individuals[0], '\0');
  EXPECT_EQ(image.individuals[11], '\0');

  // Names: reference 0 empty, then Miller 1, John 2, Ann 3.
  ASSERT_EQ(image.names.size(), 4u * kNameRecordLength);
  EXPECT_EQ(image.names.substr(0, 21), std::string(21, '\0'));
  // Two zero bytes stand before the text and the rest of the record is filled with zeros. The
  // length is passed because a plain literal would end at the first zero.
  EXPECT_EQ(image.names.substr(21, 21), std::string("\0\0Miller", 8) + std::string(13, '\0'));
  EXPECT_EQ(image.names.substr(42 + 2, 5), std::string("John\0", 5));
  EXPECT_EQ(image.names.substr(63 + 2, 4), std::string("Ann\0", 4));

  const std::string_view john = std::string_view(image.individuals).substr(92, 92);
  // Four two-byte references with the low byte first: the surname, then three given names. Miller
  // is 1 and John is 2; the unused places hold 0, the empty name.
  EXPECT_EQ(john.substr(0, 8), std::string("\x01\0\x02\0\0\0\0\0", 8));
  EXPECT_EQ(john[10], 'D');
  // 15 Mar 1950: 79E is the year, the low 1 gives month 3 together with the top bit of BE, and the
  // rest of BE is 15 * 4 + 2.
  EXPECT_EQ(john.substr(11, 4), std::string("\x79\xE1\xBE\x00", 4));
  EXPECT_NE(john.substr(35, 4), std::string(4, '\0'));
  const std::string_view ann = std::string_view(image.individuals).substr(3 * 92, 92);
  // Ann John points to Ann as 3 and to the same record 2 that John uses, since a name is stored
  // only once.
  EXPECT_EQ(ann.substr(0, 8), std::string("\x01\0\x03\0\x02\0\0\0", 8));
  // RIN 2 is a gap of zeros.
  EXPECT_EQ(image.individuals.substr(2 * 92, 92), std::string(92, '\0'));

  const std::string_view marriage = std::string_view(image.marriages).substr(2 * 28, 28);
  EXPECT_EQ(marriage.substr(0, 4), std::string("\x01\0\x03\0", 4));
  EXPECT_EQ(marriage[27], 'd');
}

TEST(BuildDatabase, GapsCountLinesAndRawBytes) {
  const DatabaseImage image = testing::imageOf(
      "indi | 1 | Ann\n"
      "gap | INDIV2.DAT | 5\n"
      "gap | NAME2.DAT | 4\n"
      "count | MARR2.DAT | 30\n"
      "raw | INDIV2.DAT | 0 | 2 | 20 20 31 32 20 33 34 20 20 20\n"
      "raw | NAME2.DAT | 4 | 3 | 53 6D 69 74 68 20 20 20\n");
  EXPECT_EQ(image.individuals.size(), 6u * 92);
  // Raw bytes are laid over the finished record, so they replace the count that the builder had
  // put into the header.
  EXPECT_EQ(image.individuals.substr(1, 10), "  12 34   ");
  // The count line changes only the number in the header; the file still consists of that one
  // record.
  EXPECT_EQ(image.marriages.size(), 28u);
  EXPECT_EQ(image.marriages.substr(1, 10), "        30");
  EXPECT_EQ(image.names.size(), 5u * 21);
  EXPECT_EQ(image.names.substr(4 * 21 + 2, 9), std::string("Smith   \0", 9));
}

TEST(WriteDatabaseFiles, WritesTheThreeFilesAndNoTemporaries) {
  testing::TempDirectory directory;
  const auto target = directory.path() / "PAF" / "DATA";
  testing::writeDatabase("indi | 1 | Ann | Lee\n", target);
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(target)) ++entries;
  // Exactly three entries also shows that no temporary file is left behind. The target lies two
  // levels below the new directory, so the missing levels must have been created.
  EXPECT_EQ(entries, 3u);
  const DatabaseImage back = readDatabaseFiles(target);
  EXPECT_EQ(back.individuals.size(), 2u * 92);
  EXPECT_EQ(back.marriages.size(), 28u);
  // Record 0, Lee and Ann make three name records.
  EXPECT_EQ(back.names.size(), 3u * 21);
}

}  // namespace
}  // namespace corvandel::paf
