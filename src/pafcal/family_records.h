// What a calendar is made from: a PAF folder or a GEDCOM file, read whole into
// memory, that gives the entries of each list. The calendar and the formats
// above it are the same for both.
#pragma once

#include "lists/list_kind.h"
#include "pafcal/entry_list.h"
#include "pafcal/read_summary.h"

namespace corvandel::pafcal {

class FamilyRecords {
 public:
  virtual ~FamilyRecords() = default;
  /// The entries of one list made for year, in the list's order (month, day,
  /// year), with their ages in year and their names composed.
  [[nodiscard]] virtual EntryList listEntries(lists::ListKind kind, int year) = 0;
  /// Whether record ids are numbers (a PAF folder's RINs and MRINs) rather
  /// than text (GEDCOM cross references).
  [[nodiscard]] virtual bool numericIds() const = 0;
  /// What was read, and what the lists made so far left out and why.
  [[nodiscard]] virtual ReadSummary summary() const = 0;
};

}  // namespace corvandel::pafcal
