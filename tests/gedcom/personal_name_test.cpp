/*
 * Checks three small text rules for a person's record: how a NAME value is turned into the name
 * shown, which _UID values can be used, and which restriction values mark a record as private.
 * Each test passes plain strings to one function and compares the result; nothing is shared
 * between them.
 */
#include "gedcom/personal_name.h"

#include <gtest/gtest.h>

#include "gedcom/record_marks.h"

namespace corvandel::gedcom {
namespace {

TEST(PersonalName, EveryShapeOfName) {
  // The text between the first two slashes is the surname and goes to capitals; what stands before
  // and after keeps its case. Runs of blanks shrink to one and outer ones go, so "//" gives an
  // empty name. Capitals are made character by character, and a character without a single capital
  // stays as it is.
  const struct {
    const char* value;
    const char* shown;
  } rows[] = {
      {"John Henry /Miller/", "John Henry MILLER"},
      {"John /Miller/ Jr.", "John MILLER Jr."},
      {"/Miller/", "MILLER"},
      {"John", "John"},                               // no slashes: all given names
      {"John /Miller", "John MILLER"},                // a lone slash runs to the end
      {"John /Miller/ Sr. /II/", "John MILLER Sr. /II/"},  // the rest, slashes and all
      {"", ""},
      {"//", ""},
      {"  Anna   Maria  /van  der Berg/ ", "Anna Maria VAN DER BERG"},
      {"Hans /Müller/", "Hans MÜLLER"},
      {"Ørjan /Ødegård/", "Ørjan ØDEGÅRD"},
      {"Jan /Łukasiewicz-Żółć/", "Jan ŁUKASIEWICZ-ŻÓŁĆ"},
      {"Karl /Groß/", "Karl GROß"},                  // no single capital: ß stays
      {"Νίκος /Παπαδόπουλος/", "Νίκος ΠΑΠΑΔΌΠΟΥΛΟΣ"},
      {"Иван /Петров/", "Иван ПЕТРОВ"},
      {"Tab\there /Line\nFeed/", "Tab here LINE FEED"},  // controls are blanks
      {"C1\xC2\x85" "control /x/", "C1 control X"},
      {"Ann /le\xC2\x9F" "e/", "Ann LE E"},      // in the surname too
      {"Ann /b\xFF" "c\xC3/", "Ann B\xFF" "C\xC3"},  // bytes that are no UTF-8 stay
      {"\xD7\x99\xD7\xA2\xD7\xA7\xD7\x91 /\xD7\x9B\xD7\x94\xD7\x9F/",
       "\xD7\x99\xD7\xA2\xD7\xA7\xD7\x91 \xD7\x9B\xD7\x94\xD7\x9F"},  // Hebrew has no case
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.value);
    EXPECT_EQ(displayName(row.value), row.shown);
  }
}

TEST(RecordMarks, UidsOfThirtyTwoToThirtySixHexDigits) {
  // Braces, hyphens and outer blanks are dropped before the digits are counted, and letters become
  // small. The first value has 32 digits; the next has 36, and its last four, 1A2B, are kept.
  EXPECT_EQ(usableUid("{3F2504E0-4F89-11D3-9A0C-0305E82C3301}"),
            "3f2504e04f8911d39a0c0305e82c3301");
  EXPECT_EQ(usableUid("3F2504E04F8911D39A0C0305E82C33011A2B"),
            "3f2504e04f8911d39a0c0305e82c33011a2b");
  EXPECT_EQ(usableUid(" 3f2504e04f8911d39a0c0305e82c3301 "), "3f2504e04f8911d39a0c0305e82c3301");
  EXPECT_FALSE(usableUid("3F2504E04F8911D39A0C0305E82C330"));         // 31 digits
  EXPECT_FALSE(usableUid("3F2504E04F8911D39A0C0305E82C33011A2B3"));   // 37
  // This one has the right length, 32, and fails only for its G.
  EXPECT_FALSE(usableUid("3F2504E04F8911D39A0C0305E82C33G1"));        // not hex
  EXPECT_FALSE(usableUid(""));
}

TEST(RecordMarks, PrivateIsConfidentialOrPrivacyInTheList) {
  EXPECT_TRUE(marksPrivate("confidential"));
  EXPECT_TRUE(marksPrivate("PRIVACY"));
  EXPECT_TRUE(marksPrivate("LOCKED, CONFIDENTIAL"));
  EXPECT_TRUE(marksPrivate("locked,privacy"));
  EXPECT_FALSE(marksPrivate("locked"));
  // The entry contains the word "confidential" but is not equal to it, so a plain substring search
  // would wrongly say yes. Entries are parted by commas and compared whole, without regard to case
  // or the blanks around them.
  EXPECT_FALSE(marksPrivate("not confidentiality"));
  EXPECT_FALSE(marksPrivate(""));
}

}  // namespace
}  // namespace corvandel::gedcom
