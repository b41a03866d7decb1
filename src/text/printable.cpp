/*
 * Copies the text character by character through nextCodePoint, so a multi-byte character is kept
 * or replaced whole.
 */
#include "text/printable.h"

#include <algorithm>
#include <optional>

#include "text/utf8.h"

namespace corvandel::text {

std::string printableText(std::string_view text, std::string_view badByte, std::size_t limit) {
  std::string shown;
  shown.reserve(std::min(text.size(), limit));
  std::size_t i = 0;
  while (i < text.size() && shown.size() < limit) {
    const std::size_t start = i;
    const std::optional<char32_t> codePoint = nextCodePoint(text, i);
    if (!codePoint) {
      shown += badByte;
      // A failed decode leaves i where it was; without this step the loop would never end.
      ++i;
    } else if (*codePoint < 0x20 || (*codePoint >= 0x7F && *codePoint < 0xA0)) {
      shown += '?';
    } else {
      shown.append(text.substr(start, i - start));
    }
  }
  if (i < text.size()) shown += "...";
  return shown;
}

}  // namespace corvandel::text
