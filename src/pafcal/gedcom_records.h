// The entries of a GEDCOM file's lists: its family tree judged by the lists'
// rules, private records left out unless asked for, each list in a stable
// order of month, day and year (records with equal dates in the file's order).
// A list keeps only its records' numbers; an entry is made whole from the tree
// when it is read, so that the tree is the only copy of what the file said.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gedcom/family_circle.h"
#include "gedcom/family_tree.h"
#include "pafcal/family_records.h"

namespace corvandel::pafcal {

class GedcomRecords final : public FamilyRecords {
 public:
  /// fileHash tells the file's UIDs apart where a record has no UID of its own.
  GedcomRecords(gedcom::FamilyTree tree, std::string fileHash, bool includePrivate);

  /// The list's entries, which share the tree: they outlive these records.
  [[nodiscard]] EntryList listEntries(lists::ListKind kind, int year) override;
  [[nodiscard]] bool numericIds() const override { return false; }
  [[nodiscard]] ReadSummary summary() const override;

  [[nodiscard]] const gedcom::FamilyTree& tree() const { return *tree_; }

  /// From now on the lists hold only the circle: its members' births and
  /// deaths, and the marriages where a relative is a spouse.
  void keepOnly(gedcom::FamilyCircle circle) { circle_ = std::move(circle); }

 private:
  // A kept entry's sort key and record, with whether it has a calendar day.
  struct Kept {
    std::int32_t key;
    std::uint32_t record;
    bool calendarDay;
  };

  [[nodiscard]] bool living(std::uint32_t individual) const;
  [[nodiscard]] bool isPrivate(std::uint32_t individual) const;
  [[nodiscard]] bool isRelative(std::uint32_t individual) const;
  void individualEntries(lists::ListKind kind, int year, std::vector<Kept>& kept);
  void marriageEntries(lists::ListKind kind, int year, std::vector<Kept>& kept);

  std::shared_ptr<const gedcom::FamilyTree> tree_;
  std::string fileHash_;
  bool includePrivate_;
  // What the lists left out, each record once for each reason: bits by
  // individual and by family (see gedcom_records.cpp).
  std::vector<std::uint8_t> individualsLeftOut_;
  std::vector<std::uint8_t> familiesLeftOut_;
  std::optional<gedcom::FamilyCircle> circle_;
};

}  // namespace corvandel::pafcal
