#include "pafcal/gedcom_records.h"

#include <bit>

#include "gedcom/key_sort.h"
#include "lists/list_rules.h"
#include "lists/selection.h"
#include "pafcal/entry_name.h"

namespace corvandel::pafcal {

namespace {

using gedcom::Family;
using gedcom::FamilyTree;
using gedcom::Individual;
using gedcom::KeptDate;
using gedcom::kNoRecord;
using gedcom::TextSpan;

// Why a record was left out of a list, a bit each; a record counts once for
// each reason however many lists left it out.
constexpr std::uint8_t kPrivate = 1;  // either
constexpr std::uint8_t kBirthWithoutDay = 2;  // an individual's
constexpr std::uint8_t kDeathWithoutDay = 4;
constexpr std::uint8_t kBirthNoDate = 8;
constexpr std::uint8_t kDeathNoDate = 16;
constexpr std::uint8_t kMarriageWithoutDay = 2;  // a family's
constexpr std::uint8_t kMarriageNoDate = 4;
constexpr std::uint8_t kEnded = 8;

// The parts of a kept date that the rules judge; the rest is read only for
// entries that are made.
lists::EventDate judgedDate(const KeptDate& date) {
  lists::EventDate event;
  event.month = date.month;
  event.day = date.day;
  event.year = date.year;
  event.countedYear = date.countedYear;
  return event;
}

std::size_t countOf(const std::vector<std::uint8_t>& leftOut, std::uint8_t bits) {
  std::size_t count = 0;
  for (const std::uint8_t reasons : leftOut) count += static_cast<std::size_t>(std::popcount(static_cast<unsigned>(reasons & bits)));
  return count;
}

// Makes the entries of one list from the tree, each when it is read.
class TreeEntryMaker final : public EntryMaker {
 public:
  TreeEntryMaker(std::shared_ptr<const FamilyTree> tree, std::string fileHash, lists::ListKind kind,
                 int year)
      : tree_(std::move(tree)), fileHash_(std::move(fileHash)), kind_(kind), year_(year) {}

  void make(std::uint32_t number, CalendarEntry& entry) const override {
    const FamilyTree& tree = *tree_;
    entry.list = kind_;
    entry.kind = eventKindOf(kind_);
    entry.on.reset();
    if (entry.isMarriage()) {
      const Family& family = tree.families[number];
      setRef(entry.record, family.xref, family.line);
      setUidKey(entry.uidKey, family.uid, family.xref, family.line);
      clearPerson(entry.person);
      setPerson(entry.spouse1, family.spouse1);
      setPerson(entry.spouse2, family.spouse2);
      setDate(entry, family.marriage);
      entry.name = entryName(entry);
      return;
    }
    const Individual& individual = tree.individuals[number];
    setRef(entry.record, individual.xref, individual.line);
    setUidKey(entry.uidKey, individual.uid, individual.xref, individual.line);
    entry.person.ref = entry.record;
    entry.person.name.assign(tree.text(individual.name));
    entry.person.missing = false;
    clearPerson(entry.spouse1);
    clearPerson(entry.spouse2);
    setDate(entry, entry.kind == EventKind::Death ? individual.death : individual.birth);
    if (entry.person.name.empty())
      entry.name = entryName(entry);
    else
      entry.name = entry.person.name;
  }

  void prefetch(std::uint32_t number, bool texts) const override {
    const FamilyTree& tree = *tree_;
    const bool marriage = lists::isMarriageList(kind_);
    if (!texts) {
      if (marriage)
        __builtin_prefetch(&tree.families[number]);
      else
        __builtin_prefetch(&tree.individuals[number]);
      return;
    }
    // A record's texts were kept one after the other as its lines came.
    const TextSpan first = marriage ? tree.families[number].xref : tree.individuals[number].xref;
    const char* text = tree.text(first).data();
    __builtin_prefetch(text);
    __builtin_prefetch(text + 64);
  }

 private:
  // The date's fields, its text copied from the tree straight into the
  // entry's own string, whose room is kept from one entry to the next.
  void setDate(CalendarEntry& entry, const KeptDate& date) const {
    lists::EventDate event = judgedDate(date);
    event.qualifier = date.qualifier;
    event.approximate = date.approximate;
    takeDate(entry, event, year_);
    entry.date.assign(tree_->text(date.text));
  }

  // The cross reference, and a record without one known by its line.
  void setRef(RecordRef& ref, TextSpan xref, std::uint32_t line) const {
    ref.id.assign(tree_->text(xref));
    if (xref.empty()) {
      ref.label = "line ";
      ref.label += std::to_string(line);
    } else {
      ref.label = ref.id;
    }
  }

  void setPerson(NamedPerson& person, std::uint32_t index) const {
    if (index == kNoRecord) {
      clearPerson(person);
      person.missing = true;
      return;
    }
    const Individual& individual = tree_->individuals[index];
    setRef(person.ref, individual.xref, individual.line);
    person.name.assign(tree_->text(individual.name));
    person.missing = false;
  }

  static void clearPerson(NamedPerson& person) {
    person.ref.id.clear();
    person.ref.label.clear();
    person.name.clear();
    person.missing = false;
  }

  // "-<uid>" for a record with a UID; else its cross reference (or its line)
  // and the file's hash.
  void setUidKey(std::string& key, TextSpan uid, TextSpan xref, std::uint32_t line) const {
    key.clear();
    if (!uid.empty()) {
      key += '-';
      key += tree_->text(uid);
      return;
    }
    if (xref.empty()) {
      key += 'L';
      key += std::to_string(line);
    } else {
      key += tree_->text(xref);
    }
    key += '-';
    key += fileHash_;
  }

  std::shared_ptr<const FamilyTree> tree_;
  std::string fileHash_;
  lists::ListKind kind_;
  int year_;
};

}  // namespace

GedcomRecords::GedcomRecords(gedcom::FamilyTree tree, std::string fileHash, bool includePrivate)
    : tree_(std::make_shared<const FamilyTree>(std::move(tree))),
      fileHash_(std::move(fileHash)),
      includePrivate_(includePrivate) {}

bool GedcomRecords::living(std::uint32_t individual) const {
  return individual == kNoRecord || !tree_->individuals[individual].notLiving;
}

bool GedcomRecords::isRelative(std::uint32_t individual) const {
  return individual != kNoRecord && circle_->relatives[individual];
}

bool GedcomRecords::isPrivate(std::uint32_t individual) const {
  return individual != kNoRecord && tree_->individuals[individual].isPrivate;
}

void GedcomRecords::individualEntries(lists::ListKind kind, int year, std::vector<Kept>& kept) {
  const EventKind event = eventKindOf(kind);
  const bool deaths = event == EventKind::Death;
  const auto& individuals = tree_->individuals;
  individualsLeftOut_.resize(individuals.size());
  for (std::uint32_t i = 0; i < individuals.size(); ++i) {
    const Individual& individual = individuals[i];
    if (circle_ && !circle_->members[i]) continue;
    const KeptDate& date = deaths ? individual.death : individual.birth;
    if (!date.present) {
      if (date.problem) individualsLeftOut_[i] |= deaths ? kDeathNoDate : kBirthNoDate;
      continue;
    }
    const lists::EventDate judged = judgedDate(date);
    const auto keeps = [&](const lists::EventDate& d) {
      return deaths ? lists::keepsDeath(d) : lists::keepsBirthday(kind, d, living(i), year);
    };
    if (!keeps(judged)) {
      if (!lists::hasDayAndMonth(judged.month, judged.day) &&
          keeps(lists::withDayAndMonth(judged)))
        individualsLeftOut_[i] |= deaths ? kDeathWithoutDay : kBirthWithoutDay;
      continue;
    }
    if (individual.isPrivate && !includePrivate_) {
      individualsLeftOut_[i] |= kPrivate;
      continue;
    }
    kept.push_back({lists::sortKey(date.month, date.day, date.year), i,
                    hasCalendarDay(date.month, date.day, date.countedYear)});
  }
}

void GedcomRecords::marriageEntries(lists::ListKind kind, int year, std::vector<Kept>& kept) {
  const auto& families = tree_->families;
  familiesLeftOut_.resize(families.size());
  for (std::uint32_t f = 0; f < families.size(); ++f) {
    const Family& family = families[f];
    if (circle_ && !isRelative(family.spouse1) && !isRelative(family.spouse2)) continue;
    const KeptDate& date = family.marriage;
    if (!date.present) {
      if (date.problem) familiesLeftOut_[f] |= kMarriageNoDate;
      continue;
    }
    const lists::EventDate judged = judgedDate(date);
    const bool first = living(family.spouse1);
    const bool second = living(family.spouse2);
    if (!lists::keepsMarriage(kind, judged, family.ended, first, second, year)) {
      if (family.ended && lists::keepsMarriage(kind, judged, false, first, second, year))
        familiesLeftOut_[f] |= kEnded;
      else if (!lists::hasDayAndMonth(judged.month, judged.day) &&
               lists::keepsMarriage(kind, lists::withDayAndMonth(judged), family.ended, first,
                                    second, year))
        familiesLeftOut_[f] |= kMarriageWithoutDay;
      continue;
    }
    if (!includePrivate_ &&
        (family.isPrivate || isPrivate(family.spouse1) || isPrivate(family.spouse2))) {
      familiesLeftOut_[f] |= kPrivate;
      continue;
    }
    kept.push_back({lists::sortKey(date.month, date.day, date.year), f,
                    hasCalendarDay(date.month, date.day, date.countedYear)});
  }
}

EntryList GedcomRecords::listEntries(lists::ListKind kind, int year) {
  // Room for every record: only the pages the kept ones fill are touched.
  std::vector<Kept> kept;
  kept.reserve(lists::isMarriageList(kind) ? tree_->families.size() : tree_->individuals.size());
  if (lists::isMarriageList(kind))
    marriageEntries(kind, year, kept);
  else
    individualEntries(kind, year, kept);
  // Equal dates keep the file's order; a signed key is ordered as its bits
  // with the sign flipped.
  gedcom::sortByKey(kept, [](const Kept& k) { return static_cast<std::uint32_t>(k.key) ^ 0x8000'0000u; });
  std::vector<EntryList::Made> made;
  made.reserve(kept.size());
  for (const Kept& k : kept) made.push_back({k.record, k.calendarDay});
  kept = {};
  return EntryList(std::make_shared<const TreeEntryMaker>(tree_, fileHash_, kind, year), made);
}

ReadSummary GedcomRecords::summary() const {
  ReadSummary summary;
  summary.individuals = tree_->individuals.size();
  summary.families = tree_->families.size();
  summary.privateRecords = countOf(individualsLeftOut_, kPrivate) + countOf(familiesLeftOut_, kPrivate);
  summary.withoutDay = countOf(individualsLeftOut_, kBirthWithoutDay | kDeathWithoutDay) +
                       countOf(familiesLeftOut_, kMarriageWithoutDay);
  summary.noDate = countOf(individualsLeftOut_, kBirthNoDate | kDeathNoDate) +
                   countOf(familiesLeftOut_, kMarriageNoDate);
  summary.ended = countOf(familiesLeftOut_, kEnded);
  return summary;
}

}  // namespace corvandel::pafcal
