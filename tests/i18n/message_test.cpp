#include "i18n/message.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <sstream>
#include <variant>

#include "i18n/phrases.h"

namespace corvandel::i18n {
namespace {

Phrases polish() {
  std::ifstream in(std::filesystem::path(CORVANDEL_BUILD_DIR) / "locale/pl/LC_MESSAGES/pafcal.mo",
                   std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::variant<MessageCatalog, std::string> read = MessageCatalog::fromBytes(bytes.str());
  EXPECT_TRUE(std::holds_alternative<MessageCatalog>(read)) << "the build's Polish catalog";
  if (!std::holds_alternative<MessageCatalog>(read)) return Phrases();
  return Phrases(std::get<MessageCatalog>(std::move(read)));
}

// A DATE warning as the GEDCOM reader makes it: its problem a phrase of its own.
Message dateWarning(std::string_view value, Message problem) {
  return Message(phrase("DATE \"{value}\": {problem}"),
                 {{"value", value}, {"problem", std::move(problem)}});
}

TEST(Message, EnglishFillsEveryPhraseItHolds) {
  const Message members(
      pluralPhrase("the zip holds {n} member named gedcom.ged, so it is no GEDZIP",
                   "the zip holds {n} members named gedcom.ged, so it is no GEDZIP"),
      1);
  const struct {
    Message message;
    std::string_view english;
  } rows[] = {
      {Message(), ""},
      {Message(phrase("no tag")), "no tag"},
      {dateWarning("32 JAN 1900", Message(phrase("day {day} out of range"), {{"day", "32"}})),
       "DATE \"32 JAN 1900\": day 32 out of range"},
      {members, "the zip holds 1 member named gedcom.ged, so it is no GEDZIP"},
      {Message(pluralPhrase("the zip holds {n} member named gedcom.ged, so it is no GEDZIP",
                            "the zip holds {n} members named gedcom.ged, so it is no GEDZIP"),
               0),
       "the zip holds 0 members named gedcom.ged, so it is no GEDZIP"},
      // A count past what a signed number holds is still the count.
      {Message(pluralPhrase("gedcom.ged inflates past 4 GiB to {n} byte",
                            "gedcom.ged inflates past 4 GiB to {n} bytes"),
               std::numeric_limits<std::uint64_t>::max()),
       "gedcom.ged inflates past 4 GiB to 18446744073709551615 bytes"},
      // A value is never read for placeholders of its own.
      {Message(phrase("{file}: {reason}"), {{"file", "{reason}.ged"}, {"reason", members}}),
       "{reason}.ged: the zip holds 1 member named gedcom.ged, so it is no GEDZIP"},
      {Message::untranslated("No such file or directory"), "No such file or directory"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.english));
    EXPECT_EQ(row.message.english(), row.english);
    EXPECT_EQ(Phrases().text(row.message), row.english);
  }
}

TEST(Message, PolishTranslatesThePhrasesWithinAndPicksEachPluralForm) {
  const Phrases phrases = polish();
  EXPECT_EQ(phrases.text(dateWarning("BET 1900", Message(phrase("{keyword} without AND"),
                                                          {{"keyword", "BET"}}))),
            "DATE „BET 1900”: BET bez AND");
  const struct {
    std::uint64_t n;
    std::string_view text;
  } rows[] = {{1, "zip zawiera 1 element o nazwie gedcom.ged, więc nie jest to GEDZIP"},
              {3, "zip zawiera 3 elementy o nazwie gedcom.ged, więc nie jest to GEDZIP"},
              {12, "zip zawiera 12 elementów o nazwie gedcom.ged, więc nie jest to GEDZIP"},
              {24, "zip zawiera 24 elementy o nazwie gedcom.ged, więc nie jest to GEDZIP"},
              {25, "zip zawiera 25 elementów o nazwie gedcom.ged, więc nie jest to GEDZIP"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.n);
    EXPECT_EQ(phrases.text(Message(
                  pluralPhrase("the zip holds {n} member named gedcom.ged, so it is no GEDZIP",
                               "the zip holds {n} members named gedcom.ged, so it is no GEDZIP"),
                  row.n)),
              row.text);
  }
  // The system's words stay as they are, even where they read like a phrase.
  EXPECT_EQ(phrases.text(Message(phrase("{file}: {reason}"),
                                 {{"file", "f.ged"}, {"reason", Message::untranslated("no tag")}})),
            "f.ged: no tag");
  EXPECT_EQ(phrases.text(Message(phrase("no tag"))), "brak znacznika");
}

TEST(Message, EqualWhenThePhraseAndEveryValueAre) {
  const auto problem = [](std::string_view day) {
    return Message(phrase("day {day} out of range"), {{"day", day}});
  };
  EXPECT_EQ(dateWarning("32 JAN 1900", problem("32")), dateWarning("32 JAN 1900", problem("32")));
  EXPECT_NE(dateWarning("32 JAN 1900", problem("32")), dateWarning("32 JAN 1900", problem("33")));
  EXPECT_NE(dateWarning("32 JAN 1900", problem("32")), dateWarning("33 JAN 1900", problem("32")));
  EXPECT_NE(Message(phrase("no tag")), Message::untranslated("no tag"));
  EXPECT_NE(Message(phrase("{x}"), {{"x", "a"}}),
            Message(phrase("{x}"), {{"x", Message(phrase("a"))}}));
}

}  // namespace
}  // namespace corvandel::i18n
