#include "gedcom/xref_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvandel::gedcom {
namespace {

constexpr std::uint32_t kNone = RecordIndex::kNone;

// "I12" (built by appending: a + here makes one compiler warn of an overlap
// that cannot be).
std::string xrefOf(char prefix, std::uint32_t number) {
  std::string text(1, prefix);
  text += std::to_string(number);
  return text;
}

// Cross references of every shape, each added as the record of its place:
// numbered ones, the same number with leading zeros, numbers far beyond the
// records, more prefixes than get arrays, prefixes too long for one, and
// texts with no number at all. Each is found as itself and as nothing else.
TEST(XrefIndex, EachCrossReferenceFindsItsOwnRecord) {
  const std::vector<std::string> xrefs = {
      "I1",     "I7",    "I007",  "I07",    "F7",         "7",          "I0",        "I00",
      "P0042",  "S1",    "N1",    "R1",     "U1",         "I999999999", "I1000000000",
      "LONGPREFIX1", "ABCDEFGH1", "ABCDEFGHI1", "VOIDISH", "I",    "@", "I-1", "I 1", "Ä1"};
  XrefIndex index;
  for (std::uint32_t i = 0; i < xrefs.size(); ++i) {
    SCOPED_TRACE(xrefs[i]);
    EXPECT_EQ(index.find(xrefs[i]), kNone);
    EXPECT_EQ(index.insert(xrefs[i], i), i);
  }
  for (std::uint32_t i = 0; i < xrefs.size(); ++i) {
    SCOPED_TRACE(xrefs[i]);
    EXPECT_EQ(index.find(xrefs[i]), i);
    // A second record of the same cross reference gets the first one's.
    EXPECT_EQ(index.insert(xrefs[i], 1000 + i), i);
  }
  for (const char* absent : {"I2", "I0007", "F07", "I99999999", "P42", "LONGPREFIX2", "i1", ""})
    EXPECT_EQ(index.find(absent), kNone) << absent;
}

// Numbers may come in any order and far apart; those beyond twice the records
// so far go with the other texts, and are found all the same once the arrays
// have grown past them.
TEST(XrefIndex, NumbersInAnyOrderAndFarApart) {
  XrefIndex index;
  const std::uint32_t numbers[] = {5000, 3, 4000000, 1, 70000, 2, 4001, 999};
  std::uint32_t record = 0;
  for (std::uint32_t number : numbers) index.insert(xrefOf('I', number), record++);
  for (std::uint32_t n = 0; n < 3000; ++n) index.insert(xrefOf('X', n), record++);
  const std::uint32_t later = record;
  EXPECT_EQ(index.insert("I6000", later), later);  // the array of I now reaches past I5000
  record = 0;
  for (std::uint32_t number : numbers)
    EXPECT_EQ(index.find(xrefOf('I', number)), record++) << number;
  EXPECT_EQ(index.find("X2999"), record + 2999);
  EXPECT_EQ(index.find("I6000"), later);
  EXPECT_EQ(index.find("I4"), kNone);
}

}  // namespace
}  // namespace corvandel::gedcom
