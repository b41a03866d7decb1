// decodeDate on any bytes: as a text of any length and as a packed 4-byte date.
// Every byte pattern has a value; the parts stay inside their bit widths.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "paf/date.h"

namespace {

void checkParts(const corvandel::paf::DateParts& parts) {
  if (parts.day < 0 || parts.day > 31 || parts.month < 0 || parts.month > 31 ||
      parts.year < 0 || parts.year > 4095 || parts.qualifier < -1 || parts.qualifier > 3)
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  checkParts(corvandel::paf::decodeDate(std::string_view(reinterpret_cast<const char*>(data), size)));
  if (size >= 4) {
    corvandel::paf::PafDate date{};
    std::memcpy(date.data(), data, 4);
    checkParts(corvandel::paf::decodeDate(date));
  }
  return 0;
}
