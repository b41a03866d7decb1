#include "pafcal/calendar_entry.h"

#include <cassert>

#include "paf/date.h"
#include "paf/display_name.h"
#include "pafcal/name_text.h"

namespace corvandel::pafcal {

namespace {

namespace chrono = std::chrono;

std::string trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return calendarText(text.substr(first, last - first + 1));
}

Qualifier qualifierOf(const paf::DateParts& date) {
  switch (date.qualifier) {
    case 0: return Qualifier::Before;
    case 1: return Qualifier::About;
    case 2: return Qualifier::Exact;
    case 3: return Qualifier::After;
    default: return Qualifier::Unknown;
  }
}

void takeDate(CalendarEntry& entry, const paf::PafDate& bytes, int year) {
  const paf::DateParts date = paf::decodeDate(bytes);
  entry.month = date.month;
  entry.day = date.day;
  entry.year = date.year;
  // A second year beside an unknown first one is no year at all.
  const bool doubleYear = date.year != 0 && date.secondYear != 0;
  entry.countedYear = doubleYear ? date.secondYear : date.year;
  entry.date = trimmed(date.text);
  entry.qualifier = qualifierOf(date);
  entry.approximate = doubleYear || entry.qualifier == Qualifier::About ||
                      entry.qualifier == Qualifier::Before ||
                      entry.qualifier == Qualifier::After;
  entry.calendarDay = hasCalendarDay(entry.month, entry.day, entry.countedYear);
  entry.age = ageIn(entry, year);
}

// A snapshot answers every read.
template <class T>
T answered(std::optional<T> value) {
  assert(value && "a snapshot always answers");
  return std::move(*value);
}

std::string nameOf(paf::Snapshot& snapshot, std::int32_t rin) {
  const paf::IndividualRecord person = answered(snapshot.readIndividual(rin));
  return answered(paf::formatName(snapshot, person, kCalendarNames));
}

// A spouse's name, "Unknown" for a missing one (RIN 0 or below).
std::string spouseName(paf::Snapshot& snapshot, std::int16_t rin) {
  return rin <= 0 ? std::string("Unknown") : nameOf(snapshot, rin);
}

}  // namespace

std::vector<CalendarEntry> calendarEntries(paf::Snapshot& snapshot, lists::ListKind kind,
                                           const lists::SelectedList& sorted, int year) {
  std::vector<CalendarEntry> entries;
  entries.reserve(static_cast<std::size_t>(sorted.keptCount));
  for (std::int32_t i = 1; i <= sorted.keptCount; ++i) {
    const std::int32_t id = sorted.recordIds[static_cast<std::size_t>(i)];
    CalendarEntry entry;
    entry.list = kind;
    if (lists::isBirthdayList(kind)) {
      const paf::IndividualRecord person = answered(snapshot.readIndividual(id));
      entry.rin = id;
      entry.name = answered(paf::formatName(snapshot, person, kCalendarNames));
      takeDate(entry, person.birthDate, year);
    } else {
      const paf::MarriageRecord marriage = answered(snapshot.readMarriage(id));
      entry.mrin = id;
      entry.spouse1Rin = marriage.spouse1Rin > 0 ? marriage.spouse1Rin : 0;
      entry.spouse2Rin = marriage.spouse2Rin > 0 ? marriage.spouse2Rin : 0;
      entry.name = spouseName(snapshot, marriage.spouse1Rin) + " and " +
                   spouseName(snapshot, marriage.spouse2Rin);
      takeDate(entry, marriage.marriageDate, year);
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

bool hasCalendarDay(int month, int day, int countedYear) {
  if (month < 1 || month > 12 || day < 1) return false;
  // Year 2000 is a leap year: it lets 29 February stand when the year is not known.
  const int year = countedYear != 0 ? countedYear : 2000;
  const chrono::year_month_day date{chrono::year(year), chrono::month(static_cast<unsigned>(month)),
                                    chrono::day(static_cast<unsigned>(day))};
  return date.ok();
}

std::optional<chrono::year_month_day> occurrenceIn(const CalendarEntry& entry, int year,
                                                   Feb29Rule rule) {
  if (year < entry.countedYear) return std::nullopt;
  return dayIn(entry, year, rule);
}

std::optional<chrono::year_month_day> dayIn(const CalendarEntry& entry, int year, Feb29Rule rule) {
  if (!entry.calendarDay) return std::nullopt;
  const chrono::year y(year);
  if (entry.month == 2 && entry.day == 29 && !y.is_leap())
    return rule == Feb29Rule::Feb28 ? y / chrono::February / 28 : y / chrono::March / 1;
  return y / chrono::month(static_cast<unsigned>(entry.month)) /
         chrono::day(static_cast<unsigned>(entry.day));
}

std::optional<int> ageIn(const CalendarEntry& entry, int year) {
  if (entry.countedYear == 0 || year < entry.countedYear) return std::nullopt;
  return year - entry.countedYear;
}

bool isMilestone(const CalendarEntry& entry, int age) {
  if (age <= 0) return false;
  if (entry.isBirthday()) return age == 1 || age == 18 || age == 21 || age % 10 == 0;
  return age == 1 || age % 5 == 0;
}

bool reachesMilestone(const CalendarEntry& entry) {
  return entry.age && isMilestone(entry, *entry.age);
}

}  // namespace corvandel::pafcal
