#include "gedcom/tree_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "gedcom/memory_source.h"
#include "reading.h"

namespace corvandel::gedcom {
namespace {

struct ReadTree {
  FamilyTree tree;
  std::vector<testing::Warning> warnings;

  const Individual& person(std::string_view xref) const {
    return tree.individuals.at(*tree.findIndividual(xref));
  }
  const Family& family(std::string_view xref) const {
    return tree.families.at(*tree.findFamily(xref));
  }
  std::string name(std::string_view xref) const { return std::string(tree.text(person(xref).name)); }
  std::string xrefOf(std::uint32_t individual) const {
    return individual == kNoRecord ? "-" : std::string(tree.text(tree.individuals[individual].xref));
  }
  std::string dateText(const KeptDate& date) const { return std::string(tree.text(date.text)); }
  std::vector<std::string> warningTexts() const {
    std::vector<std::string> texts;
    for (const auto& w : warnings) texts.push_back(w.text);
    return texts;
  }
};

ReadTree readTree(const std::string& records) {
  MemorySource source("0 HEAD\n1 CHAR UTF-8\n" + records + "0 TRLR\n");
  testing::RecordedWarnings warnings;
  LineReader reader(source, "f.ged", warnings);
  ReadTree read;
  read.tree = readFamilyTree(reader, "f.ged", warnings);
  read.warnings = warnings.list;
  return read;
}

TEST(TreeReader, BirthIsTheFirstBirtWithADate) {
  const ReadTree read = readTree(
      "0 @I1@ INDI\n1 NAME Ann /Roe/\n1 NAME Other /Name/\n"
      "1 BIRT\n2 PLAC Boston\n"
      "1 BIRT\n2 DATE  5 AUG 1901\n2 PLAC Salem\n"
      "1 BIRT\n2 DATE 6 SEP 1902\n"
      "0 @I2@ INDI\n1 BIRT\n2 DATE (about Christmas)\n1 BIRT\n2 DATE ABT 1900\n"
      "0 @I3@ INDI\n1 BIRT\n2 DATE 32 JAN 1900\n");
  const Individual& ann = read.person("I1");
  EXPECT_EQ(read.name("I1"), "Ann ROE");
  ASSERT_TRUE(ann.birth.present);
  EXPECT_EQ(ann.birth.day, 5);
  EXPECT_EQ(ann.birth.month, 8);
  EXPECT_EQ(ann.birth.year, 1901);
  EXPECT_EQ(read.dateText(ann.birth), "5 AUG 1901");
  EXPECT_EQ(read.person("I2").birth.qualifier, lists::Qualifier::About);
  EXPECT_EQ(read.person("I2").birth.day, 0);
  // No name is no name; a date that is no date is warned of and kept as a problem.
  EXPECT_TRUE(read.person("I2").name.empty());
  EXPECT_FALSE(read.person("I3").birth.present);
  EXPECT_TRUE(read.person("I3").birth.problem);
  ASSERT_EQ(read.warnings.size(), 1u);
  EXPECT_EQ(read.warnings[0].kind, WarningKind::NoDate);
  EXPECT_EQ(read.warnings[0].text.rfind("f.ged:20: DATE \"32 JAN 1900\": ", 0), 0u)
      << read.warnings[0].text;
}

TEST(TreeReader, DeathBurialOrCremationInAnyFormIsNotLiving) {
  const ReadTree read = readTree(
      "0 @I1@ INDI\n1 DEAT Y\n"
      "0 @I2@ INDI\n1 DEAT\n2 PLAC Lund\n"
      "0 @I3@ INDI\n1 BURI\n"
      "0 @I4@ INDI\n1 CREM\n2 DATE 1950\n"
      "0 @I5@ INDI\n1 NO DEAT\n"
      "0 @I6@ INDI\n1 DEAT\n2 DATE 14 MAY 1990\n1 DEAT\n2 DATE 1 JAN 1991\n"
      "0 @I7@ INDI\n1 BIRT\n2 DATE 1 JAN 1950\n");
  for (const char* xref : {"I1", "I2", "I3", "I4", "I6"}) {
    SCOPED_TRACE(xref);
    EXPECT_TRUE(read.person(xref).notLiving);
  }
  EXPECT_FALSE(read.person("I5").notLiving);
  EXPECT_FALSE(read.person("I7").notLiving);
  EXPECT_FALSE(read.person("I1").death.present);
  EXPECT_EQ(read.dateText(read.person("I6").death), "14 MAY 1990");
}

TEST(TreeReader, FamiliesOfEveryShape) {
  const ReadTree read = readTree(
      "0 @I1@ INDI\n0 @I2@ INDI\n0 @I3@ INDI\n"
      "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 MARR\n2 DATE 1 JUN 1970\n"
      "0 @F2@ FAM\n1 WIFE @I2@\n1 MARR\n2 DATE 2 JUN 1970\n"
      "0 @F3@ FAM\n1 HUSB @I1@\n1 HUSB @I3@\n"
      "0 @F4@ FAM\n1 WIFE @I3@\n1 HUSB @I3@\n"
      "0 @F5@ FAM\n1 HUSB @VOID@\n1 WIFE @I9@\n1 HUSB @I1@\n"
      "0 @F6@ FAM\n1 CHIL @I3@\n");
  const struct {
    const char* family;
    const char* spouse1;
    const char* spouse2;
  } rows[] = {{"F1", "I1", "I2"}, {"F2", "I2", "-"},  {"F3", "I1", "I3"},
              {"F4", "I3", "I3"}, {"F5", "-", "-"},   {"F6", "-", "-"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.family);
    EXPECT_EQ(read.xrefOf(read.family(row.family).spouse1), row.spouse1);
    EXPECT_EQ(read.xrefOf(read.family(row.family).spouse2), row.spouse2);
  }
  // A third partner is not used; a pointer to nothing is a missing partner.
  EXPECT_EQ(read.warningTexts(),
            (std::vector<std::string>{"F5: a third partner (HUSB @I1@) is not used",
                                      "F5: @I9@ points to no individual"}));
  ASSERT_EQ(read.tree.children.size(), 1u);
  EXPECT_EQ(read.xrefOf(read.tree.children[0].child), "I3");
}

TEST(TreeReader, EndedMarriagesAndTheMarriageKept) {
  const ReadTree read = readTree(
      // Divorced, after or before the MARR in the record, dated or not.
      "0 @F1@ FAM\n1 MARR\n2 DATE 1 JUN 1970\n1 DIV\n2 DATE 1980\n"
      "0 @F2@ FAM\n1 DIV Y\n1 MARR\n2 DATE 1 JUN 1970\n"
      "0 @F3@ FAM\n1 ANUL\n1 MARR\n2 DATE 1 JUN 1970\n"
      // DIV N: not divorced.
      "0 @F4@ FAM\n1 MARR\n2 DATE 1 JUN 1970\n1 DIV N\n"
      // Married again after the divorce: the later marriage is kept.
      "0 @F5@ FAM\n1 MARR\n2 DATE 1 JUN 1970\n1 DIV\n2 DATE 3 MAR 1980\n"
      "1 MARR\n2 DATE 4 APR 1985\n"
      // A marriage the same day as the divorce, or too partial to tell, is not after it.
      "0 @F6@ FAM\n1 MARR\n2 DATE 1 JUN 1970\n1 DIV\n2 DATE 3 MAR 1980\n"
      "1 MARR\n2 DATE 3 MAR 1980\n"
      "0 @F7@ FAM\n1 MARR\n2 DATE 1 JUN 1970\n1 DIV\n2 DATE MAR 1980\n1 MARR\n2 DATE 1980\n"
      // Alternatives: the first MARR with a day and a month.
      "0 @F8@ FAM\n1 MARR\n2 DATE 1970\n1 MARR\n2 DATE 5 JUL 1970\n1 MARR\n2 DATE 6 JUL 1970\n"
      "0 @F9@ FAM\n1 MARR\n2 DATE ABT 1970\n1 MARR\n2 DATE 1971\n"
      "0 @F10@ FAM\n1 MARR\n2 PLAC Rome\n");
  const struct {
    const char* family;
    bool ended;
    const char* date;  // the kept marriage's text; "" for none
  } rows[] = {{"F1", true, "1 JUN 1970"},   {"F2", true, "1 JUN 1970"},
              {"F3", true, "1 JUN 1970"},   {"F4", false, "1 JUN 1970"},
              {"F5", false, "4 APR 1985"},  {"F6", true, "1 JUN 1970"},
              {"F7", true, "1 JUN 1970"},   {"F8", false, "5 JUL 1970"},
              {"F9", false, "ABT 1970"},    {"F10", false, ""}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.family);
    const Family& family = read.family(row.family);
    EXPECT_EQ(family.ended, row.ended);
    EXPECT_EQ(read.dateText(family.marriage), row.date);
    EXPECT_EQ(family.marriage.present, row.date[0] != '\0');
  }
}

TEST(TreeReader, PrivateRecordsByTheirRestriction) {
  const ReadTree read = readTree(
      "0 @I1@ INDI\n1 RESN confidential\n"
      "0 @I2@ INDI\n1 BIRT\n2 DATE 1 JAN 1950\n2 RESN privacy\n"
      // Only the BIRT the birth comes from counts.
      "0 @I3@ INDI\n1 BIRT\n2 DATE 1 JAN 1950\n1 BIRT\n2 DATE 2 JAN 1950\n2 RESN privacy\n"
      "0 @I4@ INDI\n1 RESN LOCKED\n"
      "0 @F1@ FAM\n1 RESN Locked, Confidential\n1 MARR\n2 DATE 1 JUN 1970\n"
      "0 @F2@ FAM\n1 MARR\n2 DATE 1 JUN 1970\n2 RESN privacy\n"
      "0 @F3@ FAM\n1 MARR\n2 DATE 1 JUN 1970\n1 MARR\n2 DATE 1 JUL 1970\n2 RESN privacy\n");
  EXPECT_TRUE(read.person("I1").isPrivate);
  EXPECT_TRUE(read.person("I2").isPrivate);
  EXPECT_FALSE(read.person("I3").isPrivate);
  EXPECT_FALSE(read.person("I4").isPrivate);
  EXPECT_TRUE(read.family("F1").isPrivate);
  EXPECT_TRUE(read.family("F2").isPrivate);
  EXPECT_FALSE(read.family("F3").isPrivate);
}

TEST(TreeReader, CrossReferencesAndUidsThatCannotTellRecordsApart) {
  const ReadTree read = readTree(
      "0 @I1@ INDI\n1 NAME First /One/\n1 _UID 3F2504E04F8911D39A0C0305E82C3301\n"
      "0 @I1@ INDI\n1 NAME Second /One/\n1 _UID {3f2504e0-4f89-11d3-9a0c-0305e82c3301}\n"
      "0 @I2@ INDI\n1 UID not-a-uid\n"
      "0 @I3@ INDI\n1 _UID 00112233445566778899AABBCCDDEEFF\n1 _UID 11112233445566778899AABBCCDDEEFF\n");
  ASSERT_EQ(read.tree.individuals.size(), 4u);
  EXPECT_EQ(read.name("I1"), "First ONE");
  EXPECT_TRUE(read.tree.individuals[1].xref.empty());
  // A UID that two records share is neither's; the first UID of a record counts.
  EXPECT_TRUE(read.tree.individuals[0].uid.empty());
  EXPECT_TRUE(read.tree.individuals[1].uid.empty());
  EXPECT_EQ(read.tree.text(read.person("I3").uid), "00112233445566778899aabbccddeeff");
  const std::vector<std::string> texts = read.warningTexts();
  ASSERT_EQ(texts.size(), 4u) << ::testing::PrintToString(texts);
  EXPECT_EQ(texts[0], "I2: UID \"not-a-uid\" is not a UID of 32 to 36 hexadecimal digits; the "
                      "events' UIDs are made of the cross reference and the file's path");
  EXPECT_EQ(texts[1], "f.ged:6: INDI @I1@ has the cross reference of the one on line 3; read "
                      "without it");
  EXPECT_EQ(read.warnings[2].kind, WarningKind::BadUid);
  EXPECT_EQ(read.warnings[3].kind, WarningKind::BadUid);
}

// The reader skips the trailer's substructure and then asks for the next line:
// what follows the trailer is told of once.
TEST(TreeReader, RecordsAfterTheTrailerAreToldOfOnce) {
  const ReadTree read = readTree("0 @I1@ INDI\n1 NAME Ann\n0 TRLR\n0 @I2@ INDI\n1 NAME Bob\n");
  EXPECT_EQ(read.warningTexts(),
            (std::vector<std::string>{"f.ged:6: lines after \"0 TRLR\" are ignored"}));
  EXPECT_EQ(read.tree.individuals.size(), 1u);
}

}  // namespace
}  // namespace corvandel::gedcom
