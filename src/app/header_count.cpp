#include "app/header_count.h"

#include <algorithm>
#include <limits>
#include <string>

namespace corvandel::app {

namespace {
constexpr int kHeaderLength = 21;
constexpr std::size_t kCountStart = 1;   // byte 2, counted from 0
constexpr std::size_t kCountLength = 10;  // bytes 2 to 11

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
    char c = text[i];
    if (isSkipped(c)) continue;
    if (c < '0' || c > '9') break;
    value = std::min(value * 10 + (c - '0'), kCap);
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

tui::Result<std::int32_t> readHeaderCount(tui::FileChannels& files, std::string_view dosPath) {
  const int channel = files.freeChannel();
  if (std::optional<tui::Fault> fault = files.openBinary(dosPath, channel)) return *fault;
  tui::Result<std::string> header = files.readBytes(channel, kHeaderLength);
  if (!header.ok()) {
    // The retry opens the file again, so this channel must not stay taken.
    static_cast<void>(files.closeChannel(channel));
    return header.fault();
  }
  if (std::optional<tui::Fault> fault = files.closeChannel(channel)) return *fault;
  const std::string& bytes = header.value();
  if (bytes.size() <= kCountStart) return std::int32_t{0};
  return readNumber(std::string_view(bytes).substr(kCountStart, kCountLength));
}

}  // namespace corvandel::app
