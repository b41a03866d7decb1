#include "gedcom/personal_name.h"

#include <unicode/uchar.h>

#include "text/ascii_case.h"
#include "text/utf8.h"

namespace corvandel::gedcom {

namespace {

// Whether the byte at i begins a C1 control (U+0080 to U+009F), which is a
// control character too.
bool isC1Control(std::string_view text, std::size_t i) {
  return static_cast<unsigned char>(text[i]) == 0xC2 && i + 1 < text.size() &&
         static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
         static_cast<unsigned char>(text[i + 1]) <= 0x9F;
}

// Appends text with control characters (C0, DEL and the C1 controls) as
// blanks and each run of blanks as one, leaving out a blank at the start of
// out; with upper, every code point raised by Unicode's simple upper-case
// mapping. The bytes between blanks go over as a run, most of any name.
void appendSpaced(std::string& out, std::string_view text, bool upper) {
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte <= ' ' || byte == 127 || isC1Control(text, i)) {
      if (!out.empty() && out.back() != ' ') out += ' ';
      i += byte >= 0x80 ? 2 : 1;
      continue;
    }
    if (byte < 0x80 || !upper) {
      // A run of bytes that are no blank: as they are, or ASCII raised. A
      // byte from 0x80 ends it only as the start of a C1 control, or of a
      // letter to raise.
      const std::size_t start = i;
      const unsigned char stop = upper ? 0x80 : 0xC2;
      while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c <= ' ' || c == 127 || (c >= stop && (upper || isC1Control(text, i)))) break;
        ++i;
      }
      const std::size_t at = out.size();
      out.append(text.substr(start, i - start));
      if (upper)
        for (std::size_t k = at; k < out.size(); ++k) out[k] = text::upperCaseAscii(out[k]);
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
