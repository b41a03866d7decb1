// A date is drawn in two steps: its form, by the shares of the tables below,
// then its text. Dual years ("12 FEB 1699/00") belong to the months before the
// new year of 25 March in the years before 1752; the written first year is the
// old style's, the second the year the event is counted in.
#include "synth_dates.h"

#include <array>
#include <string_view>

#include "gedcom_vocabulary.h"

namespace corvandel::paftool {
namespace {

constexpr std::array<std::string_view, 12> kMonths{"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                   "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
constexpr std::array<std::string_view, 13> kHebrewMonths{"TSH", "CSH", "KSL", "TVT", "SHV", "ADR", "ADS",
                                                         "NSN", "IYR", "SVN", "TMZ", "AAV", "ELL"};
constexpr std::array<std::string_view, 13> kFrenchMonths{"VEND", "BRUM", "FRIM", "NIVO", "PLUV", "VENT", "GERM",
                                                         "FLOR", "PRAI", "MESS", "THER", "FRUC", "COMP"};

enum class Form {
  Exact, MonthYear, YearOnly, About, Estimated, Calculated, Before, After, Between,
  FromTo, From, To, NoYear, ImpossibleDay, Interpreted, Phrase, Hebrew, NoDate,
};

struct Share {
  Form form;
  int perMille;
};

// What is left to a thousand is Exact.
constexpr std::array<Share, 17> kEventShares{{
    {Form::MonthYear, 50}, {Form::YearOnly, 70}, {Form::About, 45}, {Form::Estimated, 8},
    {Form::Calculated, 7}, {Form::Before, 12}, {Form::After, 8}, {Form::Between, 10},
    {Form::FromTo, 3}, {Form::From, 1}, {Form::To, 1}, {Form::NoYear, 5},
    {Form::ImpossibleDay, 3}, {Form::Interpreted, 3}, {Form::Phrase, 3}, {Form::Hebrew, 2},
    {Form::NoDate, 2},
}};
constexpr std::array<Share, 5> kResidenceShares{{
    {Form::FromTo, 550}, {Form::From, 150}, {Form::To, 50}, {Form::Between, 100}, {Form::YearOnly, 100},
}};

bool gregorianLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int month, int year) {
  static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && gregorianLeap(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

// Leap years of the Hebrew calendar: 3, 6, 8, 11, 14, 17 and 19 of each 19.
bool hebrewLeap(int year) { return (7 * year + 1) % 19 < 7; }

template <std::size_t N>
Form drawForm(Random& random, const std::array<Share, N>& shares) {
  int roll = random.below(1000);
  for (const Share& share : shares) {
    if (roll < share.perMille) return share.form;
    roll -= share.perMille;
  }
  return Form::Exact;
}

enum class Letters { Upper, Title, Lower };

// Writes one value; keywords and months in the value's letter case.
class DateText {
 public:
  DateText(Random& random, CalendarDay day) : random_(random) {
    const int roll = random_.below(1000);
    letters_ = roll < 10 ? Letters::Title : roll < 15 ? Letters::Lower : Letters::Upper;
    // A dual year for the months before 25 March, before the calendar changed.
    if (day.year < 1752 && (day.month < 3 || (day.month == 3 && day.day < 25)) && random_.chance(400))
      dualStyle_ = 1 + random_.below(4);
  }

  std::string& text() { return out_; }

  void word(std::string_view keyword) {
    for (std::size_t i = 0; i < keyword.size(); ++i) {
      char c = keyword[i];
      if (c >= 'A' && c <= 'Z' && (letters_ == Letters::Lower || (letters_ == Letters::Title && i > 0)))
        c = static_cast<char>(c - 'A' + 'a');
      out_ += c;
    }
  }

  void number(int value) { out_ += std::to_string(value); }

  void dayNumber(int dayOfMonth) {
    if (dayOfMonth < 10 && random_.chance(10)) out_ += '0';
    number(dayOfMonth);
  }

  // The year the event is counted in, with its dual form when one was drawn.
  void year(int counted) {
    if (dualStyle_ == 0) {
      number(counted);
      return;
    }
    const int old = counted - 1;
    number(old);
    switch (dualStyle_) {
      case 1:  // 1699/00
      case 2:  // 1708/9, where only the last digit changes; else 1699/00
        out_ += '/';
        if (dualStyle_ == 2 && old % 10 != 9) {
          number(counted % 10);
        } else {
          if (counted % 100 < 10) out_ += '0';
          number(counted % 100);
        }
        break;
      case 3:  // 1699/1700
        out_ += '/';
        number(counted);
        break;
      default:  // 1699-1700
        out_ += '-';
        number(counted);
        break;
    }
  }

  void full(CalendarDay d) {
    dayNumber(d.day);
    out_ += ' ';
    month(d.month);
    out_ += ' ';
    year(d.year);
  }
  void monthYear(CalendarDay d) {
    month(d.month);
    out_ += ' ';
    year(d.year);
  }
  void month(int m) { word(kMonths[static_cast<std::size_t>(m - 1)]); }

  // A date of the precision drawn: the year alone, month and year, or the day.
  void partial(CalendarDay d, int yearShare, int monthShare) {
    const int roll = random_.below(1000);
    if (roll < yearShare)
      year(d.year);
    else if (roll < yearShare + monthShare)
      monthYear(d);
    else
      full(d);
  }

  void noDual() { dualStyle_ = 0; }

 private:
  Random& random_;
  Letters letters_ = Letters::Upper;
  int dualStyle_ = 0;
  std::string out_;
};

void hebrew(Random& random, CalendarDay day, DateText& text) {
  // TSH to KSL fall in the autumn before the Gregorian new year.
  std::size_t month = static_cast<std::size_t>(random.below(13));
  const int year = day.year + 3760 + (month <= 2 ? 1 : 0);
  if (month == 6 && !hebrewLeap(year)) month = 5;  // ADS is only in a leap year
  text.text() += "@#DHEBREW@ ";
  text.number(random.between(1, 29));  // every Hebrew month has 29 days at least
  text.text() += ' ';
  text.word(kHebrewMonths[month]);
  text.text() += ' ';
  text.number(year);
}

// The French Republican form, or false when the year is outside its use.
bool frenchRepublican(Random& random, CalendarDay day, DateText& text) {
  const std::size_t month = static_cast<std::size_t>(random.below(13));
  // VEND to FRIM fall in the autumn of the Gregorian year the republican year starts in.
  const int year = day.year - (month <= 2 ? 1791 : 1792);
  if (year < 1 || year > 14 || (year == 14 && month > 2)) return false;
  const bool leap = year == 3 || year == 7 || year == 11;
  const int last = month == 12 ? (leap ? 6 : 5) : 30;
  text.text() += "@#DFRENCH R@ ";
  text.number(random.between(1, last));
  text.text() += ' ';
  text.word(kFrenchMonths[month]);
  text.text() += ' ';
  text.number(year);
  return true;
}

// A day that the Gregorian calendar does not have, in or near the year.
void impossibleDay(Random& random, int year, DateText& text) {
  text.noDual();
  if (year % 100 == 0 && year % 400 != 0) {
    text.text() += "29 FEB ";
    text.number(year);
    return;
  }
  switch (random.below(3)) {
    case 0: {
      static constexpr std::array<int, 4> kShortMonths{4, 6, 9, 11};
      text.text() += "31 ";
      text.month(kShortMonths[static_cast<std::size_t>(random.below(4))]);
      break;
    }
    case 1:
      text.text() += "30 ";
      text.month(2);
      break;
    default:
      while (gregorianLeap(year)) ++year;
      text.text() += "29 ";
      text.month(2);
      break;
  }
  text.text() += ' ';
  text.number(year);
}

// Values readers take for no date, or for a year not known: a day or month out
// of range, a second year that is not the next, a status word, another
// calendar's month without its escape, a year before Christ.
void noDate(Random& random, CalendarDay day, DateText& text) {
  text.noDual();
  std::string& out = text.text();
  switch (random.below(10)) {
    case 0: out += "0 "; text.monthYear(day); break;
    case 1: out += "32 "; text.monthYear(day); break;
    case 2: text.number(day.day); out += " MRZ "; text.number(day.year); break;
    case 3: {  // the second year is never the next
      const int second = (day.year + 50) % 100;
      text.number(day.year);
      out += second < 10 ? "/0" : "/";
      text.number(second);
      break;
    }
    case 4: out += "Deceased"; break;
    case 5: out += "<unknown>"; break;
    case 6: out += "STILLBORN"; break;
    case 7: text.number(day.day); out += " NSN "; text.number(day.year + 3760); break;
    case 8: text.full({day.year * 10 + 5, day.month, day.day}); break;  // a year above 9999
    default: text.word("ABT "); text.number(day.year % 500 + 1); out += " B.C."; break;  // a year not known
  }
}

}  // namespace

CalendarDay drawDay(Random& random, int year) {
  int dayOfYear = random.below(gregorianLeap(year) ? 366 : 365);
  CalendarDay day;
  day.year = year;
  day.month = 1;
  while (dayOfYear >= daysInMonth(day.month, year)) dayOfYear -= daysInMonth(day.month++, year);
  day.day = dayOfYear + 1;
  return day;
}

CalendarDay daysLater(CalendarDay from, int days) {
  CalendarDay day = from;
  day.day += days;
  while (day.day > daysInMonth(day.month, day.year)) {
    day.day -= daysInMonth(day.month, day.year);
    if (++day.month > 12) {
      day.month = 1;
      ++day.year;
    }
  }
  return day;
}

std::string dateValue(Random& random, CalendarDay day, DateUse use, bool frenchRepublic) {
  const Form form = use == DateUse::Residence ? drawForm(random, kResidenceShares) : drawForm(random, kEventShares);
  DateText text(random, day);
  // Right-aligned days of old exports: "2 DATE  5 AUG 1901".
  if (form == Form::Exact && day.day < 10 && random.chance(5)) text.text() += ' ';
  const int later = day.year + random.between(1, 5);
  switch (form) {
    case Form::Exact:
      if (frenchRepublic && day.year >= 1793 && day.year <= 1805 && random.chance(300) &&
          frenchRepublican(random, day, text))
        break;
      if (day.year < 1752 && random.chance(day.year < 1582 ? 300 : 80)) text.text() += "@#DJULIAN@ ";
      text.full(day);
      break;
    case Form::MonthYear: text.monthYear(day); break;
    case Form::YearOnly: text.year(day.year); break;
    case Form::About: text.word("ABT "); text.partial(day, 600, 150); break;
    case Form::Estimated: text.word("EST "); text.partial(day, 700, 100); break;
    case Form::Calculated: text.word("CAL "); text.partial(day, 800, 0); break;
    case Form::Before: text.word("BEF "); text.partial(day, 500, 150); break;
    case Form::After: text.word("AFT "); text.partial(day, 500, 150); break;
    case Form::Between:
      text.noDual();
      text.word("BET ");
      if (random.chance(700)) {
        text.number(day.year - random.below(3));
        text.word(" AND ");
        text.number(later);
      } else {
        text.full(day);
        text.word(" AND ");
        text.full(daysLater(day, random.between(1, 300)));
      }
      break;
    case Form::FromTo:
      text.noDual();
      text.word("FROM ");
      text.number(day.year);
      text.word(" TO ");
      text.number(later);
      break;
    case Form::From: text.noDual(); text.word("FROM "); text.partial(day, 700, 100); break;
    case Form::To: text.noDual(); text.word("TO "); text.partial(day, 700, 100); break;
    case Form::NoYear:
      text.dayNumber(day.day);
      text.text() += ' ';
      text.month(day.month);
      break;
    case Form::ImpossibleDay: impossibleDay(random, day.year, text); break;
    case Form::Interpreted:
      text.word("INT ");
      text.partial(day, 200, 200);
      text.text() += ' ';
      text.text() += drawDatePhrase(random);
      break;
    case Form::Phrase: text.text() += drawDatePhrase(random); break;
    case Form::Hebrew: hebrew(random, day, text); break;
    case Form::NoDate: noDate(random, day, text); break;
  }
  return std::move(text.text());
}

std::string exactDate(CalendarDay day) {
  std::string out = std::to_string(day.day);
  out += ' ';
  out += kMonths[static_cast<std::size_t>(day.month - 1)];
  out += ' ';
  out += std::to_string(day.year);
  return out;
}

}  // namespace corvandel::paftool
