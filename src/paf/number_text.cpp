#include "paf/number_text.h"

#include <algorithm>
#include <limits>

namespace corvandel::paf {

namespace {
bool isSkipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }
}  // namespace

std::int32_t readNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && isSkipped(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  // Held in 64 bits and capped just past the 32-bit range, so it cannot overflow.
  constexpr std::int64_t kCap = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (isSkipped(c)) continue;
    if (c < '0' || c > '9') break;
    value = std::min(value * 10 + (c - '0'), kCap);
  }
  if (negative) value = -value;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::int32_t headerCount(std::string_view fileStart) {
  // Byte 1 of the header is not part of the count; bytes 2 to 11 hold it.
  if (fileStart.size() <= 1) return 0;
  return readNumber(fileStart.substr(1, 10));
}

}  // namespace corvandel::paf
