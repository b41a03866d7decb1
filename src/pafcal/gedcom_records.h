// The entries of a GEDCOM file's lists: its family tree judged by the lists'
// rules, private records left out unless asked for, each list in a stable
// order of month, day and year (records with equal dates in the file's order).
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "gedcom/family_circle.h"
#include "gedcom/family_tree.h"
#include "pafcal/family_records.h"

namespace corvandel::pafcal {

class GedcomRecords final : public FamilyRecords {
 public:
  /// fileHash tells the file's UIDs apart where a record has no UID of its own.
  GedcomRecords(gedcom::FamilyTree tree, std::string fileHash, bool includePrivate)
      : tree_(std::move(tree)), fileHash_(std::move(fileHash)), includePrivate_(includePrivate) {}

  [[nodiscard]] std::vector<CalendarEntry> listEntries(lists::ListKind kind, int year) override;
  [[nodiscard]] bool numericIds() const override { return false; }
  [[nodiscard]] ReadSummary summary() const override;

  [[nodiscard]] const gedcom::FamilyTree& tree() const { return tree_; }

  /// From now on the lists hold only the circle: its members' births and
  /// deaths, and the marriages where a relative is a spouse.
  void keepOnly(gedcom::FamilyCircle circle) { circle_ = std::move(circle); }

 private:
  [[nodiscard]] RecordRef individualRef(std::uint32_t index) const;
  [[nodiscard]] NamedPerson person(std::uint32_t index) const;
  [[nodiscard]] std::string uidKey(const gedcom::TextSpan& uid, const gedcom::TextSpan& xref,
                                   std::uint32_t line) const;
  [[nodiscard]] bool living(std::uint32_t individual) const;
  [[nodiscard]] bool isPrivate(std::uint32_t individual) const;
  [[nodiscard]] bool isRelative(std::uint32_t individual) const;
  void individualEntries(lists::ListKind kind, int year, std::vector<CalendarEntry>& entries);
  void marriageEntries(lists::ListKind kind, int year, std::vector<CalendarEntry>& entries);

  gedcom::FamilyTree tree_;
  std::string fileHash_;
  bool includePrivate_;
  // What the lists left out, each record once: (is a family, record index).
  std::set<std::pair<bool, std::uint32_t>> private_;
  std::set<std::pair<EventKind, std::uint32_t>> withoutDay_;
  std::set<std::pair<EventKind, std::uint32_t>> noDate_;
  std::set<std::uint32_t> ended_;
  std::optional<gedcom::FamilyCircle> circle_;
};

}  // namespace corvandel::pafcal
