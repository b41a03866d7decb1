// A database held in memory: the bytes of its three files, read once. Records
// past a file's end read as zeros, as they do from the files themselves.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "paf/database_writer.h"
#include "paf/record_source.h"

namespace corvandel::paf {

/// The records of a database image; every read answers.
class Snapshot final : public RecordSource {
 public:
  explicit Snapshot(DatabaseImage image) : image_(std::move(image)) {}

  /// The counts in the headers of INDIV2.DAT and MARR2.DAT, read as the
  /// program reads them (an empty file gives 0).
  [[nodiscard]] std::int32_t individualCount() const;
  [[nodiscard]] std::int32_t marriageCount() const;

  [[nodiscard]] std::optional<IndividualRecord> readIndividual(std::int32_t rin) override;
  [[nodiscard]] std::optional<MarriageRecord> readMarriage(std::int32_t mrin) override;
  [[nodiscard]] std::optional<std::string> readNameText(std::int16_t reference) override;

 private:
  DatabaseImage image_;
};

}  // namespace corvandel::paf
