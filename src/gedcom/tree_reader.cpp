#include "gedcom/tree_reader.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "gedcom/date_reading.h"
#include "gedcom/personal_name.h"
#include "gedcom/key_sort.h"
#include "gedcom/record_marks.h"

namespace corvandel::gedcom {

namespace {

using i18n::Message;
using i18n::phrase;

// The events of a record that the lists read.
enum class Event { None, Birth, Death, Marriage, Ending, Other };

// One MARR, DIV or ANUL of a family, until the family's end settles its marriage.
struct FamilyEvent {
  bool marriage = false;
  KeptDate date;
  bool isPrivate = false;
};

// A pointer to a record not read yet, to be found once all are: an
// individual's FAMC, a family's partner or CHIL. Most point back, to records
// read before, and are found as they are read.
struct Pointer {
  std::uint32_t from = kNoRecord;
  TextSpan xref;  // in the reader's own arena of such texts
  std::uint64_t line = 0;
};

// A hash of a UID's digits, eight bytes at a time.
std::uint32_t uidHash(std::string_view uid) {
  std::uint64_t hash = 0x9E37'79B9'7F4A'7C15u ^ uid.size();
  for (std::size_t at = 0; at < uid.size(); at += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, uid.data() + at, std::min<std::size_t>(8, uid.size() - at));
    hash = (hash ^ word) * 0xFF51'AFD7'ED55'8CCDu;
    hash ^= hash >> 32;
  }
  return static_cast<std::uint32_t>(hash);
}

// A tag of at most four bytes as one number, its length in the bits above
// them, so that the tags a record is read by are told apart by one switch;
// 0 for a longer tag, which none of them is.
constexpr std::uint64_t tagKey(std::string_view tag) {
  if (tag.size() > 4) return 0;
  std::uint64_t key = tag.size();
  for (const char c : tag) key = key << 8 | static_cast<unsigned char>(c);
  return key;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The cross reference of a pointer value "@I12@"; empty for @VOID@ and for a
// value that is no pointer.
std::string_view pointerXref(std::string_view value) {
  value = trimmed(value);
  if (value.size() < 3 || value.front() != '@' || value.back() != '@') return {};
  const std::string_view xref = value.substr(1, value.size() - 2);
  if (xref == "VOID" || xref.find('@') != std::string_view::npos) return {};
  return xref;
}

// Whether a is strictly after b, so far as both dates tell: a later year; the
// same year and a later month; the same month and a later day.
bool isAfter(const KeptDate& a, const KeptDate& b) {
  if (a.year == 0 || b.year == 0) return false;
  if (a.year != b.year) return a.year > b.year;
  if (a.month == 0 || b.month == 0) return false;
  if (a.month != b.month) return a.month > b.month;
  if (a.day == 0 || b.day == 0) return false;
  return a.day > b.day;
}

class TreeReader {
 public:
  TreeReader(LineReader& reader, const std::string& label, WarningSink& warnings)
      : reader_(reader), label_(label), warnings_(warnings) {}

  FamilyTree read() {
    Line line;
    while (reader_.next(line)) {
      if (line.level == 0) {
        finishRecord();
        startRecord(line);
      } else if (line.level == 1) {
        finishEvent();
        recordLine(line);
      } else if (line.level == 2 && event_ != Event::None && event_ != Event::Other) {
        eventLine(line);
      } else {
        reader_.skipSubstructure();
      }
    }
    finishRecord();
    resolvePointers();
    dropSharedUids();
    return std::move(tree_);
  }

 private:
  enum class Record { None, Individual, Family };

  Individual& individual() { return tree_.individuals.back(); }
  Family& family() { return tree_.families.back(); }

  void startRecord(const Line& line) {
    record_ = Record::None;
    const std::uint64_t tag = tagKey(line.tag);
    if (tag == tagKey("INDI")) {
      record_ = Record::Individual;
      Individual person;
      person.xref = tree_.keep(line.xref);
      person.line = static_cast<std::uint32_t>(line.number);
      tree_.individuals.push_back(person);
      const auto added = static_cast<std::uint32_t>(tree_.individuals.size() - 1);
      if (!person.xref.empty() && tree_.indexIndividual(added) != added)
        duplicateIndividuals_.push_back(added);
      nameSeen_ = false;
      uidSeen_ = false;
      return;
    }
    if (tag == tagKey("FAM")) {
      record_ = Record::Family;
      Family fam;
      fam.xref = tree_.keep(line.xref);
      fam.line = static_cast<std::uint32_t>(line.number);
      tree_.families.push_back(fam);
      const auto added = static_cast<std::uint32_t>(tree_.families.size() - 1);
      if (!fam.xref.empty() && tree_.indexFamily(added) != added) duplicateFamilies_.push_back(added);
      partners_ = 0;
      familyEvents_.clear();
      familyPrivate_ = false;
      uidSeen_ = false;
      return;
    }
    reader_.skipSubstructure();
  }

  // A line at level 1 of the record being read.
  void recordLine(const Line& line) {
    event_ = Event::None;
    if (record_ == Record::Individual) return individualLine(line);
    if (record_ == Record::Family) return familyLine(line);
    reader_.skipSubstructure();
  }

  void individualLine(const Line& line) {
    switch (tagKey(line.tag)) {
      case tagKey("NAME"):
        if (!nameSeen_) {
          displayNameInto(reader_.value(), scratch_);
          individual().name = tree_.keep(scratch_);
        }
        nameSeen_ = true;
        reader_.skipSubstructure();
        return;
      case tagKey("BIRT"): return beginEvent(Event::Birth);
      case tagKey("DEAT"):
        individual().notLiving = true;
        return beginEvent(Event::Death);
      case tagKey("BURI"):
      case tagKey("CREM"):
        individual().notLiving = true;
        return reader_.skipSubstructure();
      case tagKey("RESN"):
        if (marksPrivate(reader_.value())) individual().isPrivate = true;
        return reader_.skipSubstructure();
      case tagKey("UID"):
      case tagKey("_UID"): return takeUid(individual().uid, line);
      case tagKey("FAMC"): {
        const auto child = static_cast<std::uint32_t>(tree_.individuals.size() - 1);
        const std::string_view xref = pointerXref(reader_.value());
        if (const std::optional<std::uint32_t> found = tree_.findFamily(xref))
          tree_.children.push_back({*found, child});
        else if (!xref.empty())
          famc_.push_back(pointer(child, xref, line));
        return reader_.skipSubstructure();
      }
      default: return reader_.skipSubstructure();
    }
  }

  void familyLine(const Line& line) {
    const std::string_view tag = line.tag;
    switch (tagKey(tag)) {
      case tagKey("HUSB"):
      case tagKey("WIFE"):
        if (++partners_ <= 2) {
          const auto from = static_cast<std::uint32_t>(tree_.families.size() - 1);
          const std::string_view xref = pointerXref(reader_.value());
          std::uint32_t& spouse = partners_ == 1 ? family().spouse1 : family().spouse2;
          if (const std::optional<std::uint32_t> found = tree_.findIndividual(xref))
            spouse = *found;
          else if (!xref.empty())
            (partners_ == 1 ? spouse1_ : spouse2_).push_back(pointer(from, xref, line));
        } else {
          warnRecord(WarningKind::ThirdPartner, family().xref, line.number,
                     // TRANSLATORS: a family's third HUSB or WIFE line; {pointer} is its @I12@.
                     Message(phrase("a third partner ({tag} {pointer}) is not used"),
                             {{"tag", tag}, {"pointer", trimmed(reader_.value())}}));
        }
        return reader_.skipSubstructure();
      case tagKey("CHIL"): {
        const auto from = static_cast<std::uint32_t>(tree_.families.size() - 1);
        const std::string_view xref = pointerXref(reader_.value());
        if (const std::optional<std::uint32_t> found = tree_.findIndividual(xref))
          tree_.children.push_back({from, *found});
        else if (!xref.empty())
          chil_.push_back(pointer(from, xref, line));
        return reader_.skipSubstructure();
      }
      case tagKey("MARR"): return beginEvent(Event::Marriage);
      case tagKey("DIV"):
      case tagKey("ANUL"):
        // "DIV N" says the couple did not divorce.
        if (trimmed(reader_.value()) == "N") return reader_.skipSubstructure();
        return beginEvent(Event::Ending);
      case tagKey("RESN"):
        if (marksPrivate(reader_.value())) familyPrivate_ = true;
        return reader_.skipSubstructure();
      case tagKey("UID"):
      case tagKey("_UID"): return takeUid(family().uid, line);
      default: return reader_.skipSubstructure();
    }
  }

  void beginEvent(Event event) {
    event_ = event;
    eventDate_ = KeptDate{};
    eventPrivate_ = false;
  }

  // A line at level 2 of an event the lists read: its DATE and its RESN.
  void eventLine(const Line& line) {
    const std::uint64_t tag = tagKey(line.tag);
    if (tag == tagKey("DATE")) {
      if (!eventDate_.present) takeDate(line);
    } else if (tag == tagKey("RESN")) {
      if (marksPrivate(reader_.value())) eventPrivate_ = true;
    }
    reader_.skipSubstructure();
  }

  void takeDate(const Line& line) {
    const DateReading reading = readGedcomDate(reader_.value());
    if (!reading.isDate) {
      if (reading.problem) {
        eventDate_.problem = true;
        warnings_.warn(WarningKind::NoDate, label_ + ":" + std::to_string(line.number),
                       // TRANSLATORS: a GEDCOM DATE line: its value, then why it is no date.
                       Message(phrase("DATE \"{value}\": {problem}"),
                               {{"value", reading.date.text}, {"problem", *reading.problem}}));
      }
      return;
    }
    const lists::EventDate& date = reading.date;
    eventDate_.year = static_cast<std::int16_t>(date.year);
    eventDate_.countedYear = static_cast<std::int16_t>(date.countedYear);
    eventDate_.month = static_cast<std::uint8_t>(date.month);
    eventDate_.day = static_cast<std::uint8_t>(date.day);
    eventDate_.qualifier = date.qualifier;
    eventDate_.approximate = date.approximate;
    eventDate_.present = true;
    eventDate_.problem = false;
    eventDate_.text = tree_.keep(date.text);
  }

  // Settles the event whose lines have been read.
  void finishEvent() {
    switch (event_) {
      case Event::Birth: {
        KeptDate& birth = individual().birth;
        if (!birth.present) {
          if (eventDate_.present) {
            birth = eventDate_;
            if (eventPrivate_) individual().isPrivate = true;
          } else if (eventDate_.problem) {
            birth.problem = true;
          }
        }
        break;
      }
      case Event::Death: {
        KeptDate& death = individual().death;
        if (!death.present) {
          if (eventDate_.present) death = eventDate_;
          else if (eventDate_.problem) death.problem = true;
        }
        break;
      }
      case Event::Marriage:
      case Event::Ending:
        familyEvents_.push_back({event_ == Event::Marriage, eventDate_, eventPrivate_});
        break;
      case Event::None:
      case Event::Other:
        break;
    }
    event_ = Event::None;
  }

  void finishRecord() {
    finishEvent();
    if (record_ == Record::Family) settleFamily();
    record_ = Record::None;
  }

  // The family's end and the marriage its anniversary is kept on. A DIV or
  // ANUL ends it, unless the couple married again after the last dated one.
  // The anniversary is then of that later marriage; otherwise of the first
  // MARR with a day and a month, else of the first with a date.
  void settleFamily() {
    Family& fam = family();
    const FamilyEvent* lastEnding = nullptr;
    bool anyEnding = false;
    for (const FamilyEvent& event : familyEvents_) {
      if (event.marriage) continue;
      anyEnding = true;
      if (event.date.present && (!lastEnding || isAfter(event.date, lastEnding->date)))
        lastEnding = &event;
    }
    const FamilyEvent* chosen = nullptr;
    if (lastEnding)
      for (const FamilyEvent& event : familyEvents_)
        if (event.marriage && event.date.present && isAfter(event.date, lastEnding->date)) {
          chosen = &event;
          break;
        }
    fam.ended = anyEnding && chosen == nullptr;
    bool problem = false;
    for (const FamilyEvent& event : familyEvents_) {
      if (chosen || !event.marriage) continue;
      problem = problem || event.date.problem;
      if (event.date.present && event.date.month != 0 && event.date.day != 0) chosen = &event;
    }
    for (const FamilyEvent& event : familyEvents_)
      if (!chosen && event.marriage && event.date.present) chosen = &event;
    if (chosen) {
      fam.marriage = chosen->date;
      fam.isPrivate = familyPrivate_ || chosen->isPrivate;
    } else {
      fam.marriage.problem = problem;
      fam.isPrivate = familyPrivate_;
    }
  }

  void takeUid(TextSpan& uid, const Line& line) {
    if (uidSeen_) {
      reader_.skipSubstructure();
      return;
    }
    uidSeen_ = true;
    const std::string_view value = trimmed(reader_.value());
    if (!usableUidInto(value, scratch_)) {
      const TextSpan xref = record_ == Record::Individual ? individual().xref : family().xref;
      warnRecord(WarningKind::BadUid, xref, line.number,
                 // TRANSLATORS: {tag} is UID or _UID; the calendar events' UIDs (for
                 // iCalendar) are then made another way.
                 Message(phrase("{tag} \"{value}\" is not a UID of 32 to 36 hexadecimal "
                                "digits; the events' UIDs are made of the cross reference and "
                                "the file's path"),
                         {{"tag", line.tag}, {"value", value}}));
    } else {
      uid = tree_.keep(scratch_);
    }
    reader_.skipSubstructure();
  }

  Pointer pointer(std::uint32_t from, std::string_view xref, const Line& line) {
    const TextSpan span{static_cast<std::uint32_t>(pointerTexts_.append(xref)),
                        static_cast<std::uint32_t>(xref.size())};
    return {from, span, line.number};
  }
  std::string_view pointerText(const Pointer& p) const {
    return pointerTexts_.view().substr(p.xref.offset, p.xref.length);
  }

  // At "I12" for a record with a cross reference, else at "FILE:LINE".
  void warnRecord(WarningKind kind, TextSpan xref, std::uint64_t line, Message what) {
    std::string where = xref.empty() ? label_ + ":" + std::to_string(line)
                                     : std::string(tree_.text(xref));
    warnings_.warn(kind, std::move(where), std::move(what));
  }

  // Drops the cross reference of each record whose cross reference a record
  // before it has (the first keeps it, and only it was indexed).
  template <class Records>
  void dropDuplicateXrefs(Records& records, const std::vector<std::uint32_t>& duplicates,
                          std::string_view tag, bool individuals) {
    for (const std::uint32_t i : duplicates) {
      auto& record = records[i];
      const std::string_view xref = tree_.text(record.xref);
      const std::uint32_t first =
          *(individuals ? tree_.findIndividual(xref) : tree_.findFamily(xref));
      warnings_.warn(WarningKind::DuplicateXref, label_ + ":" + std::to_string(record.line),
                     // TRANSLATORS: {tag} is INDI or FAM; the record is read as one
                     // without a cross reference, so nothing can point to it.
                     Message(phrase("{tag} @{xref}@ has the cross reference of the one on line "
                                    "{line}; read without it"),
                             {{"tag", tag}, {"xref", xref}, {"line", records[first].line}}));
      record.xref = {};
    }
  }

  // The pointers to records read after them, found now that all are read,
  // and each family's children in order.
  void resolvePointers() {
    dropDuplicateXrefs(tree_.individuals, duplicateIndividuals_, "INDI", true);
    dropDuplicateXrefs(tree_.families, duplicateFamilies_, "FAM", false);
    const auto individualOf = [this](const Pointer& p, TextSpan from) -> std::uint32_t {
      if (const auto found = tree_.findIndividual(pointerText(p))) return *found;
      warnRecord(WarningKind::DanglingPointer, from, p.line,
                 // TRANSLATORS: a HUSB, WIFE or CHIL whose record is not in the file.
                 Message(phrase("@{xref}@ points to no individual"), {{"xref", pointerText(p)}}));
      return kNoRecord;
    };
    for (const Pointer& p : spouse1_)
      tree_.families[p.from].spouse1 = individualOf(p, tree_.families[p.from].xref);
    for (const Pointer& p : spouse2_)
      tree_.families[p.from].spouse2 = individualOf(p, tree_.families[p.from].xref);
    for (const Pointer& p : chil_) {
      const std::uint32_t child = individualOf(p, tree_.families[p.from].xref);
      if (child != kNoRecord) tree_.children.push_back({p.from, child});
    }
    for (const Pointer& p : famc_) {
      if (const auto found = tree_.findFamily(pointerText(p))) {
        tree_.children.push_back({*found, p.from});
      } else {
        warnRecord(WarningKind::DanglingPointer, tree_.individuals[p.from].xref, p.line,
                   // TRANSLATORS: a FAMC whose family is not in the file.
                   Message(phrase("@{xref}@ points to no family"), {{"xref", pointerText(p)}}));
      }
    }
    spouse1_ = {};
    spouse2_ = {};
    chil_ = {};
    famc_ = {};
    pointerTexts_ = {};
    sortChildren();
  }

  // The child links by family, then child, each once: counted into place by
  // family, then each family's few sorted.
  void sortChildren() {
    std::vector<ChildLink>& links = tree_.children;
    std::vector<std::uint32_t> starts(tree_.families.size() + 1, 0);
    for (const ChildLink& link : links) ++starts[link.family + 1];
    for (std::size_t f = 1; f < starts.size(); ++f) starts[f] += starts[f - 1];
    std::vector<ChildLink> sorted(links.size());
    {
      std::vector<std::uint32_t> next(starts.begin(), starts.end() - 1);
      for (const ChildLink& link : links) sorted[next[link.family]++] = link;
    }
    links = {};
    // Each family's links are sorted where they lie, then moved down over
    // the places of the links dropped before them.
    std::size_t kept = 0;
    for (std::size_t f = 0; f + 1 < starts.size(); ++f) {
      const std::size_t first = starts[f];
      const std::size_t last = starts[f + 1];
      std::sort(sorted.begin() + static_cast<std::ptrdiff_t>(first),
                sorted.begin() + static_cast<std::ptrdiff_t>(last),
                [](const ChildLink& a, const ChildLink& b) { return a.child < b.child; });
      for (std::size_t i = first; i < last; ++i)
        if (i == first || sorted[i].child != sorted[kept - 1].child) sorted[kept++] = sorted[i];
    }
    sorted.resize(kept);
    sorted.shrink_to_fit();
    links = std::move(sorted);
  }

  // A UID that two records of a kind share tells neither apart: both fall
  // back. The records with a UID are sorted by its hash, so that those of one
  // UID lie together; within a run of one hash (seldom more than one UID),
  // by the UID itself.
  template <class Records>
  void dropShared(Records& records) {
    std::vector<std::uint64_t> keyed;  // the hash above, the record below
    for (std::size_t i = 0; i < records.size(); ++i)
      if (!records[i].uid.empty())
        keyed.push_back(std::uint64_t{uidHash(tree_.text(records[i].uid))} << 32 | i);
    sortByKey(keyed, [](std::uint64_t k) { return static_cast<std::uint32_t>(k >> 32); });
    const auto uidOf = [&](std::uint64_t k) { return tree_.text(records[static_cast<std::uint32_t>(k)].uid); };
    std::vector<std::uint32_t> shared;
    for (std::size_t run = 0; run < keyed.size();) {
      std::size_t end = run + 1;
      while (end < keyed.size() && keyed[end] >> 32 == keyed[run] >> 32) ++end;
      if (end - run > 1) {
        std::sort(keyed.begin() + static_cast<std::ptrdiff_t>(run),
                  keyed.begin() + static_cast<std::ptrdiff_t>(end),
                  [&](std::uint64_t a, std::uint64_t b) { return uidOf(a) < uidOf(b); });
        for (std::size_t i = run; i < end; ++i)
          if ((i > run && uidOf(keyed[i - 1]) == uidOf(keyed[i])) ||
              (i + 1 < end && uidOf(keyed[i + 1]) == uidOf(keyed[i])))
            shared.push_back(static_cast<std::uint32_t>(keyed[i]));
      }
      run = end;
    }
    keyed = {};
    std::sort(shared.begin(), shared.end());
    for (std::uint32_t i : shared) {
      auto& record = records[i];
      warnRecord(WarningKind::BadUid, record.xref, record.line,
                 Message(phrase("its UID {uid} is another record's too; the events' UIDs are made "
                                "of the cross reference and the file's path"),
                         {{"uid", tree_.text(record.uid)}}));
    }
    for (std::uint32_t i : shared) records[i].uid = {};
  }

  void dropSharedUids() {
    dropShared(tree_.individuals);
    dropShared(tree_.families);
  }

  LineReader& reader_;
  const std::string& label_;
  WarningSink& warnings_;
  FamilyTree tree_;

  Record record_ = Record::None;
  bool nameSeen_ = false;
  bool uidSeen_ = false;
  int partners_ = 0;
  bool familyPrivate_ = false;
  std::vector<FamilyEvent> familyEvents_;

  Event event_ = Event::None;
  KeptDate eventDate_;
  bool eventPrivate_ = false;

  std::vector<std::uint32_t> duplicateIndividuals_;
  std::vector<std::uint32_t> duplicateFamilies_;
  RecordArray<Pointer> spouse1_;
  RecordArray<Pointer> spouse2_;
  RecordArray<Pointer> chil_;
  RecordArray<Pointer> famc_;
  TextArena pointerTexts_;
  std::string scratch_;  // a name or a UID being made, its room kept
};

}  // namespace

FamilyTree readFamilyTree(LineReader& reader, const std::string& fileLabel,
                          WarningSink& warnings) {
  return TreeReader(reader, fileLabel, warnings).read();
}

}  // namespace corvandel::gedcom
