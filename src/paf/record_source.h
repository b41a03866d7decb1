// Where the records of a PAF database come from. The interactive program reads
// each record through its file channels as it is needed, with a fault report
// that may retry; the calendar tool reads from a snapshot held in memory. The
// selection, the sort and the display names run unchanged over either.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "paf/records.h"

namespace corvandel::paf {

/// The records of one database, returned by value. Nothing comes back only
/// when the reader's user gave up at a fault; a snapshot always answers.
class RecordSource {
 public:
  virtual ~RecordSource() = default;
  /// File record rin + 1 of INDIV2.DAT; a RIN below 0 reads as all zeros.
  [[nodiscard]] virtual std::optional<IndividualRecord> readIndividual(std::int32_t rin) = 0;
  /// File record mrin + 1 of MARR2.DAT; an MRIN below 0 reads as all zeros.
  [[nodiscard]] virtual std::optional<MarriageRecord> readMarriage(std::int32_t mrin) = 0;
  /// The name text of file record reference + 1 of NAME2.DAT; a negative
  /// reference and 32,767 give an empty text.
  [[nodiscard]] virtual std::optional<std::string> readNameText(std::int16_t reference) = 0;
};

}  // namespace corvandel::paf
