// UTF-8, the encoding of text on the host: one code point at a time.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace corvandel::text {

/// One code point in UTF-8: up to four bytes.
struct Utf8Text {
  std::array<char, 4> bytes{};
  std::size_t size = 0;
};

/// The UTF-8 form of a code point (below 0x110000).
constexpr Utf8Text encodeUtf8(char32_t codePoint) {
  Utf8Text text;
  const auto put = [&](char32_t byte) { text.bytes[text.size++] = static_cast<char>(byte); };
  if (codePoint < 0x80) {
    put(codePoint);
  } else if (codePoint < 0x800) {
    put(0xC0 | (codePoint >> 6));
    put(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    put(0xE0 | (codePoint >> 12));
    put(0x80 | ((codePoint >> 6) & 0x3F));
    put(0x80 | (codePoint & 0x3F));
  } else {
    put(0xF0 | (codePoint >> 18));
    put(0x80 | ((codePoint >> 12) & 0x3F));
    put(0x80 | ((codePoint >> 6) & 0x3F));
    put(0x80 | (codePoint & 0x3F));
  }
  return text;
}

/// The UTF-8 bytes of one code point (appended to out).
void appendUtf8(std::string& out, char32_t codePoint);

/// The code point that starts at byte i of text, with i moved past it; nothing
/// (and i left alone) for a byte that starts no well-formed character: a
/// stray continuation byte, a short sequence, an overlong form or a surrogate.
[[nodiscard]] std::optional<char32_t> nextCodePoint(std::string_view text, std::size_t& i);

/// Whether the whole text is well-formed UTF-8.
[[nodiscard]] bool isUtf8(std::string_view text);

}  // namespace corvandel::text
