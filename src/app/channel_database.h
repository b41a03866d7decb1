// The interactive program's reader of a PAF database. Every read opens its file
// on the lowest free channel, reads one record, closes it, and returns the
// record by value. A fault is reported and the failed step tried again inside
// the read; nothing comes back only when the user gave up.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "paf/record_source.h"
#include "tui/fault.h"
#include "tui/file_channels.h"

namespace corvandel::app {

/// A database directory: the dbPath prefix (CP437, ending in "\" or a drive
/// colon) to which INDIV2.DAT, MARR2.DAT and NAME2.DAT are appended directly.
class ChannelDatabase final : public paf::RecordSource {
 public:
  /// Reads through files; faults go to report, which may retry them.
  ChannelDatabase(tui::FileChannels& files, tui::FaultReport& report, std::string dbPath);

  /// The prefix the file names are appended to.
  [[nodiscard]] const std::string& dbPath() const { return dbPath_; }

  // A record number below 1 (or one that passes 32 bits) reads as zeros
  // without opening the file.
  [[nodiscard]] std::optional<paf::IndividualRecord> readIndividual(std::int32_t rin) override;
  [[nodiscard]] std::optional<paf::MarriageRecord> readMarriage(std::int32_t mrin) override;
  [[nodiscard]] std::optional<std::string> readNameText(std::int16_t reference) override;

 private:
  tui::FileChannels& files_;
  tui::FaultReport& report_;
  std::string dbPath_;
  // The three file names, joined once: every record read needs one of them.
  std::string individualsPath_;
  std::string marriagesPath_;
  std::string namesPath_;
};

}  // namespace corvandel::app
