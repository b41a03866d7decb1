#include "app/header_count.h"

#include <string>

#include "paf/number_text.h"

namespace corvandel::app {

namespace {
constexpr int kHeaderLength = 21;
constexpr std::size_t kCountStart = 1;   // byte 2, counted from 0
constexpr std::size_t kCountLength = 10;  // bytes 2 to 11
}  // namespace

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
  return paf::readNumber(std::string_view(bytes).substr(kCountStart, kCountLength));
}

}  // namespace corvandel::app
