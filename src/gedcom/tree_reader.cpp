#include "gedcom/tree_reader.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "gedcom/date_reading.h"
#include "gedcom/personal_name.h"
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

// A pointer waiting for the records it points to: an individual's FAMC, a
// family's partner or CHIL.
struct Pointer {
  std::uint32_t from = kNoRecord;
  TextSpan xref;  // in the tree's arena; empty for @VOID@ or a value that is no pointer
  std::uint64_t line = 0;
};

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
    if (line.tag == "INDI") {
      record_ = Record::Individual;
      Individual person;
      person.xref = tree_.keep(line.xref);
      person.line = static_cast<std::uint32_t>(line.number);
      tree_.individuals.push_back(person);
      nameSeen_ = false;
      uidSeen_ = false;
      return;
    }
    if (line.tag == "FAM") {
      record_ = Record::Family;
      Family fam;
      fam.xref = tree_.keep(line.xref);
      fam.line = static_cast<std::uint32_t>(line.number);
      tree_.families.push_back(fam);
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
    const std::string_view tag = line.tag;
    if (tag == "NAME") {
      if (!nameSeen_) individual().name = tree_.keep(displayName(reader_.value()));
      nameSeen_ = true;
      reader_.skipSubstructure();
    } else if (tag == "BIRT") {
      beginEvent(Event::Birth);
    } else if (tag == "DEAT") {
      individual().notLiving = true;
      beginEvent(Event::Death);
    } else if (tag == "BURI" || tag == "CREM") {
      individual().notLiving = true;
      reader_.skipSubstructure();
    } else if (tag == "RESN") {
      if (marksPrivate(reader_.value())) individual().isPrivate = true;
      reader_.skipSubstructure();
    } else if (tag == "UID" || tag == "_UID") {
      takeUid(individual().uid, line);
    } else if (tag == "FAMC") {
      famc_.push_back(pointer(tree_.individuals.size() - 1, line));
      reader_.skipSubstructure();
    } else {
      reader_.skipSubstructure();
    }
  }

  void familyLine(const Line& line) {
    const std::string_view tag = line.tag;
    if (tag == "HUSB" || tag == "WIFE") {
      if (++partners_ <= 2) {
        partners_ == 1 ? spouse1_.push_back(pointer(tree_.families.size() - 1, line))
                       : spouse2_.push_back(pointer(tree_.families.size() - 1, line));
      } else {
        warnRecord(WarningKind::ThirdPartner, family().xref, line.number,
                   // TRANSLATORS: a family's third HUSB or WIFE line; {pointer} is its @I12@.
                   Message(phrase("a third partner ({tag} {pointer}) is not used"),
                           {{"tag", tag}, {"pointer", trimmed(reader_.value())}}));
      }
      reader_.skipSubstructure();
    } else if (tag == "CHIL") {
      chil_.push_back(pointer(tree_.families.size() - 1, line));
      reader_.skipSubstructure();
    } else if (tag == "MARR") {
      beginEvent(Event::Marriage);
    } else if (tag == "DIV" || tag == "ANUL") {
      // "DIV N" says the couple did not divorce.
      if (trimmed(reader_.value()) == "N") {
        reader_.skipSubstructure();
      } else {
        beginEvent(Event::Ending);
      }
    } else if (tag == "RESN") {
      if (marksPrivate(reader_.value())) familyPrivate_ = true;
      reader_.skipSubstructure();
    } else if (tag == "UID" || tag == "_UID") {
      takeUid(family().uid, line);
    } else {
      reader_.skipSubstructure();
    }
  }

  void beginEvent(Event event) {
    event_ = event;
    eventDate_ = KeptDate{};
    eventPrivate_ = false;
  }

  // A line at level 2 of an event the lists read: its DATE and its RESN.
  void eventLine(const Line& line) {
    if (line.tag == "DATE") {
      if (!eventDate_.present) takeDate(line);
    } else if (line.tag == "RESN") {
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
    const std::string value(trimmed(reader_.value()));
    reader_.skipSubstructure();
    if (uidSeen_) return;
    uidSeen_ = true;
    const std::optional<std::string> usable = usableUid(value);
    const TextSpan xref = record_ == Record::Individual ? individual().xref : family().xref;
    if (!usable) {
      warnRecord(WarningKind::BadUid, xref, line.number,
                 // TRANSLATORS: {tag} is UID or _UID; the calendar events' UIDs (for
                 // iCalendar) are then made another way.
                 Message(phrase("{tag} \"{value}\" is not a UID of 32 to 36 hexadecimal "
                                "digits; the events' UIDs are made of the cross reference and "
                                "the file's path"),
                         {{"tag", line.tag}, {"value", value}}));
      return;
    }
    uid = tree_.keep(*usable);
  }

  Pointer pointer(std::size_t from, const Line& line) {
    return {static_cast<std::uint32_t>(from), tree_.keep(pointerXref(reader_.value())),
            line.number};
  }

  // At "I12" for a record with a cross reference, else at "FILE:LINE".
  void warnRecord(WarningKind kind, TextSpan xref, std::uint64_t line, Message what) {
    std::string where = xref.empty() ? label_ + ":" + std::to_string(line)
                                     : std::string(tree_.text(xref));
    warnings_.warn(kind, std::move(where), std::move(what));
  }

  // Drops the cross reference of each record whose cross reference a record
  // before it has: the first keeps it.
  template <class Records>
  void dropDuplicateXrefs(Records& records, std::string_view tag) {
    std::unordered_map<std::string_view, std::uint32_t> seen;
    seen.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
      auto& record = records[i];
      if (record.xref.empty()) continue;
      const std::string_view xref = tree_.text(record.xref);
      const auto [first, fresh] = seen.emplace(xref, static_cast<std::uint32_t>(i));
      if (fresh) continue;
      warnings_.warn(WarningKind::DuplicateXref, label_ + ":" + std::to_string(record.line),
                     // TRANSLATORS: {tag} is INDI or FAM; the record is read as one
                     // without a cross reference, so nothing can point to it.
                     Message(phrase("{tag} @{xref}@ has the cross reference of the one on line "
                                    "{line}; read without it"),
                             {{"tag", tag},
                              {"xref", xref},
                              {"line", records[first->second].line}}));
      record.xref = {};
    }
  }

  void resolvePointers() {
    dropDuplicateXrefs(tree_.individuals, "INDI");
    dropDuplicateXrefs(tree_.families, "FAM");
    tree_.indexCrossReferences();
    const auto individualOf = [this](const Pointer& p, TextSpan from) -> std::uint32_t {
      if (p.xref.empty()) return kNoRecord;
      if (const auto found = tree_.findIndividual(tree_.text(p.xref))) return *found;
      warnRecord(WarningKind::DanglingPointer, from, p.line,
                 // TRANSLATORS: a HUSB, WIFE or CHIL whose record is not in the file.
                 Message(phrase("@{xref}@ points to no individual"),
                         {{"xref", tree_.text(p.xref)}}));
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
      if (p.xref.empty()) continue;
      if (const auto found = tree_.findFamily(tree_.text(p.xref))) {
        tree_.children.push_back({*found, p.from});
      } else {
        warnRecord(WarningKind::DanglingPointer, tree_.individuals[p.from].xref, p.line,
                   // TRANSLATORS: a FAMC whose family is not in the file.
                   Message(phrase("@{xref}@ points to no family"), {{"xref", tree_.text(p.xref)}}));
      }
    }
    std::sort(tree_.children.begin(), tree_.children.end(),
              [](const ChildLink& a, const ChildLink& b) {
                return a.family != b.family ? a.family < b.family : a.child < b.child;
              });
    tree_.children.erase(std::unique(tree_.children.begin(), tree_.children.end(),
                                     [](const ChildLink& a, const ChildLink& b) {
                                       return a.family == b.family && a.child == b.child;
                                     }),
                         tree_.children.end());
    spouse1_ = {};
    spouse2_ = {};
    chil_ = {};
    famc_ = {};
  }

  // A UID that two records of a kind share tells neither apart: both fall back.
  template <class Records>
  void dropShared(Records& records) {
    std::unordered_map<std::string_view, std::uint32_t> seen;
    std::vector<std::uint32_t> shared;
    for (std::size_t i = 0; i < records.size(); ++i) {
      if (records[i].uid.empty()) continue;
      const auto [first, fresh] =
          seen.emplace(tree_.text(records[i].uid), static_cast<std::uint32_t>(i));
      if (fresh) continue;
      shared.push_back(first->second);
      shared.push_back(static_cast<std::uint32_t>(i));
    }
    std::sort(shared.begin(), shared.end());
    shared.erase(std::unique(shared.begin(), shared.end()), shared.end());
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

  std::vector<Pointer> spouse1_;
  std::vector<Pointer> spouse2_;
  std::vector<Pointer> chil_;
  std::vector<Pointer> famc_;
};

}  // namespace

FamilyTree readFamilyTree(LineReader& reader, const std::string& fileLabel,
                          WarningSink& warnings) {
  return TreeReader(reader, fileLabel, warnings).read();
}

}  // namespace corvandel::gedcom
