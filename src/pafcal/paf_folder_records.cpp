#include "pafcal/paf_folder_records.h"

#include <cassert>

#include "lists/list_rules.h"
#include "lists/selection.h"
#include "lists/sort.h"
#include "paf/date.h"
#include "paf/display_name.h"
#include "pafcal/entry_name.h"
#include "pafcal/name_text.h"
#include "text/ascii_case.h"

namespace corvandel::pafcal {

namespace {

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

// A snapshot answers every read.
template <class T>
T answered(std::optional<T> value) {
  assert(value && "a snapshot always answers");
  return std::move(*value);
}

RecordRef individualRef(std::int32_t rin) {
  return {std::to_string(rin), "RIN " + std::to_string(rin)};
}

NamedPerson individual(paf::Snapshot& snapshot, std::int32_t rin) {
  const paf::IndividualRecord person = answered(snapshot.readIndividual(rin));
  return {individualRef(rin), answered(paf::formatName(snapshot, person, kCalendarNames))};
}

// A spouse; a RIN of 0 or below is a missing spouse, written 0.
NamedPerson spouse(paf::Snapshot& snapshot, std::int16_t rin) {
  if (rin <= 0) return {{"0", ""}, "", true};
  return individual(snapshot, rin);
}

}  // namespace

lists::EventDate pafEventDate(const paf::PafDate& bytes) {
  const paf::DateParts parts = paf::decodeDate(bytes);
  lists::EventDate date;
  date.month = parts.month;
  date.day = parts.day;
  date.year = parts.year;
  // A second year beside an unknown first one is no year at all.
  const bool doubleYear = parts.year != 0 && parts.secondYear != 0;
  date.countedYear = doubleYear ? parts.secondYear : parts.year;
  date.qualifier = qualifierOf(parts);
  date.approximate = doubleYear || date.qualifier == Qualifier::About ||
                     date.qualifier == Qualifier::Before || date.qualifier == Qualifier::After;
  date.text = trimmed(parts.text);
  return date;
}

void PafFolderRecords::countLeftOut(lists::ListKind kind, int year) {
  const EventKind event = eventKindOf(kind);
  // The list's own tests are asked again of the date with a day and a month
  // put in (lists::withDayAndMonth).
  if (event == EventKind::Marriage) {
    const bool living = kind == lists::ListKind::LivingMarriages;
    for (std::int32_t mrin = 1; mrin <= snapshot_.marriageCount(); ++mrin) {
      const paf::MarriageRecord marriage = answered(snapshot_.readMarriage(mrin));
      const std::uint8_t flag = text::upperCaseAscii(marriage.statusFlag);
      if (flag == 'D') continue;
      const lists::EventDate date = pafEventDate(marriage.marriageDate);
      if (living && flag == 'Y') {
        if (lists::hasDayAndMonth(date.month, date.day)) ended_.insert(mrin);
        continue;
      }
      if (!lists::hasDayAndMonth(date.month, date.day) && marriage.marriageDate != paf::kEmptyDate &&
          lists::keepsMarriage(kind, lists::withDayAndMonth(date), false, true, true, year))
        withoutDay_.emplace(event, mrin);
    }
    return;
  }
  for (std::int32_t rin = 1; rin <= snapshot_.individualCount(); ++rin) {
    const paf::IndividualRecord person = answered(snapshot_.readIndividual(rin));
    if (person.statusFlag == 'D') continue;
    const paf::PafDate& bytes = event == EventKind::Death ? person.deathDate : person.birthDate;
    if (bytes == paf::kEmptyDate) continue;
    const lists::EventDate date = pafEventDate(bytes);
    if (lists::hasDayAndMonth(date.month, date.day)) continue;
    const bool kept = event == EventKind::Death
                          ? lists::keepsDeath(lists::withDayAndMonth(date))
                          : lists::keepsBirthday(kind, lists::withDayAndMonth(date),
                                                 person.deathDate == paf::kEmptyDate, year);
    if (kept) withoutDay_.emplace(event, rin);
  }
}

ReadSummary PafFolderRecords::summary() const {
  ReadSummary summary;
  summary.individuals = static_cast<std::size_t>(snapshot_.individualCount());
  summary.families = static_cast<std::size_t>(snapshot_.marriageCount());
  summary.familiesAreMarriages = true;
  summary.withoutDay = withoutDay_.size();
  summary.ended = ended_.size();
  return summary;
}

EntryList PafFolderRecords::listEntries(lists::ListKind kind, int year) {
  countLeftOut(kind, year);
  std::optional<lists::SelectedList> sorted = lists::selectList(
      snapshot_, kind, snapshot_.individualCount(), snapshot_.marriageCount(), year);
  assert(sorted && "a snapshot always answers");
  lists::sortList(*sorted);

  EntryList entries;
  for (std::int32_t i = 1; i <= sorted->keptCount; ++i) {
    const std::int32_t id = sorted->recordIds[static_cast<std::size_t>(i)];
    CalendarEntry entry;
    entry.list = kind;
    entry.kind = eventKindOf(kind);
    entry.uidKey = std::to_string(id) + "-" + folderHash_;
    if (entry.isMarriage()) {
      const paf::MarriageRecord marriage = answered(snapshot_.readMarriage(id));
      entry.record = {std::to_string(id), "MRIN " + std::to_string(id)};
      entry.spouse1 = spouse(snapshot_, marriage.spouse1Rin);
      entry.spouse2 = spouse(snapshot_, marriage.spouse2Rin);
      takeDate(entry, pafEventDate(marriage.marriageDate), year);
    } else {
      const paf::IndividualRecord person = answered(snapshot_.readIndividual(id));
      entry.record = individualRef(id);
      entry.person = individual(snapshot_, id);
      takeDate(entry, pafEventDate(entry.kind == EventKind::Death ? person.deathDate
                                                                   : person.birthDate),
               year);
    }
    entry.name = entryName(entry);
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace corvandel::pafcal
