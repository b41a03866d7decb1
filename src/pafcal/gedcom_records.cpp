#include "pafcal/gedcom_records.h"

#include <algorithm>

#include "lists/list_rules.h"
#include "lists/selection.h"
#include "pafcal/entry_name.h"

namespace corvandel::pafcal {

namespace {

using gedcom::Family;
using gedcom::Individual;
using gedcom::KeptDate;
using gedcom::kNoRecord;

// The parts of a kept date that the rules judge; the text is read only for
// entries that are kept.
lists::EventDate judgedDate(const KeptDate& date) {
  lists::EventDate event;
  event.month = date.month;
  event.day = date.day;
  event.year = date.year;
  event.countedYear = date.countedYear;
  return event;
}

// The date with a day and a month put in: what passes the rules so was left
// out for its missing day alone.
lists::EventDate withDay(lists::EventDate date) {
  if (date.month == 0) date.month = 1;
  if (date.day == 0) date.day = 1;
  return date;
}

void sortByDate(std::vector<CalendarEntry>& entries) {
  std::stable_sort(entries.begin(), entries.end(),
                   [](const CalendarEntry& a, const CalendarEntry& b) {
                     return lists::sortKey(a.month, a.day, a.year) <
                            lists::sortKey(b.month, b.day, b.year);
                   });
}

}  // namespace

RecordRef GedcomRecords::individualRef(std::uint32_t index) const {
  const Individual& individual = tree_.individuals[index];
  std::string xref(tree_.text(individual.xref));
  std::string label = xref.empty() ? "line " + std::to_string(individual.line) : xref;
  return {std::move(xref), std::move(label)};
}

NamedPerson GedcomRecords::person(std::uint32_t index) const {
  if (index == kNoRecord) return {{}, {}, true};
  return {individualRef(index), std::string(tree_.text(tree_.individuals[index].name)), false};
}

std::string GedcomRecords::uidKey(const gedcom::TextSpan& uid, const gedcom::TextSpan& xref,
                                  std::uint32_t line) const {
  std::string key;
  if (!uid.empty()) {
    key = "-";
    key.append(tree_.text(uid));
    return key;
  }
  // A record without a cross reference is known by its place in the file.
  if (xref.empty())
    key.append("L").append(std::to_string(line));
  else
    key.append(tree_.text(xref));
  return key.append("-").append(fileHash_);
}

bool GedcomRecords::living(std::uint32_t individual) const {
  return individual == kNoRecord || !tree_.individuals[individual].notLiving;
}

bool GedcomRecords::isRelative(std::uint32_t individual) const {
  return individual != kNoRecord && circle_->relatives[individual];
}

bool GedcomRecords::isPrivate(std::uint32_t individual) const {
  return individual != kNoRecord && tree_.individuals[individual].isPrivate;
}

void GedcomRecords::individualEntries(lists::ListKind kind, int year,
                                      std::vector<CalendarEntry>& entries) {
  const EventKind event = eventKindOf(kind);
  for (std::uint32_t i = 0; i < tree_.individuals.size(); ++i) {
    const Individual& individual = tree_.individuals[i];
    if (circle_ && !circle_->members[i]) continue;
    const KeptDate& kept = event == EventKind::Death ? individual.death : individual.birth;
    if (!kept.present) {
      if (kept.problem) noDate_.emplace(event, i);
      continue;
    }
    const lists::EventDate date = judgedDate(kept);
    const auto keeps = [&](const lists::EventDate& d) {
      return event == EventKind::Death ? lists::keepsDeath(d)
                                       : lists::keepsBirthday(kind, d, living(i), year);
    };
    if (!keeps(date)) {
      if (!lists::hasDayAndMonth(date.month, date.day) && keeps(withDay(date)))
        withoutDay_.emplace(event, i);
      continue;
    }
    if (individual.isPrivate && !includePrivate_) {
      private_.emplace(false, i);
      continue;
    }
    CalendarEntry entry;
    entry.list = kind;
    entry.kind = event;
    entry.record = individualRef(i);
    entry.uidKey = uidKey(individual.uid, individual.xref, individual.line);
    entry.person = person(i);
    takeDate(entry, tree_.eventDate(kept), year);
    entry.name = entryName(entry);
    entries.push_back(std::move(entry));
  }
}

void GedcomRecords::marriageEntries(lists::ListKind kind, int year,
                                    std::vector<CalendarEntry>& entries) {
  for (std::uint32_t f = 0; f < tree_.families.size(); ++f) {
    const Family& family = tree_.families[f];
    if (circle_ && !isRelative(family.spouse1) && !isRelative(family.spouse2)) continue;
    const KeptDate& kept = family.marriage;
    if (!kept.present) {
      if (kept.problem) noDate_.emplace(EventKind::Marriage, f);
      continue;
    }
    const lists::EventDate date = judgedDate(kept);
    const bool first = living(family.spouse1);
    const bool second = living(family.spouse2);
    if (!lists::keepsMarriage(kind, date, family.ended, first, second, year)) {
      if (family.ended && lists::keepsMarriage(kind, date, false, first, second, year))
        ended_.insert(f);
      else if (!lists::hasDayAndMonth(date.month, date.day) &&
               lists::keepsMarriage(kind, withDay(date), family.ended, first, second, year))
        withoutDay_.emplace(EventKind::Marriage, f);
      continue;
    }
    if (!includePrivate_ &&
        (family.isPrivate || isPrivate(family.spouse1) || isPrivate(family.spouse2))) {
      private_.emplace(true, f);
      continue;
    }
    CalendarEntry entry;
    entry.list = kind;
    entry.kind = EventKind::Marriage;
    const std::string xref(tree_.text(family.xref));
    entry.record = {xref, xref.empty() ? "line " + std::to_string(family.line) : xref};
    entry.uidKey = uidKey(family.uid, family.xref, family.line);
    entry.spouse1 = person(family.spouse1);
    entry.spouse2 = person(family.spouse2);
    takeDate(entry, tree_.eventDate(kept), year);
    entry.name = entryName(entry);
    entries.push_back(std::move(entry));
  }
}

std::vector<CalendarEntry> GedcomRecords::listEntries(lists::ListKind kind, int year) {
  std::vector<CalendarEntry> entries;
  if (lists::isMarriageList(kind))
    marriageEntries(kind, year, entries);
  else
    individualEntries(kind, year, entries);
  sortByDate(entries);
  return entries;
}

ReadSummary GedcomRecords::summary() const {
  ReadSummary summary;
  summary.individuals = tree_.individuals.size();
  summary.families = tree_.families.size();
  summary.privateRecords = private_.size();
  summary.withoutDay = withoutDay_.size();
  summary.noDate = noDate_.size();
  summary.ended = ended_.size();
  return summary;
}

}  // namespace corvandel::pafcal
