#include "paf/image_records.h"

#include <limits>
#include <string>

#include "paf/records.h"

namespace corvandel::paf {

std::int64_t headerCountValue(std::string_view file) {
  const std::string_view field = file.substr(std::min<std::size_t>(1, file.size()), 10);
  std::int64_t value = 0;
  bool negative = false, signSeen = false, digitSeen = false;
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  for (char c : field) {
    if (c == ' ' || c == '\t' || c == '\n') continue;
    if (!signSeen && !digitSeen && (c == '+' || c == '-')) {
      signSeen = true;
      negative = c == '-';
      continue;
    }
    if (c < '0' || c > '9') break;
    digitSeen = true;
    signSeen = true;
    value = std::min(kLimit, value * 10 + (c - '0'));
  }
  return negative ? -value : std::min<std::int64_t>(value, kLimit - 1);
}

std::string nameOfReference(std::string_view names, std::int16_t reference) {
  if (reference < 0 || reference == 32767) return {};
  return decodeNameText(imageRecord<kNameRecordLength>(names, std::int64_t{reference} + 1));
}

}  // namespace corvandel::paf
