#include "gedcom/date_reading.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace corvandel::gedcom {
namespace {

using lists::Qualifier;

// A value that reads as a date, and what the lists get from it.
struct DateRow {
  std::string_view value;
  int month, day, year, countedYear;
  Qualifier qualifier;
  bool approximate;
};

void expectDates(std::initializer_list<DateRow> rows) {
  for (const DateRow& row : rows) {
    SCOPED_TRACE(row.value);
    const DateReading reading = readGedcomDate(row.value);
    ASSERT_TRUE(reading.isDate)
        << (reading.problem ? reading.problem->english() : "(quietly no date)");
    EXPECT_FALSE(reading.problem);
    EXPECT_EQ(reading.date.month, row.month);
    EXPECT_EQ(reading.date.day, row.day);
    EXPECT_EQ(reading.date.year, row.year);
    EXPECT_EQ(reading.date.countedYear, row.countedYear);
    EXPECT_EQ(reading.date.qualifier, row.qualifier);
    EXPECT_EQ(reading.date.approximate, row.approximate);
  }
}

// A value that is no date: with a problem holding these words, or quietly
// when they are empty.
struct NoDateRow {
  std::string_view value;
  std::string_view problem;
};

void expectNoDates(std::initializer_list<NoDateRow> rows) {
  for (const NoDateRow& row : rows) {
    SCOPED_TRACE(row.value);
    const DateReading reading = readGedcomDate(row.value);
    EXPECT_FALSE(reading.isDate);
    EXPECT_EQ(reading.date.month, 0);
    EXPECT_EQ(reading.date.day, 0);
    EXPECT_EQ(reading.date.year, 0);
    if (row.problem.empty()) {
      EXPECT_FALSE(reading.problem) << reading.problem->english();
    } else {
      ASSERT_TRUE(reading.problem);
      EXPECT_NE(reading.problem->english().find(row.problem), std::string::npos)
          << reading.problem->english();
    }
  }
}

constexpr Qualifier kExact = Qualifier::Exact;
constexpr Qualifier kAbout = Qualifier::About;
constexpr Qualifier kUnknown = Qualifier::Unknown;

TEST(ReadGedcomDate, GregorianForms) {
  expectDates({
      {"15 MAR 1950", 3, 15, 1950, 1950, kExact, false},
      {"MAR 1950", 3, 0, 1950, 1950, kExact, false},
      {"1950", 0, 0, 1950, 1950, kExact, false},
      {"15 MAR", 3, 15, 0, 0, kUnknown, false},
      {"ABT 15 MAR", 3, 15, 0, 0, kUnknown, false},
      {"31 APR 1950", 4, 31, 1950, 1950, kExact, false},
      {"30 FEB 1950", 2, 30, 1950, 1950, kExact, false},
      {"29 FEB 1900", 2, 29, 1900, 1900, kExact, false},
      {"31 DEC 9999", 12, 31, 9999, 9999, kExact, false},
      {"1 JAN 1", 1, 1, 1, 1, kExact, false},
      {"05 AUG 0950", 8, 5, 950, 950, kExact, false},
      {"ABT 1950", 0, 0, 1950, 1950, kAbout, true},
      {"CAL 2 JAN 1950", 1, 2, 1950, 1950, kAbout, true},
      {"EST 1950", 0, 0, 1950, 1950, kAbout, true},
      {"BEF 3 MAR 1900", 3, 3, 1900, 1900, Qualifier::Before, true},
      {"AFT JUN 1776", 6, 0, 1776, 1776, Qualifier::After, true},
      {"BET 1 JAN 1900 AND 5 FEB 1910", 1, 1, 1900, 1900, kAbout, true},
      {"FROM 2 MAR 1900 TO 1910", 3, 2, 1900, 1900, kExact, false},
      {"FROM 2 MAR 1900", 3, 2, 1900, 1900, kExact, false},
      {"TO 7 JUL 1920", 7, 7, 1920, 1920, kExact, false},
      {"INT 4 JUL 1850 (Independence Day)", 7, 4, 1850, 1850, kExact, false},
      {"INT 1850", 0, 0, 1850, 1850, kExact, false},
      // Dual years: the second is the next year, in any of its spellings.
      {"15 APR 1699/00", 4, 15, 1699, 1700, kExact, true},
      {"1708/9", 0, 0, 1708, 1709, kExact, true},
      {"1699/1700", 0, 0, 1699, 1700, kExact, true},
      {"1699-1700", 0, 0, 1699, 1700, kExact, true},
      {"12 FEB 1999/2000", 2, 12, 1999, 2000, kExact, true},
      {"ABT 1815/16", 0, 0, 1815, 1816, kAbout, true},
      // Years before the epoch are years not known.
      {"44 B.C.", 0, 0, 0, 0, kUnknown, false},
      {"15 MAR 44 BC", 3, 15, 0, 0, kUnknown, false},
      {"ABT 44B.C.", 0, 0, 0, 0, kUnknown, false},
      {"MAR 100 BCE", 3, 0, 0, 0, kUnknown, false},
      // Case, blanks and tabs as they come.
      {"  5 AUG 1901", 8, 5, 1901, 1901, kExact, false},
      {"Abt 1070", 0, 0, 1070, 1070, kAbout, true},
      {"5 aug 1901", 8, 5, 1901, 1901, kExact, false},
      {"bet\t1 Jan 1900  and\t1901 ", 1, 1, 1900, 1900, kAbout, true},
      {"@#DGREGORIAN@ 15 MAR 1950", 3, 15, 1950, 1950, kExact, false},
  });
}

// "15 MAR 1950", "ABT MAR 1950", "1950" and the like are read by a shortcut;
// the same date spelled another way (in small letters, two blanks) takes the
// whole reading, which it must match, at every edge of the day and the year.
TEST(ReadGedcomDate, CommonFormsReadAsTheirOtherSpellings) {
  const std::string_view keywords[] = {"", "ABT ", "CAL ", "EST ", "BEF ", "AFT ", "INT ", "TO "};
  const std::string_view months[] = {"", "JAN ", "FEB ", "DEC ", "JUX ", "MARCH ", "ABT "};
  const std::string_view days[] = {"", "0 ", "00 ", "1 ", "01 ", "29 ", "31 ", "32 ", "100 "};
  const std::string_view years[] = {"0", "0000", "1", "0950", "1900", "9999", "10000", "MAR"};
  for (std::string_view keyword : keywords)
    for (std::string_view month : months)
      for (std::string_view day : days)
        for (std::string_view year : years) {
          if (!day.empty() && month.empty()) continue;
          const std::string common = std::string(keyword).append(day).append(month).append(year);
          std::string lowered = common;
          for (char& c : lowered)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
          std::string spaced;
          for (std::size_t i = 0; i < common.size(); ++i) {
            if (common[i] == ' ' && common.find(' ', i + 1) == std::string::npos) spaced += ' ';
            spaced += common[i];
          }
          SCOPED_TRACE(common);
          const DateReading shortcut = readGedcomDate(common);
          EXPECT_EQ(shortcut.date.text, common);
          for (const std::string& other : {lowered, spaced}) {
            const DateReading whole = readGedcomDate(other);
            EXPECT_EQ(shortcut.isDate, whole.isDate);
            EXPECT_EQ(shortcut.problem.has_value(), whole.problem.has_value());
            EXPECT_EQ(shortcut.date.month, whole.date.month);
            EXPECT_EQ(shortcut.date.day, whole.date.day);
            EXPECT_EQ(shortcut.date.year, whole.date.year);
            EXPECT_EQ(shortcut.date.countedYear, whole.date.countedYear);
            EXPECT_EQ(shortcut.date.qualifier, whole.date.qualifier);
            EXPECT_EQ(shortcut.date.approximate, whole.date.approximate);
          }
        }
}

TEST(ReadGedcomDate, Gedcom7Forms) {
  expectDates({
      {"GREGORIAN 15 MAR 1950", 3, 15, 1950, 1950, kExact, false},
      {"JULIAN 11 FEB 1731", 2, 22, 1731, 1731, kExact, false},
      {"gregorian 1950", 0, 0, 1950, 1950, kExact, false},
      {"BET JULIAN 1 JAN 1700 AND JULIAN 5 JAN 1700", 1, 11, 1700, 1700, kAbout, true},
      {"FROM HEBREW 15 NSN 5720 TO HEBREW 16 NSN 5720", 4, 12, 1960, 1960, kExact, false},
      {"BEF FRENCH_R 1 VEND 2", 9, 22, 1793, 1793, Qualifier::Before, true},
      {"44 BCE", 0, 0, 0, 0, kUnknown, false},
      {"GREGORIAN 15 MAR 44 BCE", 3, 15, 0, 0, kUnknown, false},
      // A calendar before the keyword holds for the dates after it.
      {"@#DJULIAN@ BET 1 JAN 1700 AND 5 JAN 1700", 1, 11, 1700, 1700, kAbout, true},
  });
}

TEST(ReadGedcomDate, ValuesThatAreNoDate) {
  expectNoDates({
      // Worth a warning.
      {"0 MAR 1950", "day 0 out of range"},
      {"32 MAR 1950", "day 32 out of range"},
      {"15 MRZ 1950", "unknown month \"MRZ\""},
      {"10000", "year 10000 out of range"},
      {"15 MAR 12345678901234", "year 12345678901234 out of range"},
      {"0", "year 0 out of range"},
      {"1701/99", "1701/99: the second year is not the next"},
      {"1056/1060", "the second year is not the next"},
      {"1699/01", "the second year is not the next"},
      {"1699/00000", "the second year is not the next"},
      {"9999/00", "year 10000 out of range"},
      {"BET 1900 AND 32 JAN 1910", "day 32 out of range"},
      {"BET 1900", "BET without AND"},
      {"BET 1900 AND", "AND without a date"},
      {"AND 1900", "unexpected \"AND\""},
      {"FROM 1900 AND 1910", "unexpected \"AND\""},
      {"ABT BEF 1900", "unexpected \"BEF\""},
      {"15 MAR 1950 (baptism)", "unexpected \"(baptism)\""},
      {"Died 1950", "unknown word \"Died\""},
      {"1950?", "unexpected \"?\""},
      {"15 1950", "unexpected \"1950\""},
      {"1699/", "the date ends too soon"},
      // Quietly: a phrase, a status, or text with no digit in it.
      {"", ""},
      {"   ", ""},
      {"(about Christmas)", ""},
      {"<unknown>", ""},
      {"Deceased", ""},
      {"UNKNOWN", ""},
      {"Y", ""},
      {"ABT", ""},
      {"SUBMITTED 1980", ""},
      {"Stillborn", ""},
      {"DNS/CAN 1975", ""},
      {"SEE NOTES", ""},
  });
}

TEST(ReadGedcomDate, TextIsTheValueWithOuterBlanksCut) {
  EXPECT_EQ(readGedcomDate(" \t 5  AUG 1901 \t").date.text, "5  AUG 1901");
  EXPECT_EQ(readGedcomDate(" (about Christmas) ").date.text, "(about Christmas)");
  EXPECT_EQ(readGedcomDate("32 MAR 1950").date.text, "32 MAR 1950");
  EXPECT_EQ(readGedcomDate("\t").date.text, "");
}

TEST(ReadGedcomDate, ProblemQuotesALongWordCutAtACharacter) {
  // 39 bytes, then "é" across the 40-byte mark.
  const std::string word = "<" + std::string(38, 'x') + "\xC3\xA9" + "yz>";
  const DateReading reading = readGedcomDate("1950 " + word);
  ASSERT_TRUE(reading.problem);
  EXPECT_EQ(reading.problem->english(), "unexpected \"<" + std::string(38, 'x') + "...\"");
}

// Day, month and year of each calendar's months, checked against
// python3-convertdate when the table was written.
TEST(ReadGedcomDate, EachMonthOfEachCalendar) {
  expectDates({
      {"@#DJULIAN@ 15 JAN 1700", 1, 25, 1700, 1700, kExact, false},
      {"@#DJULIAN@ 15 FEB 1700", 2, 25, 1700, 1700, kExact, false},
      {"@#DJULIAN@ 15 MAR 1700", 3, 26, 1700, 1700, kExact, false},
      {"@#DJULIAN@ 15 APR 1700", 4, 26, 1700, 1700, kExact, false},
      {"@#DJULIAN@ 15 MAY 1700", 5, 26, 1700, 1700, kExact, false},
      {"@#DJULIAN@ 15 JUN 1700", 6, 26, 1700, 1700, kExact, false},
      {"@#DJULIAN@ 15 JUL 1700", 7, 26, 1700, 1700, kExact, false},
      {"@#DJULIAN@ 15 AUG 1700", 8, 26, 1700, 1700, kExact, false},
      {"@#DJULIAN@ 15 SEP 1700", 9, 26, 1700, 1700, kExact, false},
      {"@#DJULIAN@ 15 OCT 1700", 10, 26, 1700, 1700, kExact, false},
      {"@#DJULIAN@ 15 NOV 1700", 11, 26, 1700, 1700, kExact, false},
      {"@#DJULIAN@ 15 DEC 1700", 12, 26, 1700, 1700, kExact, false},
      // A leap year of 383 days: Adar I, then Adar II.
      {"@#DHEBREW@ 1 TSH 5784", 9, 16, 2023, 2023, kExact, false},
      {"@#DHEBREW@ 1 CSH 5784", 10, 16, 2023, 2023, kExact, false},
      {"@#DHEBREW@ 1 KSL 5784", 11, 14, 2023, 2023, kExact, false},
      {"@#DHEBREW@ 1 TVT 5784", 12, 13, 2023, 2023, kExact, false},
      {"@#DHEBREW@ 1 SHV 5784", 1, 11, 2024, 2024, kExact, false},
      {"@#DHEBREW@ 1 ADR 5784", 2, 10, 2024, 2024, kExact, false},
      {"@#DHEBREW@ 30 ADR 5784", 3, 10, 2024, 2024, kExact, false},
      {"@#DHEBREW@ 1 ADS 5784", 3, 11, 2024, 2024, kExact, false},
      {"@#DHEBREW@ 29 ADS 5784", 4, 8, 2024, 2024, kExact, false},
      {"@#DHEBREW@ 1 NSN 5784", 4, 9, 2024, 2024, kExact, false},
      {"@#DHEBREW@ 1 IYR 5784", 5, 9, 2024, 2024, kExact, false},
      {"@#DHEBREW@ 1 SVN 5784", 6, 7, 2024, 2024, kExact, false},
      {"@#DHEBREW@ 1 TMZ 5784", 7, 7, 2024, 2024, kExact, false},
      {"@#DHEBREW@ 1 AAV 5784", 8, 5, 2024, 2024, kExact, false},
      {"@#DHEBREW@ 1 ELL 5784", 9, 4, 2024, 2024, kExact, false},
      // A common year of 355 days: Heshvan and Kislev of 30 days, one Adar.
      {"@#DHEBREW@ 30 CSH 5783", 11, 24, 2022, 2022, kExact, false},
      {"@#DHEBREW@ 30 KSL 5783", 12, 24, 2022, 2022, kExact, false},
      {"@#DHEBREW@ 29 ADR 5783", 3, 22, 2023, 2023, kExact, false},
      {"@#DHEBREW@ 1 NSN 5783", 3, 23, 2023, 2023, kExact, false},
      {"@#DFRENCH R@ 1 VEND 2", 9, 22, 1793, 1793, kExact, false},
      {"@#DFRENCH R@ 1 BRUM 2", 10, 22, 1793, 1793, kExact, false},
      {"@#DFRENCH R@ 1 FRIM 2", 11, 21, 1793, 1793, kExact, false},
      {"@#DFRENCH R@ 1 NIVO 2", 12, 21, 1793, 1793, kExact, false},
      {"@#DFRENCH R@ 30 NIVO 2", 1, 19, 1794, 1794, kExact, false},
      {"@#DFRENCH R@ 1 PLUV 2", 1, 20, 1794, 1794, kExact, false},
      {"@#DFRENCH R@ 1 VENT 2", 2, 19, 1794, 1794, kExact, false},
      {"@#DFRENCH R@ 1 GERM 2", 3, 21, 1794, 1794, kExact, false},
      {"@#DFRENCH R@ 1 FLOR 2", 4, 20, 1794, 1794, kExact, false},
      {"@#DFRENCH R@ 1 PRAI 2", 5, 20, 1794, 1794, kExact, false},
      {"@#DFRENCH R@ 1 MESS 2", 6, 19, 1794, 1794, kExact, false},
      {"@#DFRENCH R@ 1 THER 2", 7, 19, 1794, 1794, kExact, false},
      {"@#DFRENCH R@ 1 FRUC 2", 8, 18, 1794, 1794, kExact, false},
      {"@#DFRENCH R@ 1 COMP 2", 9, 17, 1794, 1794, kExact, false},
      {"@#DFRENCH R@ 5 COMP 2", 9, 21, 1794, 1794, kExact, false},
      {"@#DFRENCH R@ 6 COMP 3", 9, 22, 1795, 1795, kExact, false},
      {"frENCH_r 5 comp 14", 9, 22, 1806, 1806, kExact, false},
  });
}

TEST(ReadGedcomDate, CalendarEdges) {
  expectDates({
      // The later year of a Julian dual year is the one counted.
      {"@#DJULIAN@ 11 FEB 1731/32", 2, 22, 1732, 1732, kExact, true},
      {"@#DJULIAN@ 29 FEB 1699/00", 3, 11, 1700, 1700, kExact, true},
      {"@#DJULIAN@ 29 FEB 1900", 3, 13, 1900, 1900, kExact, false},
      {"@#DJULIAN@ 4 OCT 1582", 10, 14, 1582, 1582, kExact, false},
      {"@#DJULIAN@ 5 OCT 1582", 10, 15, 1582, 1582, kExact, false},
      {"@#DJULIAN@ 2 SEP 1752", 9, 13, 1752, 1752, kExact, false},
      {"@#DJULIAN@ 3 SEP 1752", 9, 14, 1752, 1752, kExact, false},
      {"@#DJULIAN@ 3 JAN 1", 1, 1, 1, 1, kExact, false},
      {"@#DJULIAN@ 19 OCT 9999", 12, 31, 9999, 9999, kExact, false},
      {"@#DJULIAN@ ABT 15 MAR 1700", 3, 26, 1700, 1700, kAbout, true},
      {"@#DHEBREW@ 18 TVT 3761", 1, 1, 1, 1, kExact, false},
      // The first day of the third century keeps the Gregorian 22 September.
      {"@#DFRENCH R@ 1 VEND 201", 9, 22, 1992, 1992, kExact, false},
      {"@#DFRENCH R@ 1 VEND 8208", 9, 22, 9999, 9999, kExact, false},
  });
  expectNoDates({
      {"@#DJULIAN@ 29 FEB 1701", "29 FEB 1701: no such day in the Julian calendar"},
      {"@#DJULIAN@ 31 APR 1700", "no such day in the Julian calendar"},
      {"@#DJULIAN@ 2 JAN 1", "outside the years 1 to 9999"},
      {"@#DJULIAN@ 20 OCT 9999", "outside the years 1 to 9999"},
      {"@#DJULIAN@ 1 JAN 10000", "outside the years 1 to 9999"},
      {"@#DJULIAN@ 15 MAR 44 B.C.", "before the year 1"},
      {"@#DJULIAN@ 11 FEB 1731/33", "the second year is not the next"},
      {"@#DJULIAN@ FEB 1731", "a Julian date without a day"},
      {"@#DJULIAN@ 11 FEB", "a Julian date without a year"},
      {"@#DHEBREW@ 5720", "a Hebrew date without a day"},
      {"@#DFRENCH R@ VEND 3", "a French Republican date without a day"},
      {"@#DHEBREW@ 30 CSH 5784", "30 CSH 5784: no such day in the Hebrew calendar"},
      {"@#DHEBREW@ 30 KSL 5781", "no such day in the Hebrew calendar"},
      {"@#DHEBREW@ 30 ADR 5783", "no such day in the Hebrew calendar"},
      {"@#DHEBREW@ 30 TVT 5784", "no such day in the Hebrew calendar"},
      {"@#DHEBREW@ 1 ADS 5783", "1 ADS 5783: no Adar II in a common year"},
      {"@#DHEBREW@ 17 TVT 3761", "outside the years 1 to 9999"},
      {"@#DHEBREW@ 1 TSH 0", "year 0 out of range"},
      {"@#DHEBREW@ 1 TSH 5784 BCE", "no year BCE in the Hebrew calendar"},
      {"@#DHEBREW@ 1 TSH 5784/85", "no dual year in the Hebrew calendar"},
      {"@#DFRENCH R@ 31 VEND 3", "31 VEND 3: no such day in the French Republican calendar"},
      {"@#DFRENCH R@ 6 COMP 2", "no such day in the French Republican calendar"},
      {"@#DFRENCH R@ 6 COMP 100", "no such day in the French Republican calendar"},
      {"@#DFRENCH R@ 1 VEND 8209", "outside the years 1 to 9999"},
      // A date's calendar must know its month, and a month needs its calendar.
      {"15 NSN 5720", "NSN is a Hebrew month, but the date is not in that calendar"},
      {"1 VEND 3", "VEND is a French Republican month, but the date is not in that calendar"},
      {"@#DJULIAN@ 1 TSH 1700", "TSH is a Hebrew month"},
      {"@#DHEBREW@ 1 MAR 5720", "MAR is not a month of the Hebrew calendar"},
      {"@#DFRENCH R@ 1 NSN 3", "NSN is a Hebrew month"},
      {"@#DHEBREW@ 1 XYZ 5720", "unknown month \"XYZ\""},
      // Calendars not known.
      {"@#DROMAN@ 1 JAN 100", "unknown calendar @#DROMAN@"},
      {"@#DUNKNOWN@ 1950", "unknown calendar @#DUNKNOWN@"},
      {"@#DFRENCH_R@ 1 VEND 3", "unknown calendar @#DFRENCH_R@"},
      {"_MAYAN 1 1 1", "unknown calendar _MAYAN"},
      {"BET 1900 AND @#DROMAN@ 1901", "unknown calendar @#DROMAN@"},
      {"@#DROMAN@ (phrase)", "unknown calendar @#DROMAN@"},
      {"BET 1900 AND @#DJULIAN@ 30 FEB 1901", "no such day in the Julian calendar"},
  });
}

}  // namespace
}  // namespace corvandel::gedcom
