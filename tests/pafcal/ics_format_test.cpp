// The iCalendar writer, read back by libical's own parser: no X-LIC-ERROR
// properties, RFC 5545's restrictions met, every line folded within 75 octets
// at a character's edge, and each event's text whole once libical unescapes it.
#include <libical/ical.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "pafcal/calendar.h"
#include "pafcal/formats.h"
#include "pafcal/ics_text.h"
#include "gedcom/memory_source.h"
#include "gedcom/tree_reader.h"
#include "paf/gedcom.h"
#include "pafcal/gedcom_records.h"
#include "pafcal/paf_folder_records.h"
#include "support/fixture_database.h"
#include "text/utf8.h"

namespace corvandel::pafcal {
namespace {

namespace chrono = std::chrono;
using lists::ListKind;

using Component = std::unique_ptr<icalcomponent, decltype(&icalcomponent_free)>;

std::vector<ListKind> everyList() {
  return {ListKind::AllBirthdays, ListKind::LivingBirthdays, ListKind::AllMarriages,
          ListKind::LivingMarriages, ListKind::AllDeaths};
}

constexpr const char* kFolder = "/home/someone/genealogy/PAF";

std::string sampleFixture() {
  return testing::readFile(std::filesystem::path(CORVANDEL_TEST_DIR) / ".." / "sample" /
                           "family.txt");
}

Calendar calendarOf(const std::string& fixtureText, Options options) {
  paf::Snapshot snapshot(testing::imageOf(fixtureText));
  PafFolderRecords records(snapshot, folderHash(kFolder));
  Calendar calendar = makeCalendar(options, records);
  calendar.generated = 1798761600;  // 2027-01-01T00:00:00Z
  return calendar;
}

// The calendar of a GEDCOM text, read as pafcal reads a file.
Calendar gedcomCalendarOf(const std::string& gedcomText, Options options) {
  gedcom::MemorySource source(gedcomText);
  WarningLog warnings;
  gedcom::LineReader reader(source, "family.ged", warnings);
  GedcomRecords records(gedcom::readFamilyTree(reader, "family.ged", warnings),
                        folderHash("/home/someone/family.ged"), false);
  Calendar calendar = makeCalendar(options, records);
  calendar.generated = 1798761600;
  return calendar;
}

Options optionsFor(int year, std::vector<ListKind> kinds) {
  Options options;
  options.year = year;
  options.lists = std::move(kinds);
  return options;
}

std::string icsOf(const Calendar& calendar) {
  StringSink sink;
  writeIcs(calendar, sink);
  return sink.text();
}

// Each line within 75 octets, whole UTF-8, ended by CRLF; no other CR or LF.
void expectFoldedLines(const std::string& ics) {
  ASSERT_TRUE(ics.ends_with("\r\n"));
  std::size_t start = 0;
  while (start < ics.size()) {
    const std::size_t end = ics.find("\r\n", start);
    ASSERT_NE(end, std::string::npos);
    const std::string_view line(ics.data() + start, end - start);
    SCOPED_TRACE(std::string(line));
    EXPECT_LE(line.size(), 75u);
    EXPECT_TRUE(text::isUtf8(line));
    EXPECT_EQ(line.find_first_of("\r\n"), std::string_view::npos);
    start = end + 2;
  }
}

// One unescaped text of each event (its SUMMARY unless told), by UID.
std::map<std::string, std::string> textsOf(
    icalcomponent* calendar, const char* (*text)(icalcomponent*) = &icalcomponent_get_summary) {
  std::map<std::string, std::string> texts;
  for (icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
       event; event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT))
    texts[icalcomponent_get_uid(event)] = text(event);
  return texts;
}

std::string uidFor(const Calendar&, char kind, int id, const char* day = nullptr) {
  return std::string(1, kind) + std::to_string(id) + "-" + folderHash(kFolder) +
         (day ? std::string("-") + day : "") + "@corvandel";
}

TEST(IcsText, FoldedLinesKeepCharactersWholeWithinSeventyFiveOctets) {
  for (const char* character : {"a", "é", "╔", "😀"})
    for (std::size_t prefix = 0; prefix < 80; ++prefix) {
      SCOPED_TRACE(std::string(character) + " after " + std::to_string(prefix));
      std::string line = "X-WR-CALNAME:" + std::string(prefix, 'x');
      for (int i = 0; i < 60; ++i) line += character;
      const std::string folded = icsFoldedLine(line);
      expectFoldedLines(folded);
      std::string unfolded = folded.substr(0, folded.size() - 2);
      for (std::size_t at; (at = unfolded.find("\r\n ")) != std::string::npos;)
        unfolded.erase(at, 3);
      EXPECT_EQ(unfolded, line);
      if (HasFailure()) return;
    }
  EXPECT_EQ(icsFoldedLine("VERSION:2.0"), "VERSION:2.0\r\n");
}

TEST(IcsText, EscapedText) {
  const struct {
    std::string text, escaped;
  } rows[] = {
      {"Family; \"A, B\" \\ <b>&", "Family\\; \"A\\, B\" \\\\ <b>&"},
      {"one\ntwo\r\nthree\rfour", "one\\ntwo\\nthree\\nfour"},
      {"tab\tbell\x07" "del\x7F" "esc\x1B", "tab\tbell del esc "},
      {"bad \xFF byte \xC3", "bad \uFFFD byte \uFFFD"},
      {"Müller ╔ 😀", "Müller ╔ 😀"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(icsEscapedText(row.text), row.escaped);
  }
}

TEST(IcsText, FolderHashIsFnv1aOf64Bits) {
  EXPECT_EQ(folderHash(""), "cbf29ce484222325");
  EXPECT_EQ(folderHash("a"), "af63dc4c8601ec8c");
  EXPECT_EQ(folderHash("foobar"), "85944171f73967e8");
}

Component parsedCalendar(const std::string& ics) {
  return Component(icalparser_parse_string(ics.c_str()), &icalcomponent_free);
}

TEST(IcsFormat, LibicalReadsEachCalendarWithoutErrors) {
  Options feb29 = optionsFor(2027, everyList());
  feb29.feb29 = Feb29Rule::Mar1;
  Options upcoming = optionsFor(2026, {ListKind::AllBirthdays, ListKind::AllMarriages});
  upcoming.upcoming = Upcoming{chrono::year(2026) / 12 / 1, 366};
  Options milestones = optionsFor(2027, everyList());
  milestones.milestones = true;
  Options hostile = optionsFor(2027, everyList());
  hostile.title = "Family; \"A, B\" \\ <script>&amp;\n\x01 " + std::string(40, 'x') + "😀😀😀";
  const struct {
    const char* name;
    std::string fixture;
    Options options;
  } cases[] = {
      {"the sample, every list", sampleFixture(), optionsFor(2027, everyList())},
      {"the sample, 29 February on 1 March", sampleFixture(), feb29},
      {"the sample, a year from 1 December", sampleFixture(), upcoming},
      {"the sample, milestones", sampleFixture(), milestones},
      {"every kind of date", testing::fixtureText("calendar.txt"), optionsFor(2026, everyList())},
      {"hostile names and title", testing::fixtureText("hostile_calendar.txt"), hostile},
  };
  const std::string sampleGedcom = paf::exportGedcom(testing::imageOf(sampleFixture()));
  std::vector<std::pair<std::string, Calendar>> calendars;
  for (const auto& c : cases) calendars.emplace_back(c.name, calendarOf(c.fixture, c.options));
  calendars.emplace_back("the sample's GEDCOM export, every list",
                         gedcomCalendarOf(sampleGedcom, optionsFor(2027, everyList())));
  calendars.emplace_back("the sample's GEDCOM export, a year from 1 December",
                         gedcomCalendarOf(sampleGedcom, upcoming));
  for (const auto& [name, calendar] : calendars) {
    SCOPED_TRACE(name);
    const std::string ics = icsOf(calendar);
    expectFoldedLines(ics);
    Component parsed = parsedCalendar(ics);
    ASSERT_NE(parsed, nullptr);
    ASSERT_EQ(icalcomponent_isa(parsed.get()), ICAL_VCALENDAR_COMPONENT);
    EXPECT_EQ(icalcomponent_count_errors(parsed.get()), 0);
    // The restriction check adds an X-LIC-ERROR for each rule of RFC 5545 broken.
    EXPECT_EQ(icalrestriction_check(parsed.get()), 1);
    EXPECT_EQ(icalcomponent_count_errors(parsed.get()), 0);
    const int events = icalcomponent_count_components(parsed.get(), ICAL_VEVENT_COMPONENT);
    EXPECT_GT(events, 0);
    EXPECT_EQ(textsOf(parsed.get()).size(), static_cast<std::size_t>(events)) << "a UID twice";
    if (HasFailure()) {
      std::unique_ptr<char, decltype(&std::free)> text(
          icalcomponent_as_ical_string_r(parsed.get()), &std::free);
      ADD_FAILURE() << text.get();
      return;
    }
  }
}

// What a summary says of an unknown, approximate or double year, and of an
// age on a single day; each text as libical reads it back, unescaped.
TEST(IcsFormat, SummariesSayTheYearAsSureAsItIs) {
  const Calendar yearly =
      calendarOf(testing::fixtureText("calendar.txt"), optionsFor(2026, everyList()));
  Options upcomingOptions = optionsFor(2027, {ListKind::AllBirthdays, ListKind::AllMarriages});
  upcomingOptions.upcoming = Upcoming{chrono::year(2027) / 2 / 27, 20};
  const Calendar upcoming = calendarOf(testing::fixtureText("calendar.txt"), upcomingOptions);
  const std::map<std::string, std::string> summaries = textsOf(parsedCalendar(icsOf(yearly)).get());
  const std::map<std::string, std::string> days = textsOf(parsedCalendar(icsOf(upcoming)).get());
  const struct {
    const std::map<std::string, std::string>& found;
    std::string uid, summary;
  } rows[] = {
      {summaries, uidFor(yearly, 'b', 1), "Hans MÜLLER, born 1950"},
      {summaries, uidFor(yearly, 'b', 2), "Marie LEFÈVRE, born about 1951"},
      {summaries, uidFor(yearly, 'b', 3), "José NÚÑEZ, born before 1900"},
      {summaries, uidFor(yearly, 'b', 4), "Ola ÅNGSTRÖM, born after 1980"},
      {summaries, uidFor(yearly, 'b', 5), "Jan VAN DER BERG, born 1701"},
      {summaries, uidFor(yearly, 'b', 6), "Ida NOYEAR, birthday"},
      {summaries, uidFor(yearly, 'm', 1), "Hans MÜLLER and Marie LEFÈVRE, married 1976"},
      {summaries, uidFor(yearly, 'm', 2), "Unknown and José NÚÑEZ, married 2025"},
      {days, uidFor(upcoming, 'b', 11, "20270228"), "Leap LING turns 71"},
      {days, uidFor(upcoming, 'b', 12, "20270228"), "Leap NOYEAR, birthday"},
      {days, uidFor(upcoming, 'm', 2, "20270301"), "Unknown and José NÚÑEZ, 2 years married"},
      {days, uidFor(upcoming, 'b', 3, "20270303"), "José NÚÑEZ turns about 127"},
      {days, uidFor(upcoming, 'b', 1, "20270315"), "Hans MÜLLER turns 77"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.summary);
    const auto found = row.found.find(row.uid);
    ASSERT_NE(found, row.found.end()) << row.uid;
    EXPECT_EQ(found->second, row.summary);
  }
  // The description: the date as the lists write it, and the record numbers.
  std::map<std::string, std::string> descriptions =
      textsOf(parsedCalendar(icsOf(yearly)).get(), &icalcomponent_get_description);
  EXPECT_EQ(descriptions[uidFor(yearly, 'b', 2)], "Birth date: ABT   1 Jun 1951 (RIN 2)");
  EXPECT_EQ(descriptions[uidFor(yearly, 'm', 2)],
            "Marriage date: 1 Mar 2025 (MRIN 2: Unknown and RIN 3)");
  // Entries without a calendar day (31 April, 29 February 1900) are left out.
  EXPECT_EQ(summaries.count(uidFor(yearly, 'b', 8)), 0u);
  EXPECT_EQ(summaries.count(uidFor(yearly, 'b', 10)), 0u);
}

// Days of remembrance: their own events beside the same people's birthdays,
// yearly and on single days, with the milestones of deaths.
TEST(IcsFormat, DaysOfRemembrance) {
  const std::string fixture = testing::fixtureText("deaths.txt");
  const Calendar yearly =
      calendarOf(fixture, optionsFor(2026, {ListKind::AllBirthdays, ListKind::AllDeaths}));
  Options upcomingOptions = optionsFor(2027, {ListKind::AllDeaths});
  upcomingOptions.upcoming = Upcoming{chrono::year(2027) / 2 / 20, 90};
  Options milestonesOptions = optionsFor(2026, {ListKind::AllDeaths});
  milestonesOptions.milestones = true;
  Options leapOptions = optionsFor(2027, {ListKind::AllDeaths});
  leapOptions.upcoming = Upcoming{chrono::year(2027) / 2 / 27, 3};
  leapOptions.feb29 = Feb29Rule::Mar1;
  const auto texts = [](const Calendar& calendar) {
    return textsOf(parsedCalendar(icsOf(calendar)).get());
  };
  const std::map<std::string, std::string> summaries = texts(yearly);
  EXPECT_EQ(summaries.at(uidFor(yearly, 'd', 1)), "In memory of Anna ROE (died 1990)");
  EXPECT_EQ(summaries.at(uidFor(yearly, 'b', 1)), "Anna ROE, born 1920");
  EXPECT_EQ(summaries.at(uidFor(yearly, 'd', 2)), "In memory of Karl ABT (died about 1950)");
  EXPECT_EQ(summaries.at(uidFor(yearly, 'd', 6)), "In memory of No YEAR");
  const Calendar upcoming = calendarOf(fixture, upcomingOptions);
  const std::map<std::string, std::string> days = texts(upcoming);
  EXPECT_EQ(days.at(uidFor(upcoming, 'd', 2, "20270303")),
            "In memory of Karl ABT (died about 1950, about 77 years ago)");
  EXPECT_EQ(days.at(uidFor(upcoming, 'd', 10, "20270403")),
            "In memory of This YEAR (died 2026, 1 year ago)");
  EXPECT_EQ(days.at(uidFor(upcoming, 'd', 5, "20270228")),
            "In memory of Leap DAY (died 1956, 71 years ago)");
  const Calendar leap = calendarOf(fixture, leapOptions);
  EXPECT_EQ(texts(leap).count(uidFor(leap, 'd', 5, "20270301")), 1u);
  // 1990, 1950, 1701 and 1956 are 36, 76, 325 and 70 years back: no round number.
  EXPECT_TRUE(texts(calendarOf(fixture, milestonesOptions)).empty());
  Options fiftieth = milestonesOptions;
  fiftieth.year = 2040;  // 50 years after 1990, 10 after 2030, 90 after 1950
  std::set<std::string> round;
  for (const auto& [uid, summary] : texts(calendarOf(fixture, fiftieth))) round.insert(summary);
  EXPECT_EQ(round, (std::set<std::string>{"In memory of Anna ROE (died 1990, 50 years ago)",
                                          "In memory of Future DEATH (died 2030, 10 years ago)"}));
  // A death's description and category.
  Component parsed = parsedCalendar(icsOf(yearly));
  std::map<std::string, std::string> descriptions =
      textsOf(parsed.get(), &icalcomponent_get_description);
  EXPECT_EQ(descriptions.at(uidFor(yearly, 'd', 1)), "Death date: 14 May 1990 (RIN 1)");
  EXPECT_NE(icsOf(yearly).find("CATEGORIES:MEMORIAL\r\n"), std::string::npos);
}

// Years past 3000 (where libical's own dates stop) up to the last day a DATE
// holds, 31 December 9999; the days of --upcoming past it are left out.
TEST(IcsFormat, DatesUpToTheLastDayOf9999) {
  const std::string fixture =
      "indi | 1 | Eve | Last | 31 Dec 1950\n"
      "indi | 2 | Jan | First | 1 Jan 1950\n"
      "indi | 3 | No | Year | 7 Aug\n";
  Options options = optionsFor(9999, {ListKind::AllBirthdays});
  options.upcoming = Upcoming{chrono::year(9999) / 12 / 30, 3};
  const std::string days = icsOf(calendarOf(fixture, options));
  EXPECT_NE(days.find("DTSTART;VALUE=DATE:99991231\r\nDURATION:P1D\r\n"), std::string::npos)
      << days;
  EXPECT_EQ(days.find("DTEND"), std::string::npos) << days;
  EXPECT_EQ(days.find("b2-"), std::string::npos) << "1 January 10000";
  const std::string yearly = icsOf(calendarOf(fixture, optionsFor(3500, {ListKind::AllBirthdays})));
  EXPECT_NE(yearly.find("DTSTART;VALUE=DATE:35000807\r\nDTEND;VALUE=DATE:35000808\r\n"),
            std::string::npos)
      << yearly;
  for (const std::string& ics : {days, yearly}) {
    Component parsed = parsedCalendar(ics);
    EXPECT_EQ(icalcomponent_count_errors(parsed.get()), 0);
  }
}

// Markup, quotes, the separators, control bytes and 18-byte names of CP437
// letters and box drawing come back whole; control bytes as blanks, and a
// name of nothing but control bytes as its RIN.
TEST(IcsFormat, HostileNamesComeBackWhole) {
  Options options = optionsFor(2027, everyList());
  options.title = "Family; \"A, B\" \\ <b>&\nnext";
  const Calendar calendar = calendarOf(testing::fixtureText("hostile_calendar.txt"), options);
  Component parsed = parsedCalendar(icsOf(calendar));
  const std::string longName =
      "╔═╗Öé╚═╝ÄÅÜäöü░▒▓█ ,;\\,;\\,;\\,;\\,;\\,;\\ Abcdefghijklmnopqr ÄÅÖÜÇÉÑABCDEFGHIJ\u00A0";
  const std::string controls = "Form Feed Line Feed CR ESC BEL ⌂";
  const std::map<std::string, std::string> expected = {
      {uidFor(calendar, 'b', 1), "<script> &AMP;, born 1950"},
      {uidFor(calendar, 'b', 2), "\"Quoted\" 'Single' A,B;C\\D, born 1951"},
      {uidFor(calendar, 'b', 3), controls + ", born 1952"},
      {uidFor(calendar, 'b', 4), "(no name, RIN 4), born 1953"},
      {uidFor(calendar, 'b', 5), longName + ", born 1956"},
      {uidFor(calendar, 'm', 1), "<script> &AMP; and \"Quoted\" 'Single' A,B;C\\D, married 1975"},
      {uidFor(calendar, 'm', 2), longName + " and " + controls + ", married 1976"},
      {uidFor(calendar, 'm', 3), "(no name, RIN 4) and Unknown, married 1977"},
  };
  EXPECT_EQ(textsOf(parsed.get()), expected);
  icalproperty* name = icalcomponent_get_first_property(parsed.get(), ICAL_X_PROPERTY);
  ASSERT_NE(name, nullptr);
  EXPECT_STREQ(icalproperty_get_x_name(name), "X-WR-CALNAME");
  EXPECT_EQ(std::string(icalproperty_get_x(name)), *options.title);
}

// French and Swedish events, libical reading their translated summaries and
// descriptions whole (accents, the French spaces before colons, commas).
TEST(IcsFormat, LibicalReadsTranslatedCalendarsWhole) {
  const std::vector<std::filesystem::path> catalogs = {
      std::filesystem::path(CORVANDEL_BUILD_DIR) / "locale"};
  const struct {
    const char* language;
    std::vector<std::pair<std::string, std::string>> summaries;  // UID, SUMMARY
    std::string description;                                    // of marriage 1
  } rows[] = {
      {"fr",
       {{"b1", "Hans MÜLLER, naissance : 1950"},
        {"b2", "Marie LEFÈVRE, naissance : vers 1951"},
        {"m2", "personne inconnue et José NÚÑEZ, mariage : 2025"}},
       "Date de mariage : 20 Jun 1976 (MRIN 1 : RIN 1 et RIN 2)"},
      {"sv",
       {{"b1", "Hans MÜLLER, född 1950"},
        {"b3", "José NÚÑEZ, född före 1900"},
        {"m1", "Hans MÜLLER och Marie LEFÈVRE, gifte sig 1976"}},
       "Vigseldatum: 20 Jun 1976 (MRIN 1: RIN 1 och RIN 2)"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.language);
    i18n::ChosenLanguage chosen = i18n::chooseLanguage(row.language, {}, catalogs, "pafcal");
    ASSERT_TRUE(chosen.language.phrases.translated());
    paf::Snapshot snapshot(testing::imageOf(testing::fixtureText("calendar.txt")));
    PafFolderRecords records(snapshot, folderHash(kFolder));
    Calendar calendar = makeCalendar(optionsFor(2026, everyList()), records,
                                     std::move(chosen.language));
    calendar.generated = 1798761600;
    const std::string ics = icsOf(calendar);
    expectFoldedLines(ics);
    Component parsed = parsedCalendar(ics);
    ASSERT_NE(parsed, nullptr);
    EXPECT_EQ(icalcomponent_count_errors(parsed.get()), 0);
    EXPECT_EQ(icalrestriction_check(parsed.get()), 1);
    const std::map<std::string, std::string> summaries = textsOf(parsed.get());
    for (const auto& [uid, summary] : row.summaries) {
      const std::string full = uidFor(calendar, uid[0], std::stoi(uid.substr(1)));
      ASSERT_TRUE(summaries.count(full)) << full;
      EXPECT_EQ(summaries.at(full), summary);
    }
    EXPECT_EQ(textsOf(parsed.get(), &icalcomponent_get_description).at(uidFor(calendar, 'm', 1)),
              row.description);
    // X-WR-CALNAME's default follows the language.
    EXPECT_NE(ics.find("X-WR-CALNAME:" + calendar.title + "\r\n"), std::string::npos);
    EXPECT_NE(calendar.title, "Birthdays and anniversaries");
  }
}

}  // namespace
}  // namespace corvandel::pafcal
