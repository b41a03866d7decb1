#include "paf/image_records.h"

#include <algorithm>
#include <string>

#include "paf/number_text.h"
#include "paf/records.h"

namespace corvandel::paf {

std::int64_t headerCountValue(std::string_view file) { return headerCount(file); }

std::string nameOfReference(std::string_view names, std::int16_t reference) {
  if (reference < 0 || reference == 32767) return {};
  return decodeNameText(imageRecord<kNameRecordLength>(names, std::int64_t{reference} + 1));
}

}  // namespace corvandel::paf
