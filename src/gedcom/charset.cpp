#include "gedcom/charset.h"

#include <array>
#include <utility>

#include "gedcom/line_syntax.h"
#include "text/ascii_case.h"
#include "text/utf8.h"

namespace corvandel::gedcom {
namespace {

constexpr std::array<std::pair<std::string_view, Charset>, 18> kDeclarations = {{
    {"UTF-8", Charset::Utf8},
    {"UTF8", Charset::Utf8},
    {"UNICODE", Charset::Utf8},
    {"ANSEL", Charset::Ansel},
    {"ASCII", Charset::Ascii},
    {"ANSI", Charset::Cp1252},
    {"IBM WINDOWS", Charset::Cp1252},
    {"WINDOWS-1252", Charset::Cp1252},
    {"CP1252", Charset::Cp1252},
    {"IBMPC", Charset::Cp437},
    {"IBM-PC", Charset::Cp437},
    {"CP437", Charset::Cp437},
    {"IBM DOS", Charset::Cp437},
    {"LATIN1", Charset::Latin1},
    {"ISO-8859-1", Charset::Latin1},
    {"ISO8859-1", Charset::Latin1},
    {"MACINTOSH", Charset::MacRoman},
    {"MACROMAN", Charset::MacRoman},
}};

bool startsWith(std::string_view bytes, std::string_view prefix) {
  return bytes.substr(0, prefix.size()) == prefix;
}

// Whether the bytes are valid UTF-8, a character cut by the end of an
// unfinished look-ahead not counting against them.
bool looksLikeUtf8(std::string_view bytes, bool complete) {
  if (!complete) {
    for (std::size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
      const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
      if (byte < 0x80) break;
      if (byte >= 0xC0) {
        bytes.remove_suffix(back);
        break;
      }
    }
  }
  return text::isUtf8(bytes);
}

// Whether the bytes start with UTF-16 without a mark: a "0", blank or line
// end with a zero byte after it (little-endian) or before it (big-endian).
std::optional<Charset> unmarkedUtf16(std::string_view firstBytes) {
  if (firstBytes.size() < 2) return std::nullopt;
  const auto opens = [](char c) { return c == '0' || isBlank(c) || isLineEnd(c); };
  if (firstBytes[1] == '\0' && opens(firstBytes[0])) return Charset::Utf16Le;
  if (firstBytes[0] == '\0' && opens(firstBytes[1])) return Charset::Utf16Be;
  return std::nullopt;
}

}  // namespace

std::string_view charsetName(Charset charset) {
  switch (charset) {
    case Charset::Utf8: return "UTF-8";
    case Charset::Utf16Le: return "UTF-16LE";
    case Charset::Utf16Be: return "UTF-16BE";
    case Charset::Ansel: return "ANSEL";
    case Charset::Ascii: return "ASCII";
    case Charset::Cp1252: return "CP1252";
    case Charset::Cp437: return "CP437";
    case Charset::Latin1: return "ISO 8859-1";
    case Charset::MacRoman: return "Mac OS Roman";
  }
  return "UTF-8";
}

std::optional<Charset> charsetOfDeclaration(std::string_view value) {
  // Any case, outer blanks dropped and inner runs of blanks taken as one.
  std::string key;
  for (char c : value) {
    if (static_cast<unsigned char>(c) >= 0x80) return std::nullopt;
    if (isBlank(c)) {
      if (!key.empty() && key.back() != ' ') key += ' ';
      continue;
    }
    key += text::upperCaseAscii(c);
  }
  if (!key.empty() && key.back() == ' ') key.pop_back();
  for (const auto& [name, charset] : kDeclarations)
    if (key == name) return charset;
  return std::nullopt;
}

Charset charsetForDeclaration(std::string_view value, bool lookAheadIsUtf8) {
  if (const std::optional<Charset> known = charsetOfDeclaration(value)) return *known;
  return lookAheadIsUtf8 ? Charset::Utf8 : Charset::Cp1252;
}

CharsetDecision decideCharset(std::string_view firstBytes, bool complete) {
  CharsetDecision decision;
  if (startsWith(firstBytes, "\xEF\xBB\xBF")) {
    decision.markBytes = 3;
    return decision;
  }
  if (startsWith(firstBytes, "\xFF\xFE") || startsWith(firstBytes, "\xFE\xFF")) {
    decision.charset = firstBytes[0] == '\xFF' ? Charset::Utf16Le : Charset::Utf16Be;
    decision.markBytes = 2;
    return decision;
  }
  if (const std::optional<Charset> utf16 = unmarkedUtf16(firstBytes)) {
    decision.charset = *utf16;
    return decision;
  }

  decision.lookAheadIsUtf8 = looksLikeUtf8(firstBytes, complete);
  // The CHAR line stands at level 1 in the HEAD record, which is the first.
  bool first = true;
  bool inHead = false;
  bool headEnded = false;
  std::optional<std::string> declared;
  forEachLine(firstBytes, complete, [&](std::size_t number, std::string_view line) {
    const LineHead head = parseLineHead(line);
    if (first) {
      first = false;
      inHead = head.problem == nullptr && head.level == 0 && head.tag == "HEAD";
      if (!inHead) headEnded = true;
      return inHead;
    }
    if (head.problem != nullptr) return true;
    if (head.level == 0) {
      headEnded = true;
      return false;
    }
    if (head.level == 1 && head.tag == "CHAR") {
      declared = std::string(line.substr(head.valueStart));
      decision.declarationLine = number;
      return false;
    }
    return true;
  });

  if (!declared) {
    // No CHAR line (GEDCOM 7 has none): UTF-8, unless HEAD runs on past the look-ahead.
    decision.settled = headEnded || complete;
    return decision;
  }
  decision.charset = charsetForDeclaration(*declared, decision.lookAheadIsUtf8);
  if (!charsetOfDeclaration(*declared)) decision.unknownDeclaration = std::move(declared);
  return decision;
}

}  // namespace corvandel::gedcom
