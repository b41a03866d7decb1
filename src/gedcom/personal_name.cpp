#include "gedcom/personal_name.h"

#include <unicode/uchar.h>

#include "text/utf8.h"

namespace corvandel::gedcom {

namespace {

// Appends text with control characters as blanks and each run of blanks as
// one, leaving out a blank at the start of out.
void appendSpaced(std::string& out, std::string_view text) {
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const bool blank = byte < 32 || byte == 127 || c == ' ';
    if (!blank) {
      out += c;
      continue;
    }
    if (!out.empty() && out.back() != ' ') out += ' ';
  }
}

// C1 controls (U+0080 to U+009F) are control characters too.
std::string withoutC1Controls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (static_cast<unsigned char>(text[i]) == 0xC2 && i + 1 < text.size() &&
        static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
        static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
      out += ' ';
      i += 2;
      continue;
    }
    out += text[i++];
  }
  return out;
}

}  // namespace

std::string simpleUpperCase(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    const std::optional<char32_t> codePoint = text::nextCodePoint(text, i);
    if (!codePoint) {
      out += text[i++];
      continue;
    }
    if (*codePoint < 0x80) {
      const char c = text[start];
      out += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
      continue;
    }
    text::appendUtf8(out, static_cast<char32_t>(u_toupper(static_cast<UChar32>(*codePoint))));
  }
  return out;
}

std::string displayName(std::string_view value) {
  std::string_view given = value;
  std::string_view surname;
  std::string_view suffix;
  if (const std::size_t open = value.find('/'); open != std::string_view::npos) {
    given = value.substr(0, open);
    const std::size_t close = value.find('/', open + 1);
    if (close == std::string_view::npos) {
      surname = value.substr(open + 1);
    } else {
      surname = value.substr(open + 1, close - open - 1);
      suffix = value.substr(close + 1);
    }
  }
  std::string name;
  appendSpaced(name, withoutC1Controls(given));
  if (!name.empty() && name.back() != ' ') name += ' ';
  appendSpaced(name, simpleUpperCase(withoutC1Controls(surname)));
  if (!name.empty() && name.back() != ' ') name += ' ';
  appendSpaced(name, withoutC1Controls(suffix));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

}  // namespace corvandel::gedcom
