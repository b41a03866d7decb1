/*
 * Checks the pieces of text that a list entry is written with: the number field, the column
 * headings and the CSV line. The field, heading and blank-stripping cases compare plain strings,
 * while the CSV cases fill a ListEntry by hand and compare the complete line with its CR LF.
 */
#include "output/list_entry.h"

#include <gtest/gtest.h>

#include "output/file_writer.h"

namespace corvandel::output {
namespace {

TEST(IdField, RightAlignsTheNumberInFivePlacesAndABlank) {
  const struct {
    std::int32_t number;
    const char* field;
  } cases[] = {
      {1, "    1 "}, {123, "  123 "}, {16383, "16383 "}, {123456, "23456 "},
  };
  // A number of more than five digits keeps its last five, 123456 giving 23456, so the field stays
  // six characters wide.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(idField(c.number), c.field);
  }
}

TEST(ColumnHeading, EndsTheNumberColumnAtColumn24) {
  const std::string_view birthdays = columnHeading(lists::ListKind::LivingBirthdays);
  const std::string_view marriages = columnHeading(lists::ListKind::AllMarriages);
  EXPECT_EQ(birthdays, "  Date               RIN   Name");
  EXPECT_EQ(marriages, "  Date              MRIN   Name");
  EXPECT_EQ(birthdays.size(), 31u);
  // substr counts from 0, so index 21 is column 22.
  EXPECT_EQ(birthdays.substr(21, 3), "RIN");  // columns 22 to 24
  EXPECT_EQ(marriages.substr(20, 4), "MRIN");
  EXPECT_EQ(birthdays.substr(27), "Name");  // from column 28
}

TEST(StripLeadingBlanks, RemovesOnlyLeadingCharacter32) {
  const struct {
    const char* text;
    const char* stripped;
  } cases[] = {
      {"   45 John", "45 John"}, {"John  ", "John  "}, {"    ", ""}, {"", ""},
      {"\tJohn", "\tJohn"},     {" a b ", "a b "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(stripLeadingBlanks(c.text), c.stripped);
  }
}

TEST(CsvLine, NumbersWithoutBlanksOrZerosThenTheQuotedText) {
  ListEntry birthday;
  birthday.month = 1;
  birthday.day = 15;
  birthday.year = 1950;
  birthday.csvText = "John Henry DOE (123)";
  EXPECT_EQ(csvLine(birthday), "1,15,1950,\"John Henry DOE (123)\"\r\n");

  ListEntry marriage;
  marriage.month = 6;
  marriage.day = 5;
  marriage.year = 0;
  // The blanks that right-align the number must go before the quote opens; a year of 0 is written
  // as 0, not left empty.
  marriage.csvText = "   45 John Henry DOE (123) and Mary Ann ROE (124)";
  EXPECT_EQ(csvLine(marriage), "6,5,0,\"45 John Henry DOE (123) and Mary Ann ROE (124)\"\r\n");
}

TEST(CsvLine, DoublesAQuoteAndBlanksControlBytes) {
  ListEntry entry;
  entry.month = 12;
  entry.day = 31;
  entry.year = 1901;
  // An inner quote is doubled so that it does not end the field, and each control byte becomes one
  // blank, which keeps the record on one line.
  entry.csvText = std::string("Anna \"Nan\" Li\fNE\nS (7)");
  EXPECT_EQ(csvLine(entry), "12,31,1901,\"Anna \"\"Nan\"\" Li NE S (7)\"\r\n");
}

TEST(CsvLine, ALongTextStaysOnItsLine) {
  ListEntry entry;
  entry.month = 3;
  entry.day = 1;
  entry.year = 1999;
  entry.csvText = std::string(200, 'x');
  EXPECT_EQ(csvLine(entry), "3,1,1999,\"" + std::string(200, 'x') + "\"\r\n");
}

}  // namespace
}  // namespace corvandel::output
