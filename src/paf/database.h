// Reading single records of a PAF database. Every read opens its file on the
// lowest free channel, reads one record, closes it, and returns the record by
// value. A fault is reported and the failed step tried again inside the read;
// nothing comes back only when the user gave up.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "paf/records.h"
#include "tui/fault.h"
#include "tui/file_channels.h"

namespace corvandel::paf {

/// A database directory: the dbPath prefix (CP437, ending in "\" or a drive
/// colon) to which INDIV2.DAT, MARR2.DAT and NAME2.DAT are appended directly.
class Database {
 public:
  /// Reads through files; faults go to report, which may retry them.
  Database(tui::FileChannels& files, tui::FaultReport& report, std::string dbPath);

  /// The prefix the file names are appended to.
  [[nodiscard]] const std::string& dbPath() const { return dbPath_; }

  /// File record rin + 1 of INDIV2.DAT; a RIN below 0 (or one whose record
  /// number passes 32 bits) reads as an all-zero record without opening the file.
  [[nodiscard]] std::optional<IndividualRecord> readIndividual(std::int32_t rin);
  /// File record mrin + 1 of MARR2.DAT; an MRIN below 0 reads as all zeros.
  [[nodiscard]] std::optional<MarriageRecord> readMarriage(std::int32_t mrin);
  /// The name text of file record reference + 1 of NAME2.DAT; a negative
  /// reference and 32,767 give an empty text without opening the file.
  [[nodiscard]] std::optional<std::string> readNameText(std::int16_t reference);

 private:
  tui::FileChannels& files_;
  tui::FaultReport& report_;
  std::string dbPath_;
  // The three file names, joined once: every record read needs one of them.
  std::string individualsPath_;
  std::string marriagesPath_;
  std::string namesPath_;
};

}  // namespace corvandel::paf
