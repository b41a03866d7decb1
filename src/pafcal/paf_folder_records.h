// The entries of a PAF folder's lists: the selection and the sort both programs
// share, over the folder's snapshot, with the dates and names decoded for the
// calendar formats.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "paf/snapshot.h"
#include "pafcal/family_records.h"

namespace corvandel::pafcal {

class PafFolderRecords final : public FamilyRecords {
 public:
  /// The snapshot's header counts must be those the lists' arrays hold (the
  /// caller refuses others). folderHash tells the folder's UIDs apart.
  PafFolderRecords(paf::Snapshot& snapshot, std::string folderHash)
      : snapshot_(snapshot), folderHash_(std::move(folderHash)) {}

  [[nodiscard]] EntryList listEntries(lists::ListKind kind, int year) override;
  [[nodiscard]] bool numericIds() const override { return true; }
  [[nodiscard]] ReadSummary summary() const override;

 private:
  // Counts, once each, the records of the list that only a missing day or
  // month, or a marriage's end, left out.
  void countLeftOut(lists::ListKind kind, int year);

  paf::Snapshot& snapshot_;
  std::string folderHash_;
  std::set<std::pair<EventKind, std::int32_t>> withoutDay_;
  std::set<std::int32_t> ended_;
};

/// A PAF date as the lists judge it and the formats write it.
[[nodiscard]] lists::EventDate pafEventDate(const paf::PafDate& bytes);

}  // namespace corvandel::pafcal
