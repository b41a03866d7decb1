// The paftool command line: make, dump, synth and gedcom on real files.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "lists/database_dump.h"
#include "paf/database_writer.h"
#include "paf/gedcom.h"
#include "paf/synthetic.h"
#include "paf/date.h"
#include "paf/date_encoder.h"
#include "support/child_process.h"
#include "support/fixture_database.h"

namespace corvandel::paf {
namespace {

struct ToolRun {
  int status = -1;
  std::string output;  // standard output and standard error together
};

// Runs paftool with arguments, no shell, its output gathered in a file.
ToolRun paftool(const std::vector<std::string>& arguments, const std::filesystem::path& scratch) {
  const std::filesystem::path outputPath = scratch / "paftool.out";
  std::vector<std::string> argv{CORVANDEL_PAFTOOL};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  ToolRun run;
  run.status = testing::runProgram(std::move(argv), outputPath);
  run.output = testing::readFile(outputPath);
  std::filesystem::remove(outputPath);
  return run;
}

std::filesystem::path fixturePath(const char* name) {
  return std::filesystem::path(CORVANDEL_TEST_DIR) / "fixtures" / name;
}

TEST(Paftool, MakeWritesTheDatabaseOfAFixture) {
  testing::TempDirectory scratch;
  const ToolRun run = paftool({"make", fixturePath("reader.txt").string(), (scratch.path() / "db").string()},
                          scratch.path());
  EXPECT_EQ(run.status, 0) << run.output;
  const DatabaseImage made = readDatabaseFiles(scratch.path() / "db");
  const DatabaseImage expected = testing::imageOf(testing::fixtureText("reader.txt"));
  EXPECT_EQ(made.individuals, expected.individuals);
  EXPECT_EQ(made.marriages, expected.marriages);
  EXPECT_EQ(made.names, expected.names);
}

TEST(Paftool, ABadFixtureNamesItsLineAndWritesNothing) {
  testing::TempDirectory scratch;
  const auto target = scratch.path() / "db";
  const ToolRun run = paftool({"make", fixturePath("bad_name.txt").string(), target.string()}, scratch.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("bad_name.txt:3: the name \"Maximiliana-Josephina\" is 21 bytes long"),
            std::string::npos)
      << run.output;
  EXPECT_FALSE(std::filesystem::exists(target));

  // An existing database is left exactly as it was.
  testing::writeDatabase("indi | 1 | Ann\n", target);
  const DatabaseImage before = readDatabaseFiles(target);
  EXPECT_EQ(paftool({"make", fixturePath("bad_name.txt").string(), target.string()}, scratch.path()).status, 1);
  const DatabaseImage after = readDatabaseFiles(target);
  EXPECT_EQ(after.individuals, before.individuals);
  EXPECT_EQ(after.names, before.names);
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(target)) ++entries;
  EXPECT_EQ(entries, 3u);
}

TEST(Paftool, UsageErrorsExitTwo) {
  testing::TempDirectory scratch;
  EXPECT_EQ(paftool({}, scratch.path()).status, 2);
  EXPECT_EQ(paftool({"make", "only-one"}, scratch.path()).status, 2);
  EXPECT_EQ(paftool({"synth", "--individuals", "40000", "--marriages", "1", "x"}, scratch.path()).status, 2);
  const ToolRun missing = paftool({"make", (scratch.path() / "none.txt").string(), "x"}, scratch.path());
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.output.find("cannot read"), std::string::npos);
}

TEST(Paftool, SynthIsTheSameForTheSameSeed) {
  testing::TempDirectory scratch;
  const auto first = scratch.path() / "a";
  const auto second = scratch.path() / "b";
  for (const auto& dir : {first, second})
    ASSERT_EQ(paftool({"synth", "--individuals", "500", "--marriages", "200", "--seed", "42", dir.string()},
                      scratch.path())
                  .status,
              0);
  const DatabaseImage a = readDatabaseFiles(first);
  const DatabaseImage b = readDatabaseFiles(second);
  EXPECT_EQ(a.individuals, b.individuals);
  EXPECT_EQ(a.marriages, b.marriages);
  EXPECT_EQ(a.names, b.names);
  EXPECT_EQ(a.individuals.size(), 501u * 92);
  EXPECT_EQ(a.individuals.substr(1, 10), "       500");
  EXPECT_EQ(a.marriages.size(), 201u * 28);
  auto built = buildDatabase(synthesizeFixture(500, 200, 43));
  EXPECT_NE(std::get<DatabaseImage>(built).individuals, a.individuals);
}

TEST(SynthesizeFixture, RealisticSpreadsAtTheLimits) {
  const Fixture fixture = synthesizeFixture(16383, 8191, 1);
  ASSERT_EQ(fixture.individuals.size(), 16383u);
  ASSERT_EQ(fixture.marriages.size(), 8191u);
  int living = 0, deleted = 0, lowerD = 0, qualified = 0, noYear = 0, status = 0, doubleYear = 0;
  std::array<int, 13> months{};
  for (const FixtureIndividual& person : fixture.individuals) {
    const DateParts birth = decodeDate(person.birthDate);
    if (birth.month >= 1 && birth.month <= 12) ++months[static_cast<std::size_t>(birth.month)];
    if (birth.year > 1921 && person.deathDate == kEmptyDate) ++living;
    deleted += person.statusFlag == 'D';
    lowerD += person.statusFlag == 'd';
    qualified += birth.qualifier == 0 || birth.qualifier == 1 || birth.qualifier == 3;
    noYear += person.birthDate != kEmptyDate && birth.year == 0;
    status += birth.month > 12;
    doubleYear += person.birthDate[3] != 0;
  }
  for (int month = 1; month <= 12; ++month) EXPECT_GT(months[static_cast<std::size_t>(month)], 900) << month;
  EXPECT_GT(living, 3000);
  EXPECT_GT(deleted, 50);
  EXPECT_GT(lowerD, 20);
  EXPECT_GT(qualified, 500);
  EXPECT_GT(noYear, 100);
  EXPECT_GT(status, 50);
  EXPECT_GT(doubleYear, 5);
  int spouseZero = 0, flagged = 0;
  for (const FixtureMarriage& marriage : fixture.marriages) {
    spouseZero += marriage.spouse1Rin == 0 || marriage.spouse2Rin == 0;
    flagged += marriage.statusFlag != 0;
    EXPECT_NE(marriage.spouse1Rin != 0 ? marriage.spouse1Rin : -1, marriage.spouse2Rin);
  }
  EXPECT_GT(spouseZero, 100);
  EXPECT_GT(flagged, 300);
  EXPECT_TRUE(std::holds_alternative<DatabaseImage>(buildDatabase(fixture)));
}

TEST(DumpDatabase, ShowsWhyARecordIsOrIsNotListed) {
  const std::string dump = lists::dumpDatabase(testing::imageOf(
      "indi | 1 | Ann | Lee | 5 Jan 1987\n"
      "indi | 2 | Bob | Lee | ABT 1850 | 1900 | D\n"
      "indi | 3 | Form\\x0Cfeed | | 3 Mar 1920\n"
      "indi | 4 | Old | Lee | 3 Mar 1889\n"
      "indi | 5 | Dead | Lee | 3 Mar 1950 | 1990\n"
      "count | INDIV2.DAT | 4\n"
      "marr | 1 | 1 | 0 | Jun 1975 | Y\n"
      "marr | 2 | 1 | 5 | 1 Jun 1975 | d\n"
      "marr | 3 | 5 | 2 | 1 Jun 1975\n"
      "marr | 4 | 1 | 0 | 1 Jun 1910\n"),
      1995);
  EXPECT_NE(dump.find("header count text \"         4\" = 4"), std::string::npos) << dump;
  EXPECT_NE(dump.find("RIN 1: \"Ann LEE\""), std::string::npos);
  EXPECT_NE(dump.find("birth 7C 30 96 00  01111100 00110000 10010110 00000000"), std::string::npos);
  EXPECT_NE(dump.find("day 5, month 1, year 1987, qualifier 2: \"  5 Jan 1987\""), std::string::npos);
  EXPECT_NE(dump.find("flag \"D\" (0x44)"), std::string::npos);
  EXPECT_NE(dump.find("Form\\x0Cfeed"), std::string::npos);
  EXPECT_EQ(dump.find('\x0C'), std::string::npos);
  const char* verdicts[] = {
      "RIN 1: \"Ann LEE\"\n", "lists: all birthdays yes; living birthdays yes\n",
      "RIN 2:", "lists: all birthdays no (flag D); living birthdays no (flag D)\n",
      "RIN 3:", "lists: all birthdays yes; living birthdays yes\n",
      "RIN 4:", "lists: all birthdays yes; living birthdays no (born more than 105 years before 1995)\n",
      "RIN 5:", "lists: all birthdays no (beyond the header count); living birthdays no (beyond the header count)\n",
      "MRIN 1: spouses 1 \"Ann LEE\" and 0 (no spouse)\n",
      "lists: all marriages no (no day or no month); living marriages no (flag Y or y)\n",
      "MRIN 2:", "lists: all marriages no (flag D or d); living marriages yes\n",
      "MRIN 3:", "lists: all marriages yes; living marriages no (both spouses have a death date)\n",
      "MRIN 4:", "lists: all marriages yes; living marriages no (married more than 84 years before 1995)\n",
      "name 2: \"Ann\"",
  };
  std::size_t at = 0;
  for (const char* text : verdicts) {
    SCOPED_TRACE(text);
    at = dump.find(text, at);
    ASSERT_NE(at, std::string::npos) << dump;
  }
}

TEST(GedcomDate, WhatGedcomCanHold) {
  struct Row {
    const char* written;
    const char* gedcom;  // nullptr: left out
  };
  const Row rows[] = {
      {"15 Mar 1950", "15 MAR 1950"}, {"ABT 1850", "ABT 1850"},       {"AFT Jun 1776", "AFT JUN 1776"},
      {"BEF 3 Mar 1900", "BEF 3 MAR 1900"}, {"12 Feb 1700/1701", "12 FEB 1700/01"},
      {"1 Jan 1799/1800", "1 JAN 1799/00"}, {"31 ____ 2000", "2000"}, {"Aug 1950", "AUG 1950"},
      {"7 Aug", "7 AUG"},             {"SUBMITTED", nullptr},         {"STILLBORN 1899", nullptr},
      {"", nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.written);
    std::string error;
    const std::optional<PafDate> date = parseDateText(row.written, error);
    ASSERT_TRUE(date.has_value()) << error;
    const std::optional<std::string> text = gedcomDate(*date);
    if (row.gedcom == nullptr)
      EXPECT_FALSE(text.has_value());
    else
      EXPECT_EQ(text, row.gedcom);
  }
}

TEST(ExportGedcom, IndividualsAndFamiliesInUtf8) {
  const std::string gedcom = exportGedcom(testing::imageOf(
      "indi | 1 | John Henry | Müller | 15 Mar 1950 | SEE NOTES\n"
      "indi | 2 | Ann | Lee | SUBMITTED\n"
      "indi | 3 | Gone | Lee | 1 Jan 1900 | | D\n"
      "indi | 4 | Kept | Lee | | | d\n"
      "marr | 1 | 1 | 2 | AFT Jun 1976\n"
      "marr | 2 | 3 | 0 | 1 Jan 1920\n"
      "marr | 3 | 1 | 2 | 1 Jan 1930 | D\n"
      "marr | 4 | 1 | 4 | 1 Jan 1940 | y\n"));
  EXPECT_EQ(gedcom.rfind("0 HEAD\n", 0), 0u);
  EXPECT_NE(gedcom.find("1 CHAR UTF-8\n"), std::string::npos);
  EXPECT_NE(gedcom.find("0 @I1@ INDI\n1 NAME John Henry /Müller/\n1 BIRT\n2 DATE 15 MAR 1950\n"
                        "1 DEAT Y\n1 FAMS @F1@\n"),
            std::string::npos)
      << gedcom;
  EXPECT_NE(gedcom.find("0 @I2@ INDI\n1 NAME Ann /Lee/\n1 BIRT Y\n"), std::string::npos) << gedcom;
  EXPECT_EQ(gedcom.find("@I3@"), std::string::npos);
  EXPECT_NE(gedcom.find("0 @I4@ INDI\n1 NAME Kept /Lee/\n"), std::string::npos);
  EXPECT_NE(gedcom.find("0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 MARR\n2 DATE AFT JUN 1976\n"),
            std::string::npos);
  EXPECT_NE(gedcom.find("0 @F2@ FAM\n1 MARR\n2 DATE 1 JAN 1920\n"), std::string::npos);
  EXPECT_EQ(gedcom.find("@F3@"), std::string::npos);
  EXPECT_NE(gedcom.find("0 @F4@ FAM\n1 HUSB @I1@\n1 WIFE @I4@\n1 MARR\n2 DATE 1 JAN 1940\n1 DIV Y\n"),
            std::string::npos);
  EXPECT_EQ(gedcom.substr(gedcom.size() - 7), "0 TRLR\n");
}

TEST(Paftool, DumpAndGedcomOfTheSampleFamily) {
  testing::TempDirectory scratch;
  const std::string sample = (std::filesystem::path(CORVANDEL_TEST_DIR).parent_path() / "sample" / "family.txt").string();
  const auto db = scratch.path() / "db";
  ASSERT_EQ(paftool({"make", sample, db.string()}, scratch.path()).status, 0);
  const ToolRun dump = paftool({"dump", db.string()}, scratch.path());
  EXPECT_EQ(dump.status, 0);
  EXPECT_NE(dump.output.find("\"Margaret \\\"Peggy\\\" WHITCOMBE\""), std::string::npos);
  EXPECT_NE(dump.output.find("\"Carmen NúñEZ\""), std::string::npos) << "a to z only are raised";
  const auto gedcomPath = scratch.path() / "family.ged";
  ASSERT_EQ(paftool({"gedcom", db.string(), gedcomPath.string()}, scratch.path()).status, 0);
  const std::string gedcom = testing::readFile(gedcomPath);
  EXPECT_NE(gedcom.find("1 NAME Ingrid /Ångström/\n"), std::string::npos);
  EXPECT_NE(gedcom.find("2 DATE 2 FEB 1748/49\n"), std::string::npos);
}

}  // namespace
}  // namespace corvandel::paf
