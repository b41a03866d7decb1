// A DATE value is read in one pass over its words. The shape comes first
// (keyword, dates, what may follow them); the values are judged after it, so
// that a value of the wrong shape is reported as such rather than by its first
// odd number. The words are views into the value: nothing is allocated but the
// kept text, and a problem's words.
#include "gedcom/date_reading.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <initializer_list>
#include <optional>
#include <string>

#include "gedcom/calendar_days.h"
#include "gedcom/date_lexer.h"

namespace corvandel::gedcom {
namespace {

namespace chrono = std::chrono;
using i18n::Message;
using i18n::phrase;
using lists::Qualifier;

constexpr int kLastYear = 9999;
constexpr std::size_t kQuotedBytes = 40;

enum class Calendar { Gregorian, Julian, Hebrew, French };

template <std::size_t N>
constexpr std::array<std::uint32_t, N> keysOf(const std::array<std::string_view, N>& words) {
  std::array<std::uint32_t, N> keys{};
  for (std::size_t i = 0; i < N; ++i) keys[i] = wordKey(words[i]);
  return keys;
}

constexpr auto kGregorianMonths = keysOf<12>(
    {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"});
constexpr auto kHebrewMonths = keysOf<13>(
    {"TSH", "CSH", "KSL", "TVT", "SHV", "ADR", "ADS", "NSN", "IYR", "SVN", "TMZ", "AAV", "ELL"});
constexpr auto kFrenchMonths = keysOf<13>({"VEND", "BRUM", "FRIM", "NIVO", "PLUV", "VENT", "GERM",
                                           "FLOR", "PRAI", "MESS", "THER", "FRUC", "COMP"});

template <std::size_t N>
int monthIn(const std::array<std::uint32_t, N>& months, std::uint32_t key) {
  if (key == 0) return 0;
  for (std::size_t i = 0; i < N; ++i)
    if (months[i] == key) return static_cast<int>(i) + 1;
  return 0;
}

// The month a word (by its key) names in a calendar: 1 to 12 or 13, or 0.
int monthOf(Calendar calendar, std::uint32_t key) {
  switch (calendar) {
    case Calendar::Gregorian:
    case Calendar::Julian: return monthIn(kGregorianMonths, key);
    case Calendar::Hebrew: return monthIn(kHebrewMonths, key);
    case Calendar::French: return monthIn(kFrenchMonths, key);
  }
  return 0;
}

// Each problem names its calendar in a phrase of its own, so that a language
// can inflect the calendar's name. Only the Hebrew and the French Republican
// calendars have months, years and dual years of their own; the Julian shares
// the Gregorian's.
std::string_view hebrewOrFrench(Calendar calendar, std::string_view hebrew,
                                std::string_view french) {
  return calendar == Calendar::Hebrew ? hebrew : french;
}

std::string_view julianHebrewOrFrench(Calendar calendar, std::string_view julian,
                                      std::string_view hebrew, std::string_view french) {
  return calendar == Calendar::Julian ? julian : hebrewOrFrench(calendar, hebrew, french);
}

// A token as a problem quotes it: cut at a character's start when long.
std::string shown(std::string_view text) {
  std::size_t cut = text.size();
  if (cut > kQuotedBytes) {
    cut = kQuotedBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  }
  std::string out(text.substr(0, cut));
  if (cut < text.size()) out.append("...");
  return out;
}

std::string joined(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view part : parts) {
    if (part.empty()) continue;
    if (!text.empty()) text += ' ';
    text += part;
  }
  return text;
}

// The calendar a word or an escape names.
std::optional<Calendar> calendarOf(const DateToken& token) {
  std::string_view name = token.text;
  const bool escape = token.kind == DateTokenKind::Escape;
  if (escape) name = name.substr(3, name.size() - 4);
  if (sameWord(name, "GREGORIAN")) return Calendar::Gregorian;
  if (sameWord(name, "JULIAN")) return Calendar::Julian;
  if (sameWord(name, "HEBREW")) return Calendar::Hebrew;
  if (sameWord(name, escape ? "FRENCH R" : "FRENCH_R")) return Calendar::French;
  return std::nullopt;
}

// A day, month or year as written.
struct WrittenPart {
  std::string_view text;  // empty when not written
  int number = 0;         // a number's value
  std::uint32_t key = 0;  // a word's key
};

WrittenPart partOf(const DateToken& token) { return {token.text, token.number, token.key}; }

// One date as written: its calendar and the words that make it, judged later.
struct WrittenDate {
  Calendar calendar = Calendar::Gregorian;
  WrittenPart day, month, year, laterYear;
  std::string_view epoch;  // B.C. or the like, when written
  char yearSign = '/';
};

// The shape of a whole value: its keyword and its one or two dates.
struct Shape {
  Qualifier qualifier = Qualifier::Exact;
  WrittenDate first;
  std::optional<WrittenDate> second;
};

// What a shape that does not parse says, or nothing when it parses.
using ShapeFault = std::optional<Message>;

Message unexpected(const DateToken& token) {
  // TRANSLATORS: why a GEDCOM DATE value ("15 MAR 1950", "ABT 1850") is no date.
  if (token.kind == DateTokenKind::End) return Message(phrase("the date ends too soon"));
  // TRANSLATORS: {word} is a word of the DATE value as written (AND, JAN, @#DJULIAN@...).
  return Message(phrase("unexpected \"{word}\""), {{"word", shown(token.text)}});
}

// A calendar named before a date; an unknown one ends the reading, as the
// shape of its dates is not known.
ShapeFault readCalendar(DateLexer& lexer, Calendar& calendar) {
  if (!isCalendarWord(lexer.peek()) && lexer.peek().kind != DateTokenKind::Escape)
    return std::nullopt;
  const DateToken word = lexer.take();
  const std::optional<Calendar> named = calendarOf(word);
  // TRANSLATORS: {calendar} is the escape as written: @#DROMAN@.
  if (!named) return Message(phrase("unknown calendar {calendar}"), {{"calendar", word.text}});
  calendar = *named;
  return std::nullopt;
}

ShapeFault readDate(DateLexer& lexer, Calendar calendar, WrittenDate& date) {
  date.calendar = calendar;
  if (ShapeFault fault = readCalendar(lexer, date.calendar)) return fault;
  const DateToken& start = lexer.peek();
  if (start.kind == DateTokenKind::Number) {
    const DateToken number = lexer.take();
    const DateToken& next = lexer.peek();
    if (next.kind == DateTokenKind::Word && keywordOf(next) == DateKeyword::None &&
        !isEpochWord(next)) {
      date.day = partOf(number);
      date.month = partOf(lexer.take());
      if (lexer.peek().kind == DateTokenKind::Number) date.year = partOf(lexer.take());
    } else {
      date.year = partOf(number);
    }
  } else if (start.kind == DateTokenKind::Word && keywordOf(start) == DateKeyword::None &&
             !isEpochWord(start) && !isCalendarWord(start)) {
    date.month = partOf(lexer.take());
    if (lexer.peek().kind == DateTokenKind::Number) date.year = partOf(lexer.take());
  } else {
    return unexpected(start);
  }
  if (date.year.text.empty()) return std::nullopt;
  if (lexer.peek().kind == DateTokenKind::Slash || lexer.peek().kind == DateTokenKind::Dash) {
    date.yearSign = lexer.take().text.front();
    if (lexer.peek().kind != DateTokenKind::Number) return unexpected(lexer.peek());
    date.laterYear = partOf(lexer.take());
  }
  if (isEpochWord(lexer.peek())) date.epoch = lexer.take().text;
  return std::nullopt;
}

ShapeFault readShape(std::string_view text, Shape& shape) {
  DateLexer lexer(text);
  // A calendar before the keyword holds for each date that names none.
  Calendar calendar = Calendar::Gregorian;
  if (ShapeFault fault = readCalendar(lexer, calendar)) return fault;
  const DateToken keywordToken = lexer.peek();
  const DateKeyword keyword = keywordOf(keywordToken);
  if (keyword != DateKeyword::None) lexer.take();
  auto dateAfter = [&](const DateToken& word, WrittenDate& date) -> ShapeFault {
    if (lexer.peek().kind == DateTokenKind::End) {
      // TRANSLATORS: {keyword} is a DATE keyword as written: ABT, BEF, FROM, AND...
      return Message(phrase("{keyword} without a date"), {{"keyword", word.text}});
    }
    return readDate(lexer, calendar, date);
  };
  ShapeFault fault;
  switch (keyword) {
    case DateKeyword::None: fault = readDate(lexer, calendar, shape.first); break;
    case DateKeyword::About:
    case DateKeyword::Before:
    case DateKeyword::After:
      shape.qualifier = keyword == DateKeyword::About    ? Qualifier::About
                        : keyword == DateKeyword::Before ? Qualifier::Before
                                                         : Qualifier::After;
      fault = dateAfter(keywordToken, shape.first);
      break;
    case DateKeyword::Between:
    case DateKeyword::From: {
      shape.qualifier = keyword == DateKeyword::Between ? Qualifier::About : Qualifier::Exact;
      if ((fault = dateAfter(keywordToken, shape.first))) break;
      const DateKeyword closing =
          keyword == DateKeyword::Between ? DateKeyword::And : DateKeyword::To;
      if (keywordOf(lexer.peek()) != closing) {
        if (keyword == DateKeyword::Between) {
          // TRANSLATORS: BET d1 AND d2 lacks its AND; {keyword} is BET as written.
          return Message(phrase("{keyword} without AND"), {{"keyword", keywordToken.text}});
        }
        break;
      }
      const DateToken closingToken = lexer.take();
      fault = dateAfter(closingToken, shape.second.emplace());
      break;
    }
    case DateKeyword::To: fault = dateAfter(keywordToken, shape.first); break;
    case DateKeyword::Interpreted:
      if ((fault = dateAfter(keywordToken, shape.first))) break;
      if (lexer.peek().kind == DateTokenKind::Phrase) lexer.take();
      break;
    case DateKeyword::And: return unexpected(keywordToken);
  }
  if (fault) return fault;
  if (lexer.peek().kind != DateTokenKind::End) return unexpected(lexer.peek());
  return std::nullopt;
}

// A date's values once judged: its calendar and the numbers it was written with.
struct JudgedDate {
  Calendar calendar = Calendar::Gregorian;  // as written
  int day = 0, month = 0, year = 0;
  bool dualYear = false;
  int laterYear = 0;
  bool beforeEpoch = false;
};

Message monthProblem(const WrittenDate& written, Calendar calendar) {
  const i18n::MessageArg month("month", written.month.text);
  for (Calendar other : {Calendar::Hebrew, Calendar::French, Calendar::Gregorian}) {
    if (other == calendar || monthOf(other, written.month.key) == 0) continue;
    // A Gregorian month fits every calendar but the two with months of their own.
    if (other == Calendar::Gregorian)
      return Message(
          hebrewOrFrench(calendar, phrase("{month} is not a month of the Hebrew calendar"),
                         phrase("{month} is not a month of the French Republican calendar")),
          {month});
    return Message(
        hebrewOrFrench(other,
                       phrase("{month} is a Hebrew month, but the date is not in that calendar"),
                       phrase("{month} is a French Republican month, but the date is not in that "
                              "calendar")),
        {month});
  }
  const i18n::MessageArg word("word", shown(written.month.text));
  // TRANSLATORS: a word where a month could stand ("1950 XYZ"), or where one
  // must stand, after a day ("15 XYZ 1950").
  if (written.day.text.empty()) return Message(phrase("unknown word \"{word}\""), {word});
  return Message(phrase("unknown month \"{word}\""), {word});
}

// The second year of a dual year is the next year, written whole or by its
// last digits (1699/1700, 1699/00, 1708/9).
bool isNextYear(int year, const WrittenPart& later) {
  if (later.text.size() > 4) return false;
  int modulus = 1;
  for (std::size_t i = 0; i < later.text.size(); ++i) modulus *= 10;
  return (year + 1) % modulus == later.number;
}

std::optional<Message> judge(const WrittenDate& written, JudgedDate& date) {
  date.calendar = written.calendar;
  const bool gregorian = date.calendar == Calendar::Gregorian;
  if (!written.month.text.empty()) {
    date.month = monthOf(date.calendar, written.month.key);
    if (date.month == 0) return monthProblem(written, date.calendar);
  }
  if (!written.day.text.empty()) {
    date.day = written.day.number;
    if (date.day < 1 || date.day > 31)
      return Message(phrase("day {day} out of range"), {{"day", written.day.text}});
  }
  if (written.year.text.empty()) return std::nullopt;
  date.year = written.year.number;
  date.beforeEpoch = !written.epoch.empty();
  if (date.beforeEpoch) {
    if (date.calendar == Calendar::Julian) {
      // TRANSLATORS: a Julian date B.C., which has no Gregorian day in the lists.
      return Message(phrase("the Gregorian day falls before the year 1"));
    }
    if (!gregorian) {
      // TRANSLATORS: {epoch} is B.C., BC or BCE as written.
      return Message(hebrewOrFrench(date.calendar, phrase("no year {epoch} in the Hebrew calendar"),
                                    phrase("no year {epoch} in the French Republican calendar")),
                     {{"epoch", written.epoch}});
    }
    return std::nullopt;  // a year before the epoch counts as no year; its second year too
  }
  if (date.year == 0 || (gregorian && date.year > kLastYear))
    return Message(phrase("year {year} out of range"), {{"year", written.year.text}});
  if (written.laterYear.text.empty()) return std::nullopt;
  if (!gregorian && date.calendar != Calendar::Julian) {
    // TRANSLATORS: a dual year is two years for one, 1699/00 or 1708/9, from
    // when the year began on 25 March.
    return Message(hebrewOrFrench(date.calendar, phrase("no dual year in the Hebrew calendar"),
                                  phrase("no dual year in the French Republican calendar")));
  }
  if (!isNextYear(date.year, written.laterYear)) {
    std::string years(written.year.text);
    years += written.yearSign;
    years += written.laterYear.text;
    // TRANSLATORS: {years} is a dual year as written: 1701/99, 1056/1060.
    return Message(phrase("{years}: the second year is not the next"), {{"years", years}});
  }
  date.dualYear = true;
  date.laterYear = date.year + 1;
  if (gregorian && date.laterYear > kLastYear)
    return Message(phrase("year {year} out of range"), {{"year", date.laterYear}});
  return std::nullopt;
}

int monthDays(const JudgedDate& date, int year) {
  switch (date.calendar) {
    case Calendar::Julian: return julianMonthDays(year, date.month);
    case Calendar::Hebrew: return hebrewMonthDays(year, date.month);
    case Calendar::French: return frenchMonthDays(year, date.month);
    case Calendar::Gregorian: break;
  }
  return 31;
}

// The Gregorian day of a date in another calendar. A Julian dual year counts
// the later year: such dates fall before 25 March, where the year was counted
// from.
std::optional<Message> convert(const WrittenDate& written, const JudgedDate& date,
                               chrono::year_month_day& gregorian) {
  const Calendar calendar = date.calendar;
  if (date.day == 0)
    return Message(julianHebrewOrFrench(calendar, phrase("a Julian date without a day"),
                                        phrase("a Hebrew date without a day"),
                                        phrase("a French Republican date without a day")));
  if (date.year == 0)
    return Message(julianHebrewOrFrench(calendar, phrase("a Julian date without a year"),
                                        phrase("a Hebrew date without a year"),
                                        phrase("a French Republican date without a year")));
  const int year = date.dualYear ? date.laterYear : date.year;
  if (date.day > monthDays(date, year)) {
    const i18n::MessageArg dateText(
        "date", joined({written.day.text, written.month.text, written.year.text}));
    if (calendar == Calendar::Hebrew && date.month == kHebrewAdarII) {
      // TRANSLATORS: {date} is the day, month and year as written: 30 ADS 5783.
      return Message(phrase("{date}: no Adar II in a common year"), {dateText});
    }
    return Message(
        julianHebrewOrFrench(calendar, phrase("{date}: no such day in the Julian calendar"),
                             phrase("{date}: no such day in the Hebrew calendar"),
                             phrase("{date}: no such day in the French Republican calendar")),
        {dateText});
  }
  chrono::sys_days day{};
  switch (date.calendar) {
    case Calendar::Julian: day = julianDay(year, date.month, date.day); break;
    case Calendar::Hebrew: day = hebrewDay(year, date.month, date.day); break;
    case Calendar::French: day = frenchDay(year, date.month, date.day); break;
    case Calendar::Gregorian: break;
  }
  constexpr chrono::sys_days kFirst{chrono::year{1} / 1 / 1};
  constexpr chrono::sys_days kLast{chrono::year{kLastYear} / 12 / 31};
  if (day < kFirst || day > kLast) {
    // TRANSLATORS: a date of another calendar whose Gregorian day the lists cannot hold.
    return Message(phrase("the Gregorian day falls outside the years 1 to 9999"));
  }
  gregorian = chrono::year_month_day{day};
  return std::nullopt;
}

// A value is no date without a warning when it is only a phrase or a status,
// or has no digit and names no calendar escape: see the header.
bool isQuietlyNoDate(std::string_view text) {
  if (text.empty() || text.front() == '(') return true;
  const std::string_view firstWord = text.substr(0, text.find_first_of(" \t"));
  static constexpr std::array<std::string_view, 19> kStatusWords{
      "SUBMITTED", "CLEARED",  "UNCLEARED", "COMPLETED", "CANCELLED", "CANCELED", "STILLBORN",
      "INFANT",    "CHILD",    "BIC",       "DNS",       "DNS/CAN",   "DNS_CAN",  "EXCLUDED",
      "PRE-1970",  "PRE_1970", "QUALIFIED", "SEE",       "UNCLEAR"};
  for (std::string_view status : kStatusWords)
    if (sameWord(firstWord, status)) return true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] >= '0' && text[i] <= '9') return false;
    if (text[i] == '@' && startsWithWord(text.substr(i), "@#D")) return false;
  }
  return true;
}

// The values most dates of a file are, read at once as the whole reading
// would read them: a year of one to four digits, alone, after a Gregorian
// month, or after a day of one or two digits and a month ("1950", "MAR
// 1950", "15 MAR 1950"), with or without ABT, CAL, EST, BEF or AFT before
// it; words in capitals, one blank between them. false for any other value
// (and for day 0, a day above 31 or year 0, whose problem the whole reading
// words).
bool readCommonDate(std::string_view text, lists::EventDate& event) {
  const auto capitals = [](std::string_view word) {
    for (char c : word)
      if (c < 'A' || c > 'Z') return false;
    return true;
  };
  // The number of one to most digits that word is; -1 for any other word.
  const auto number = [](std::string_view word, std::size_t most) {
    if (word.empty() || word.size() > most) return -1;
    int value = 0;
    for (char c : word) {
      if (c < '0' || c > '9') return -1;
      value = value * 10 + (c - '0');
    }
    return value;
  };
  Qualifier qualifier = Qualifier::Exact;
  if (text.size() > 4 && text[3] == ' ' && capitals(text.substr(0, 3))) {
    switch (wordKey(text.substr(0, 3))) {
      case wordKey("ABT"):
      case wordKey("CAL"):
      case wordKey("EST"): qualifier = Qualifier::About; break;
      case wordKey("BEF"): qualifier = Qualifier::Before; break;
      case wordKey("AFT"): qualifier = Qualifier::After; break;
      default: break;
    }
    if (qualifier != Qualifier::Exact) text.remove_prefix(4);
  }
  // Up to three words, from the year back.
  std::string_view words[3];
  std::size_t count = 0;
  for (std::size_t end = text.size(); count < 3;) {
    const std::size_t blank = text.rfind(' ', end - 1);
    const std::size_t start = blank == std::string_view::npos ? 0 : blank + 1;
    words[count++] = text.substr(start, end - start);
    if (blank == std::string_view::npos) break;
    if (blank == 0 || count == 3) return false;
    end = blank;
  }
  const int year = number(words[0], 4);
  if (year <= 0) return false;
  int month = 0;
  int day = 0;
  if (count >= 2) {
    if (words[1].size() != 3 || !capitals(words[1])) return false;
    month = monthIn(kGregorianMonths, wordKey(words[1]));
    if (month == 0) return false;
  }
  if (count == 3) {
    day = number(words[2], 2);
    if (day < 1 || day > 31) return false;
  }
  event.month = month;
  event.day = day;
  event.year = year;
  event.countedYear = year;
  event.qualifier = qualifier;
  event.approximate = qualifier != Qualifier::Exact;
  return true;
}

}  // namespace

DateReading readGedcomDate(std::string_view value) {
  DateReading reading;
  const auto first = std::find_if_not(value.begin(), value.end(), isDateBlank);
  const auto last = std::find_if_not(value.rbegin(), value.rend(), isDateBlank).base();
  const std::string_view text = first < last ? std::string_view(first, last) : std::string_view();
  reading.date.text = std::string(text);

  auto noDate = [&](Message problem) {
    if (!isQuietlyNoDate(text)) reading.problem = std::move(problem);
    return reading;
  };
  if (text.empty() || text.front() == '(') return reading;
  if (readCommonDate(text, reading.date)) {
    reading.isDate = true;
    return reading;
  }
  Shape shape;
  if (ShapeFault fault = readShape(text, shape)) return noDate(std::move(*fault));

  JudgedDate date;
  if (auto problem = judge(shape.first, date)) return noDate(std::move(*problem));
  chrono::year_month_day gregorian{};
  const bool converted = date.calendar != Calendar::Gregorian;
  if (converted)
    if (auto problem = convert(shape.first, date, gregorian)) return noDate(std::move(*problem));
  if (shape.second) {
    // The closing date is not used, but it must be a date all the same.
    JudgedDate closing;
    if (auto problem = judge(*shape.second, closing)) return noDate(std::move(*problem));
    chrono::year_month_day unused{};
    if (closing.calendar != Calendar::Gregorian && closing.day != 0 && closing.year != 0)
      if (auto problem = convert(*shape.second, closing, unused))
        return noDate(std::move(*problem));
  }

  lists::EventDate& event = reading.date;
  if (converted) {
    event.month = static_cast<int>(static_cast<unsigned>(gregorian.month()));
    event.day = static_cast<int>(static_cast<unsigned>(gregorian.day()));
    event.year = static_cast<int>(gregorian.year());
    event.countedYear = event.year;
  } else {
    event.month = date.month;
    event.day = date.day;
    event.year = date.beforeEpoch ? 0 : date.year;
    event.countedYear = date.dualYear ? date.laterYear : event.year;
  }
  event.qualifier = event.year == 0 ? Qualifier::Unknown : shape.qualifier;
  event.approximate = event.qualifier == Qualifier::About || event.qualifier == Qualifier::Before ||
                      event.qualifier == Qualifier::After || (date.dualYear && event.year != 0);
  reading.isDate = true;
  return reading;
}

}  // namespace corvandel::gedcom
