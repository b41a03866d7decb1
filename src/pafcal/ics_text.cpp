#include "pafcal/ics_text.h"

#include <optional>

#include "text/utf8.h"

namespace corvandel::pafcal {

namespace {

constexpr std::size_t kLineOctets = 75;

bool isContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

std::string icsEscapedText(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::optional<char32_t> c = text::nextCodePoint(text, i);
    if (!c) {
      text::appendUtf8(escaped, U'\uFFFD');
      ++i;
      continue;
    }
    switch (*c) {
      case U'\\': escaped += "\\\\"; break;
      case U';': escaped += "\\;"; break;
      case U',': escaped += "\\,"; break;
      case U'\n': escaped += "\\n"; break;
      case U'\r':
        escaped += "\\n";
        if (i < text.size() && text[i] == '\n') ++i;
        break;
      case U'\t': escaped += '\t'; break;  // the one control character TEXT allows
      default:
        if (*c < 0x20 || *c == 0x7F)
          escaped += ' ';
        else
          text::appendUtf8(escaped, *c);
    }
  }
  return escaped;
}

std::string icsFoldedLine(std::string_view line) {
  std::string folded;
  std::size_t room = kLineOctets;
  while (line.size() > room) {
    // Break before a byte that starts a character, so that each line holds whole ones.
    std::size_t cut = room;
    while (cut > 0 && isContinuationByte(line[cut])) --cut;
    if (cut == 0) cut = room;  // not UTF-8: no character to keep whole
    folded.append(line.substr(0, cut));
    folded += "\r\n ";
    line.remove_prefix(cut);
    room = kLineOctets - 1;
  }
  folded.append(line);
  folded += "\r\n";
  return folded;
}

}  // namespace corvandel::pafcal
