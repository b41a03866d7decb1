// UTF-16 (either byte order) made UTF-8 as it streams past, so that the line
// reader splits and reads a UTF-16 file as it does a UTF-8 one. A pair of
// bytes, or a surrogate pair, split between two blocks is carried over.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace corvandel::gedcom {

class Utf16Decoder {
 public:
  /// A unit that is no character (a lone surrogate, an odd byte at the end)
  /// becomes this byte, which is never valid UTF-8, so that the value it
  /// stands in is read as U+FFFD with a warning and a tag holding it does
  /// not parse.
  static constexpr char kInvalid = '\xFF';

  explicit Utf16Decoder(bool bigEndian) : bigEndian_(bigEndian) {}

  /// The most bytes decode() writes for inBytes bytes in.
  [[nodiscard]] static constexpr std::size_t maxOutput(std::size_t inBytes) {
    return inBytes / 2 * 3 + 8;
  }

  /// Writes the UTF-8 of in to out (at least maxOutput(in.size()) bytes) and
  /// returns how many bytes it wrote.
  [[nodiscard]] std::size_t decode(std::string_view in, std::span<char> out);
  /// At the end of the data: what is left over (an odd byte, a high surrogate
  /// with nothing after it) as invalid bytes; out holds at least 8 bytes.
  [[nodiscard]] std::size_t finish(std::span<char> out);

 private:
  bool bigEndian_;
  int oddByte_ = -1;          // the first byte of a unit cut between two blocks
  char32_t highSurrogate_ = 0;  // a high surrogate waiting for its low one
};

}  // namespace corvandel::gedcom
