#include "paf/snapshot.h"

#include "paf/image_records.h"
#include "paf/number_text.h"

namespace corvandel::paf {

std::int32_t Snapshot::individualCount() const {
  return headerCount(image_.individuals);
}

std::int32_t Snapshot::marriageCount() const {
  return headerCount(image_.marriages);
}

std::optional<IndividualRecord> Snapshot::readIndividual(std::int32_t rin) {
  return decodeIndividual(
      imageRecord<kIndividualRecordLength>(image_.individuals, std::int64_t{rin} + 1));
}

std::optional<MarriageRecord> Snapshot::readMarriage(std::int32_t mrin) {
  return decodeMarriage(
      imageRecord<kMarriageRecordLength>(image_.marriages, std::int64_t{mrin} + 1));
}

std::optional<std::string> Snapshot::readNameText(std::int16_t reference) {
  return nameOfReference(image_.names, reference);
}

}  // namespace corvandel::paf
