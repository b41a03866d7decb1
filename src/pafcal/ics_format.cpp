// iCalendar (RFC 5545): one all-day event for each individual or marriage with
// a day in the calendar. Each event is built as a libical component, written
// out (libical escapes its text and folds its lines) and freed before the next,
// so a long list never stands whole in memory as one tree. The calendar's own
// lines are constant but for its name, which is escaped and folded here.
#include <libical/ical.h>

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <memory>
#include <set>
#include <tuple>

#include "pafcal/calendar_words.h"
#include "pafcal/formats.h"
#include "pafcal/ics_text.h"

namespace corvandel::pafcal {

namespace {

namespace chrono = std::chrono;

using Component = std::unique_ptr<icalcomponent, decltype(&icalcomponent_free)>;

// The last year a DATE value holds (four digits).
constexpr chrono::year kLastYear{9999};

// "20270228".
std::string compactDate(chrono::year_month_day day) {
  const std::string iso = isoDate(day);
  return iso.substr(0, 4) + iso.substr(5, 2) + iso.substr(8, 2);
}

// A property of a date or a time given as its text. libical writes a time it
// was given as numbers only up to the year 3000; one it reads from its text
// keeps every year to 9999.
icalproperty* timeProperty(icalproperty_kind kind, icalvalue_kind valueKind,
                           const std::string& text) {
  icalvalue* value = icalvalue_new_from_string(valueKind, text.c_str());
  assert(value && "a date or time of a year from 1 to 9999");
  icalproperty* property = icalproperty_new(kind);
  icalproperty_set_value(property, value);
  return property;
}

icalproperty* dateProperty(icalproperty_kind kind, chrono::year_month_day day) {
  return timeProperty(kind, ICAL_DATE_VALUE, compactDate(day));
}

// "20270101T000000Z" for seconds since 1970.
std::string utcStamp(std::int64_t seconds) {
  std::string text = isoTimestamp(seconds);
  std::erase(text, '-');
  std::erase(text, ':');
  return text;
}

bool isLeapDay(const CalendarEntry& entry) { return entry.month == 2 && entry.day == 29; }

// The first day of a yearly event: the date itself when its year is known (a
// calendar day of that year, as the entry has one), else its day in the
// calendar's year, which the recurrence rule also gives.
chrono::year_month_day firstOccurrence(const CalendarEntry& entry, const Calendar& calendar) {
  if (entry.countedYear == 0) return *dayIn(entry, calendar.year, calendar.feb29);
  return chrono::year(entry.countedYear) / chrono::month(static_cast<unsigned>(entry.month)) /
         chrono::day(static_cast<unsigned>(entry.day));
}

// Every year on the date's day; a 29 February on the last day of February, or
// on day 60 of the year (1 March in a common year).
icalrecurrencetype yearlyRule(const CalendarEntry& entry, Feb29Rule rule) {
  icalrecurrencetype recurrence;
  icalrecurrencetype_clear(&recurrence);
  recurrence.freq = ICAL_YEARLY_RECURRENCE;
  if (isLeapDay(entry)) {
    if (rule == Feb29Rule::Feb28) {
      recurrence.by_month[0] = 2;
      recurrence.by_month_day[0] = -1;
    } else {
      recurrence.by_year_day[0] = 60;
    }
  }
  return recurrence;
}

// "John MILLER, born 1950"; on a single day with an age, "John MILLER turns 50"
// or "Ann ROE and John MILLER, 50 years married". Without a year:
// "John MILLER, birthday", "Ann ROE and John MILLER, wedding anniversary".
// A death: "In memory of Anna ROE (died 1990)", on a single day "(died 1990,
// 36 years ago)".
std::string summaryOf(const CalendarEntry& entry, bool singleDay, const i18n::Phrases& phrases) {
  const std::string name = entryNameIn(entry, phrases);
  const bool withAge = singleDay && entry.age && *entry.age > 0;
  const int age = entry.age.value_or(0);
  const bool about = entry.approximate;
  const bool noYear = entry.countedYear == 0;
  const std::string when = noYear ? std::string() : yearWords(entry, phrases);
  const i18n::Args args = {{"name", name}, {"when", when}};
  switch (entry.kind) {
    case EventKind::Birth:
      if (withAge)
        return about ? phrases.trn("{name} turns about {n}", "{name} turns about {n}", age, args)
                     : phrases.trn("{name} turns {n}", "{name} turns {n}", age, args);
      if (noYear) return phrases.tr("{name}, birthday", args);
      return phrases.tr("{name}, born {when}", args);
    case EventKind::Marriage:
      // TRANSLATORS: {name} is a couple, "Ann ROE and John MILLER".
      if (withAge)
        return about ? phrases.trn("{name}, about {n} year married",
                                   "{name}, about {n} years married", age, args)
                     : phrases.trn("{name}, {n} year married", "{name}, {n} years married", age,
                                   args);
      if (noYear) return phrases.tr("{name}, wedding anniversary", args);
      return phrases.tr("{name}, married {when}", args);
    case EventKind::Death:
      // TRANSLATORS: a day of remembrance; neutral, whoever it was.
      if (noYear) return phrases.tr("In memory of {name}", args);
      if (withAge)
        return about ? phrases.trn("In memory of {name} (died {when}, about {n} year ago)",
                                   "In memory of {name} (died {when}, about {n} years ago)", age,
                                   args)
                     : phrases.trn("In memory of {name} (died {when}, {n} year ago)",
                                   "In memory of {name} (died {when}, {n} years ago)", age, args);
      return phrases.tr("In memory of {name} (died {when})", args);
  }
  return name;
}

// How a spouse is found: by the record's label, or "Unknown".
std::string spouseText(const NamedPerson& spouse, const i18n::Phrases& phrases) {
  return spouse.missing ? phrases.tr("Unknown") : spouse.ref.label;
}

// The date as the lists write it, and the records to find it by, on one line
// (clients that list events show a description beside the title).
std::string descriptionOf(const CalendarEntry& entry, const i18n::Phrases& phrases) {
  const i18n::Args args = {{"date", entry.date}, {"record", entry.record.label}};
  switch (entry.kind) {
    case EventKind::Birth: return phrases.tr("Birth date: {date} ({record})", args);
    case EventKind::Death: return phrases.tr("Death date: {date} ({record})", args);
    case EventKind::Marriage:
      return phrases.tr("Marriage date: {date} ({record}: {spouse1} and {spouse2})",
                        {{"date", entry.date},
                         {"record", entry.record.label},
                         {"spouse1", spouseText(entry.spouse1, phrases)},
                         {"spouse2", spouseText(entry.spouse2, phrases)}});
  }
  return {};
}

char kindLetter(EventKind kind) {
  switch (kind) {
    case EventKind::Birth: return 'b';
    case EventKind::Death: return 'd';
    case EventKind::Marriage: return 'm';
  }
  return 'b';
}

std::string_view categoryOf(EventKind kind) {
  switch (kind) {
    case EventKind::Birth: return "BIRTHDAY";
    case EventKind::Death: return "MEMORIAL";
    case EventKind::Marriage: return "ANNIVERSARY";
  }
  return {};
}

// b, d or m, the record's key, and for a single day its date.
std::string uidOf(const CalendarEntry& entry, std::optional<chrono::year_month_day> singleDay) {
  std::string uid(1, kindLetter(entry.kind));
  uid += entry.uidKey;
  if (singleDay) {
    uid += '-';
    uid += compactDate(*singleDay);
  }
  uid += "@corvandel";
  return uid;
}

struct EventPlan {
  chrono::year_month_day start;
  bool recurs = false;
};

void writeEvent(const CalendarEntry& entry, const EventPlan& plan, const Calendar& calendar,
                const std::string& stamp, Sink& out) {
  Component event(icalcomponent_new(ICAL_VEVENT_COMPONENT), &icalcomponent_free);
  const auto add = [&event](icalproperty* property) {
    icalcomponent_add_property(event.get(), property);
  };
  const chrono::year_month_day end{chrono::sys_days{plan.start} + chrono::days(1)};
  add(icalproperty_new_uid(
      uidOf(entry, plan.recurs ? std::nullopt : std::optional(plan.start)).c_str()));
  add(timeProperty(ICAL_DTSTAMP_PROPERTY, ICAL_DATETIME_VALUE, stamp));
  add(dateProperty(ICAL_DTSTART_PROPERTY, plan.start));
  if (end.year() <= kLastYear) {
    add(dateProperty(ICAL_DTEND_PROPERTY, end));
  } else {
    // 31 December 9999 ends on a day no DATE can hold: the event lasts a day instead.
    icaldurationtype oneDay = icaldurationtype_null_duration();
    oneDay.days = 1;
    add(icalproperty_new_duration(oneDay));
  }
  if (plan.recurs) add(icalproperty_new_rrule(yearlyRule(entry, calendar.feb29)));
  const i18n::Phrases& phrases = calendar.language.phrases;
  add(icalproperty_new_summary(summaryOf(entry, !plan.recurs, phrases).c_str()));
  add(icalproperty_new_description(descriptionOf(entry, phrases).c_str()));
  add(icalproperty_new_categories(std::string(categoryOf(entry.kind)).c_str()));
  add(icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
  std::unique_ptr<char, decltype(&std::free)> text(icalcomponent_as_ical_string_r(event.get()),
                                                   &std::free);
  out.write(text.get());
}

}  // namespace

void writeIcs(const Calendar& calendar, Sink& out) {
  out.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Corvandel//pafcal " CORVANDEL_VERSION
            "//EN\r\nCALSCALE:GREGORIAN\r\n");
  out.write(icsFoldedLine("X-WR-CALNAME:" + icsEscapedText(calendar.title)));
  const std::string stamp = utcStamp(calendar.generated);
  // Recurring events without --upcoming and --milestones; single days with them.
  const bool singleDays = calendar.upcoming.has_value() || calendar.milestones;
  // An individual or marriage in two chosen lists (all and living) is one event.
  std::set<std::tuple<EventKind, std::string, int>> written;
  for (const CalendarEntry& entry : calendar.entries) {
    if (!entry.calendarDay) continue;
    EventPlan plan;
    if (singleDays) {
      const std::optional<chrono::year_month_day> day =
          entry.on ? entry.on : dayIn(entry, calendar.year, calendar.feb29);
      if (!day) continue;
      plan.start = *day;
    } else {
      plan.start = firstOccurrence(entry, calendar);
      plan.recurs = true;
    }
    const int dayKey = singleDays ? chrono::sys_days{plan.start}.time_since_epoch().count() : 0;
    if (!written.emplace(entry.kind, entry.uidKey, dayKey).second) continue;
    writeEvent(entry, plan, calendar, stamp, out);
  }
  out.write("END:VCALENDAR\r\n");
}

}  // namespace corvandel::pafcal
