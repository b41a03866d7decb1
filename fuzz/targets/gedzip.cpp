// GedzipSource on any bytes as a zip, opened in memory and read to its end or
// its error. Whatever the headers say, nothing may crash, the source never gives
// more than 1,000 bytes for each compressed byte it read, and an error is one
// line naming the file, with no control character a zip's names could slip in.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "gedcom/gedzip_source.h"

namespace {

constexpr std::string_view kLabel = "fuzz.gdz";

void checkErrorLine(const corvandel::i18n::Message& error) {
  const std::string line = error.english();
  if (line.compare(0, kLabel.size() + 2, std::string(kLabel) + ": ") != 0) __builtin_trap();
  for (const char c : line)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using corvandel::gedcom::GedzipSource;
  const std::span<const char> bytes(reinterpret_cast<const char*>(data), size);
  auto opened = GedzipSource::open(bytes, std::string(kLabel));
  if (const auto* error = std::get_if<corvandel::i18n::Message>(&opened)) {
    checkErrorLine(*error);
    return 0;
  }
  GedzipSource& source = *std::get<0>(opened);
  std::array<char, 4096> buffer{};
  std::uint64_t total = 0;
  for (;;) {
    const corvandel::gedcom::ReadResult got = source.read(buffer);
    if (got.error) {
      checkErrorLine(*got.error);
      // An error stays: the data after it is unusable.
      if (source.read(buffer).error != got.error) __builtin_trap();
      break;
    }
    if (got.count == 0) {
      if (source.read(buffer).count != 0) __builtin_trap();  // the end stays the end
      break;
    }
    if (got.count > buffer.size()) __builtin_trap();
    total += got.count;
    if (total > 1000 * source.compressedBytesRead()) __builtin_trap();
  }
  return 0;
}
