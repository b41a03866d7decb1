#include "app/header_count.h"

#include <string>

#include "paf/number_text.h"

namespace corvandel::app {

namespace {
constexpr int kHeaderLength = 21;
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
  return paf::headerCount(header.value());
}

}  // namespace corvandel::app
