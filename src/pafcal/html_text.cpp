#include "pafcal/html_text.h"

#include <optional>

#include "text/utf8.h"

namespace corvandel::pafcal {

std::string htmlEscaped(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const std::optional<char32_t> code = text::nextCodePoint(text, i);
    if (!code) {
      ++i;
      text::appendUtf8(escaped, U'\uFFFD');
      continue;
    }
    switch (*code) {
      case U'&': escaped += "&amp;"; break;
      case U'<': escaped += "&lt;"; break;
      case U'>': escaped += "&gt;"; break;
      case U'"': escaped += "&quot;"; break;
      case U'\'': escaped += "&#39;"; break;
      default:
        // HTML allows no control characters in text; a line break or tab
        // would also only be a blank once laid out.
        if (*code < 0x20 || (*code >= 0x7F && *code <= 0x9F)) escaped += ' ';
        else text::appendUtf8(escaped, *code);
    }
  }
  return escaped;
}

}  // namespace corvandel::pafcal
