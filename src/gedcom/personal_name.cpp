#include "gedcom/personal_name.h"

#include <unicode/uchar.h>

#include "text/utf8.h"

namespace corvandel::gedcom {

namespace {

// Appends text with control characters (C0, DEL and the C1 controls
// U+0080 to U+009F) as blanks and each run of blanks as one, leaving out a
// blank at the start of out; with upper, every code point raised by
// simpleUpperCase. ASCII, most of any name, is done a byte at a time.
void appendSpaced(std::string& out, std::string_view text, bool upper) {
  const auto blank = [&out] {
    if (!out.empty() && out.back() != ' ') out += ' ';
  };
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      ++i;
      if (byte < 32 || byte == 127 || byte == ' ')
        blank();
      else
        out += upper && byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 'a' + 'A')
                                                   : static_cast<char>(byte);
      continue;
    }
    if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
        static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
      blank();
      i += 2;
      continue;
    }
    if (!upper) {
      out += text[i++];
      continue;
    }
    const std::optional<char32_t> codePoint = text::nextCodePoint(text, i);
    if (!codePoint) {
      out += text[i++];
      continue;
    }
    text::appendUtf8(out, static_cast<char32_t>(u_toupper(static_cast<UChar32>(*codePoint))));
  }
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
  std::string name;
  displayNameInto(value, name);
  return name;
}

void displayNameInto(std::string_view value, std::string& name) {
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
  name.clear();
  appendSpaced(name, given, false);
  if (!name.empty() && name.back() != ' ') name += ' ';
  appendSpaced(name, surname, true);
  if (!name.empty() && name.back() != ' ') name += ' ';
  appendSpaced(name, suffix, false);
  while (!name.empty() && name.back() == ' ') name.pop_back();
}

}  // namespace corvandel::gedcom
