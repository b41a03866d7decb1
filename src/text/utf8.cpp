/*
 * Decodes UTF-8 strictly, one character per call of nextCodePoint, which moves the caller's index
 * only on success; isUtf8 repeats it until the text ends or a call fails.
 */
#include "text/utf8.h"

#include <array>

namespace corvandel::text {

void appendUtf8(std::string& out, char32_t codePoint) {
  const Utf8Text text = encodeUtf8(codePoint);
  out.append(text.bytes.data(), text.size);
}

std::optional<char32_t> nextCodePoint(std::string_view text, std::size_t& i) {
  if (i >= text.size()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t length = 0;
  char32_t codePoint = 0;
  if (lead < 0x80) {
    length = 1;
    codePoint = lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2;
    codePoint = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    codePoint = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    codePoint = lead & 0x07;
  } else {
    return std::nullopt;
  }
  // Checked before the loop reads on, so a sequence cut off by the end of the text is refused.
  if (i + length > text.size()) return std::nullopt;
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  // Overlong forms and surrogates are not UTF-8.
  constexpr std::array<char32_t, 5> kLeast = {0, 0, 0x80, 0x800, 0x10000};
  // C0 80 decodes to 0, below the least 0x80 for two bytes, so it fails.
  if (codePoint < kLeast[length] || codePoint > 0x10FFFF ||
      (codePoint >= 0xD800 && codePoint <= 0xDFFF))
    return std::nullopt;
  i += length;
  return codePoint;
}

// An empty text counts as well-formed, since the loop never runs.
bool isUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size())
    if (!nextCodePoint(text, i)) return false;
  return true;
}

}  // namespace corvandel::text
