#include "pafcal/calendar_words.h"

#include <array>
#include <cstdio>

namespace corvandel::pafcal {

namespace chrono = std::chrono;

std::string listTitles(const std::vector<lists::ListKind>& kinds, const i18n::Phrases& phrases) {
  std::string text;
  for (lists::ListKind kind : kinds) {
    // TRANSLATORS: between the names of two lists in a heading.
    if (!text.empty()) text += phrases.tr("; ");
    text += phrases.tr(listTitle(kind));
  }
  return text;
}

std::string isoDate(chrono::year_month_day date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

std::string isoTimestamp(std::int64_t seconds) {
  const chrono::sys_seconds time{chrono::seconds(seconds)};
  const chrono::sys_days day = chrono::floor<chrono::days>(time);
  const chrono::hh_mm_ss<chrono::seconds> clock{time - day};
  char text[16];
  std::snprintf(text, sizeof text, "T%02d:%02d:%02dZ", static_cast<int>(clock.hours().count()),
                static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
  return isoDate(chrono::year_month_day{day}) + text;
}

std::string_view qualifierName(Qualifier qualifier) {
  switch (qualifier) {
    case Qualifier::Exact: return "exact";
    case Qualifier::About: return "about";
    case Qualifier::Before: return "before";
    case Qualifier::After: return "after";
    case Qualifier::Unknown: return "";
  }
  return "";
}

std::string yearWords(const CalendarEntry& entry, const i18n::Phrases& phrases) {
  const std::string year = std::to_string(entry.countedYear);
  // TRANSLATORS: a year that is not sure, as it follows "born", "married" or "died".
  switch (entry.qualifier) {
    case Qualifier::About: return phrases.tr("about {year}", {{"year", year}});
    case Qualifier::Before: return phrases.tr("before {year}", {{"year", year}});
    case Qualifier::After: return phrases.tr("after {year}", {{"year", year}});
    case Qualifier::Exact:
    case Qualifier::Unknown: break;
  }
  return year;
}

std::string ageText(const CalendarEntry& entry, const i18n::Phrases& phrases) {
  if (!entry.age) return {};
  const int age = *entry.age;
  const bool about = entry.approximate;
  switch (entry.kind) {
    case EventKind::Birth:
      if (age == 0) return phrases.tr("born");
      // TRANSLATORS: a birthday's age, "turns 50"; "about 75" when the year is not sure.
      if (about) return phrases.trn("about {n}", "about {n}", age);
      return phrases.trn("turns {n}", "turns {n}", age);
    case EventKind::Marriage:
      if (age == 0) return phrases.tr("married");
      if (about) return phrases.trn("about {n} year married", "about {n} years married", age);
      return phrases.trn("{n} year married", "{n} years married", age);
    case EventKind::Death: {
      // TRANSLATORS: the words of a day of remembrance; neutral, whoever it was.
      const i18n::Args args = {{"when", yearWords(entry, phrases)}};
      if (age == 0) return phrases.tr("died {when}", args);
      return phrases.trn("died {when}, {n} year ago", "died {when}, {n} years ago", age, args);
    }
  }
  return {};
}

std::string shownNameIn(const NamedPerson& person, const i18n::Phrases& phrases) {
  // TRANSLATORS: a marriage's missing spouse.
  if (person.missing) return phrases.tr("Unknown");
  if (!person.name.empty()) return person.name;
  // TRANSLATORS: a record without a name, by its label: "(no name, RIN 12)".
  return phrases.tr("(no name, {record})", {{"record", person.ref.label}});
}

std::string entryNameIn(const CalendarEntry& entry, const i18n::Phrases& phrases) {
  if (!entry.isMarriage()) return shownNameIn(entry.person, phrases);
  // TRANSLATORS: a married couple, "Ann ROE and John MILLER".
  return phrases.tr("{spouse1} and {spouse2}", {{"spouse1", shownNameIn(entry.spouse1, phrases)},
                                                {"spouse2", shownNameIn(entry.spouse2, phrases)}});
}

}  // namespace corvandel::pafcal
