#include "pafcal/calendar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pafcal/calendar_words.h"
#include "pafcal/name_text.h"
#include "pafcal/paf_folder_records.h"
#include "support/fixture_database.h"

namespace corvandel::pafcal {
namespace {

namespace chrono = std::chrono;
using lists::ListKind;

Calendar calendarOf(const std::string& fixture, Options options) {
  paf::Snapshot snapshot(testing::imageOf(testing::fixtureText(fixture)));
  PafFolderRecords records(snapshot, "0123456789abcdef");
  return makeCalendar(options, records);
}

Options forYear(int year, std::vector<ListKind> kinds) {
  Options options;
  options.year = year;
  options.lists = std::move(kinds);
  return options;
}

Options upcoming(const char* from, int days, std::vector<ListKind> kinds) {
  Options options = forYear(0, std::move(kinds));
  const int y = std::stoi(std::string(from, 4));
  const unsigned m = static_cast<unsigned>(std::stoi(std::string(from + 5, 2)));
  const unsigned d = static_cast<unsigned>(std::stoi(std::string(from + 8, 2)));
  options.upcoming = Upcoming{chrono::year(y) / chrono::month(m) / chrono::day(d), days};
  options.year = y;
  return options;
}

const CalendarEntry* entryFor(const Calendar& calendar, std::int32_t id, bool birthday = true) {
  for (const CalendarEntry& entry : calendar.entries)
    if (entry.isMarriage() != birthday && entry.record.id == std::to_string(id)) return &entry;
  return nullptr;
}

TEST(CalendarEntry, FieldsOfEveryKindOfDate) {
  const Calendar calendar = calendarOf("calendar.txt", forYear(2026, {ListKind::AllBirthdays}));
  const struct {
    std::int32_t rin;
    std::string name, date, qualifier;
    std::optional<int> age;
    bool approximate, calendarDay;
  } rows[] = {
      {1, "Hans MÜLLER", "15 Mar 1950", "exact", 76, false, true},
      {2, "Marie LEFÈVRE", "ABT   1 Jun 1951", "about", 75, true, true},
      {3, "José NÚÑEZ", "BEF   3 Mar 1900", "before", 126, true, true},
      {4, "Ola ÅNGSTRÖM", "AFT   9 Sep 1980", "after", 46, true, true},
      // A double year counts by its later year; the field `year` keeps the first.
      {5, "Jan VAN DER BERG", "12 Feb 1700/ 1701", "exact", 325, true, true},
      {6, "Ida NOYEAR", "7 Aug _____", "", std::nullopt, false, true},
      {7, "Newly BORN", "4 Jul 2026", "exact", 0, false, true},
      {8, "Apr THIRTYONE", "31 Apr 1950", "exact", 76, false, false},
      {9, "Sub MITTED", "14 SUBMITTED 1990", "exact", 36, false, false},
      {10, "Com MON", "29 Feb 1900", "exact", 126, false, false},
      {11, "Leap LING", "29 Feb 1956", "exact", 70, false, true},
      {12, "Leap NOYEAR", "29 Feb _____", "", std::nullopt, false, true},
      {13, "Feb THIRTY", "30 Feb 1950", "exact", 76, false, false},
      {14, "Not YETBORN", "1 Jan 2030", "exact", std::nullopt, false, true},
      {15, "ÿvonne Ÿ", "28 Feb 1956", "exact", 70, false, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.rin);
    const CalendarEntry* entry = entryFor(calendar, row.rin);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->name, row.name);
    EXPECT_EQ(entry->date, row.date);
    EXPECT_EQ(qualifierName(entry->qualifier), row.qualifier);
    EXPECT_EQ(entry->age, row.age);
    EXPECT_EQ(entry->approximate, row.approximate);
    EXPECT_EQ(entry->calendarDay, row.calendarDay);
    EXPECT_FALSE(entry->on);
  }
  EXPECT_EQ(entryFor(calendar, 5)->year, 1700);
  EXPECT_EQ(entryFor(calendar, 6)->year, 0);
  // One warning for each entry with no calendar day; they stay in the list.
  EXPECT_EQ(calendar.warnings.lines(),
            (std::vector<std::string>{"RIN 10: 29 Feb 1900 has no day in the calendar",
                                      "RIN 13: 30 Feb 1950 has no day in the calendar",
                                      "RIN 8: 31 Apr 1950 has no day in the calendar",
                                      "RIN 9: 14 SUBMITTED 1990 has no day in the calendar"}));
}

TEST(CalendarEntry, MarriagesNameBothSpousesAndCountTheYearsMarried) {
  const Calendar calendar = calendarOf("calendar.txt", forYear(2026, {ListKind::AllMarriages}));
  const CalendarEntry* first = entryFor(calendar, 1, false);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name, "Hans MÜLLER and Marie LEFÈVRE");
  EXPECT_EQ(first->spouse1.ref.id, "1");
  EXPECT_EQ(first->spouse2.ref.id, "2");
  EXPECT_EQ(first->age, 50);
  EXPECT_EQ(ageText(*first), "50 years married");
  const CalendarEntry* second = entryFor(calendar, 2, false);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->name, "Unknown and José NÚÑEZ");
  EXPECT_EQ(second->spouse1.ref.id, "0");
  EXPECT_EQ(ageText(*second), "1 year married");
}

TEST(CalendarEntry, DeathsByEveryKindOfDate) {
  const Calendar calendar = calendarOf("deaths.txt", forYear(2026, {ListKind::AllDeaths}));
  const struct {
    std::string rin, date, age;
    bool approximate;
  } rows[] = {
      // In the birthday list's order: month, day, year. A death after the
      // list's year has no age yet.
      {"7", "1 Jan 2030", "", false},
      {"3", "12 Feb 1700/ 1701", "died 1701, 325 years ago", true},
      {"5", "29 Feb 1956", "died 1956, 70 years ago", false},
      {"2", "ABT   3 Mar 1950", "died about 1950, 76 years ago", true},
      {"10", "3 Apr 2026", "died 2026", false},
      {"1", "14 May 1990", "died 1990, 36 years ago", false},
      // A year not known gives no age.
      {"6", "7 Aug _____", "", false},
  };
  // Left out: a death with no day (RIN 4), a record flagged D (8), no death (9).
  ASSERT_EQ(calendar.entries.size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const CalendarEntry& entry = calendar.entries[i];
    SCOPED_TRACE(rows[i].rin);
    EXPECT_EQ(entry.kind, EventKind::Death);
    EXPECT_EQ(entry.record.id, rows[i].rin);
    EXPECT_EQ(entry.date, rows[i].date);
    EXPECT_EQ(ageText(entry), rows[i].age);
    EXPECT_EQ(entry.approximate, rows[i].approximate);
  }
}

TEST(CalendarEntry, AgeTexts) {
  const Calendar calendar = calendarOf("calendar.txt", forYear(2026, {ListKind::AllBirthdays}));
  EXPECT_EQ(ageText(*entryFor(calendar, 1)), "turns 76");
  EXPECT_EQ(ageText(*entryFor(calendar, 2)), "about 75");
  EXPECT_EQ(ageText(*entryFor(calendar, 7)), "born");
  EXPECT_EQ(ageText(*entryFor(calendar, 6)), "");
}

TEST(CalendarEntry, MilestonesAreRoundNumbers) {
  CalendarEntry birthday;
  CalendarEntry wedding;
  wedding.kind = EventKind::Marriage;
  CalendarEntry death;
  death.kind = EventKind::Death;
  const struct {
    int age;
    bool birthday, wedding, death;
  } rows[] = {{-10, false, false, false}, {0, false, false, false}, {1, true, true, true},
              {5, false, true, false},    {10, true, true, true},   {15, false, true, false},
              {18, true, false, false},   {20, true, true, false},  {21, true, false, false},
              {25, false, true, true},    {50, true, true, true},   {75, false, true, true},
              {100, true, true, true},    {125, false, true, false}, {150, true, true, true},
              {200, true, true, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.age);
    EXPECT_EQ(isMilestone(birthday, row.age), row.birthday);
    EXPECT_EQ(isMilestone(wedding, row.age), row.wedding);
    EXPECT_EQ(isMilestone(death, row.age), row.death);
  }
}

TEST(Calendar, MilestonesKeepOnlyRoundAgesWithAKnownYear) {
  Options options = forYear(2026, {ListKind::AllBirthdays, ListKind::AllMarriages});
  options.milestones = true;
  const Calendar calendar = calendarOf("calendar.txt", options);
  std::vector<std::string> kept;
  for (const CalendarEntry& entry : calendar.entries)
    kept.push_back(entry.record.label + " " + std::to_string(*entry.age));
  // Births in 1956 turn 70, Hans's wedding is 50, José's 1 and the 1960 one 66.
  EXPECT_EQ(kept, (std::vector<std::string>{"RIN 15 70", "RIN 11 70", "MRIN 2 1", "MRIN 1 50"}));
}

TEST(CalendarEntry, CalendarDaysAndTheirOccurrences) {
  const struct {
    int month, day, year;
    bool calendarDay;
  } days[] = {{4, 30, 1950, true},  {4, 31, 1950, false}, {2, 29, 1956, true},
              {2, 29, 1900, false}, {2, 29, 2000, true},  {2, 29, 0, true},
              {2, 30, 0, false},    {14, 14, 1990, false}, {12, 31, 0, true},
              {13, 1, 0, false},    {1, 0, 1950, false}};
  for (const auto& row : days) {
    SCOPED_TRACE(std::to_string(row.day) + "/" + std::to_string(row.month) + "/" +
                 std::to_string(row.year));
    EXPECT_EQ(hasCalendarDay(row.month, row.day, row.year), row.calendarDay);
  }
  CalendarEntry leapling;
  leapling.month = 2;
  leapling.day = 29;
  leapling.countedYear = 1956;
  using chrono::February, chrono::March;
  EXPECT_EQ(occurrenceIn(leapling, 2027, Feb29Rule::Feb28), chrono::year(2027) / February / 28);
  EXPECT_EQ(occurrenceIn(leapling, 2027, Feb29Rule::Mar1), chrono::year(2027) / March / 1);
  EXPECT_EQ(occurrenceIn(leapling, 2028, Feb29Rule::Mar1), chrono::year(2028) / February / 29);
  EXPECT_FALSE(occurrenceIn(leapling, 1955, Feb29Rule::Feb28));
  EXPECT_EQ(dayIn(leapling, 1955, Feb29Rule::Feb28), chrono::year(1955) / February / 28);
}

std::vector<std::string> occurrences(const Calendar& calendar) {
  std::vector<std::string> found;
  for (const CalendarEntry& entry : calendar.entries)
    found.push_back(isoDate(*entry.on) + " " + entry.record.label + " " +
                    (entry.age ? std::to_string(*entry.age) : "-"));
  return found;
}

TEST(Calendar, UpcomingDaysInDayOrderWithTheAgesReachedThen) {
  // 15 February to 16 March 2027. Within a day birthdays come first, as -l
  // names them, each list in its own order (28 February before 29 February).
  const Calendar feb28 = calendarOf(
      "calendar.txt", upcoming("2027-02-15", 30, {ListKind::AllBirthdays, ListKind::AllMarriages}));
  EXPECT_EQ(occurrences(feb28), (std::vector<std::string>{
                                    "2027-02-28 RIN 15 71",
                                    "2027-02-28 RIN 12 -",   // 29 February, no year
                                    "2027-02-28 RIN 11 71",  // 29 February 1956
                                    "2027-02-28 MRIN 3 67",  // married 29 February 1960
                                    "2027-03-01 MRIN 2 2",
                                    "2027-03-03 RIN 3 127",
                                    "2027-03-15 RIN 1 77",
                                }));
  Options options = upcoming("2027-02-15", 30, {ListKind::AllBirthdays, ListKind::AllMarriages});
  options.feb29 = Feb29Rule::Mar1;
  EXPECT_EQ(occurrences(calendarOf("calendar.txt", options)),
            (std::vector<std::string>{"2027-02-28 RIN 15 71", "2027-03-01 RIN 12 -",
                                      "2027-03-01 RIN 11 71", "2027-03-01 MRIN 3 67",
                                      "2027-03-01 MRIN 2 2", "2027-03-03 RIN 3 127",
                                      "2027-03-15 RIN 1 77"}));
}

TEST(Calendar, UpcomingDaysAcrossTheYearEnd) {
  const Calendar calendar =
      calendarOf("calendar.txt", upcoming("2026-12-20", 20, {ListKind::AllBirthdays}));
  // By day across the year's end, each with the age of the year it falls in;
  // the birth of 1 January 2030 has not happened yet.
  EXPECT_EQ(occurrences(calendar),
            (std::vector<std::string>{"2026-12-25 RIN 16 36", "2027-01-02 RIN 17 27"}));
}

TEST(NameText, CapitalsOfEveryLetterCp437Holds) {
  EXPECT_EQ(calendarCapitals("M\x81ller"), "MÜLLER");
  EXPECT_EQ(calendarCapitals("Lef\x8Avre"), "LEFÈVRE");
  EXPECT_EQ(calendarCapitals("N\xA3\xA4""ez"), "NÚÑEZ");
  EXPECT_EQ(calendarCapitals("Stra\xE1""e"), "STRAßE");  // no single capital
  EXPECT_EQ(calendarCapitals("\xE0\xE3\xE5\xE6"), "ΑΠΣΜ");
  EXPECT_EQ(calendarText("Ann\x0C\x0A""Lee\x7F"), "Ann  Lee⌂");
}

}  // namespace
}  // namespace corvandel::pafcal
