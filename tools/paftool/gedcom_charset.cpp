// ANSEL (ANSI Z39.47 with GEDCOM's additions) is a table of our own: ASCII as it
// stands, a few letters of their own byte, and accented letters as a combining
// mark byte written before the base letter. The table holds the Latin letters
// with one mark, which covers every letter the name pools use.
#include "gedcom_charset.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "text/ascii_case.h"
#include "text/utf8.h"

namespace corvandel::paftool {
namespace {

struct AnselLetter {
  char32_t codePoint;
  std::uint8_t mark;  // the combining mark's byte, or 0 for a letter of its own
  std::uint8_t base;  // the base letter, or the letter's own byte
};

// Combining marks.
constexpr std::uint8_t kGrave = 0xE1, kAcute = 0xE2, kCircumflex = 0xE3, kTilde = 0xE4, kMacron = 0xE5,
                       kBreve = 0xE6, kDotAbove = 0xE7, kDiaeresis = 0xE8, kCaron = 0xE9, kRing = 0xEA,
                       kDoubleAcute = 0xEE, kCedilla = 0xF0, kOgonek = 0xF1;

constexpr std::array<AnselLetter, 183> kUnsorted{{
    // Letters and signs of their own byte.
    {U'Ł', 0, 0xA1}, {U'Ø', 0, 0xA2}, {U'Đ', 0, 0xA3}, {U'Þ', 0, 0xA4}, {U'Æ', 0, 0xA5}, {U'Œ', 0, 0xA6},
    {U'·', 0, 0xA8}, {U'±', 0, 0xAB}, {U'ł', 0, 0xB1}, {U'ø', 0, 0xB2}, {U'đ', 0, 0xB3}, {U'þ', 0, 0xB4},
    {U'æ', 0, 0xB5}, {U'œ', 0, 0xB6}, {U'ı', 0, 0xB8}, {U'£', 0, 0xB9}, {U'ð', 0, 0xBA}, {U'°', 0, 0xC0},
    {U'©', 0, 0xC3}, {U'¿', 0, 0xC5}, {U'¡', 0, 0xC6}, {U'ß', 0, 0xCF},
    // Grave.
    {U'À', kGrave, 'A'}, {U'È', kGrave, 'E'}, {U'Ì', kGrave, 'I'}, {U'Ò', kGrave, 'O'}, {U'Ù', kGrave, 'U'},
    {U'à', kGrave, 'a'}, {U'è', kGrave, 'e'}, {U'ì', kGrave, 'i'}, {U'ò', kGrave, 'o'}, {U'ù', kGrave, 'u'},
    // Acute.
    {U'Á', kAcute, 'A'}, {U'É', kAcute, 'E'}, {U'Í', kAcute, 'I'}, {U'Ó', kAcute, 'O'}, {U'Ú', kAcute, 'U'},
    {U'Ý', kAcute, 'Y'}, {U'á', kAcute, 'a'}, {U'é', kAcute, 'e'}, {U'í', kAcute, 'i'}, {U'ó', kAcute, 'o'},
    {U'ú', kAcute, 'u'}, {U'ý', kAcute, 'y'}, {U'Ć', kAcute, 'C'}, {U'ć', kAcute, 'c'}, {U'Ĺ', kAcute, 'L'},
    {U'ĺ', kAcute, 'l'}, {U'Ń', kAcute, 'N'}, {U'ń', kAcute, 'n'}, {U'Ŕ', kAcute, 'R'}, {U'ŕ', kAcute, 'r'},
    {U'Ś', kAcute, 'S'}, {U'ś', kAcute, 's'}, {U'Ź', kAcute, 'Z'}, {U'ź', kAcute, 'z'},
    // Circumflex.
    {U'Â', kCircumflex, 'A'}, {U'Ê', kCircumflex, 'E'}, {U'Î', kCircumflex, 'I'}, {U'Ô', kCircumflex, 'O'},
    {U'Û', kCircumflex, 'U'}, {U'â', kCircumflex, 'a'}, {U'ê', kCircumflex, 'e'}, {U'î', kCircumflex, 'i'},
    {U'ô', kCircumflex, 'o'}, {U'û', kCircumflex, 'u'}, {U'Ĉ', kCircumflex, 'C'}, {U'ĉ', kCircumflex, 'c'},
    {U'Ĝ', kCircumflex, 'G'}, {U'ĝ', kCircumflex, 'g'}, {U'Ĥ', kCircumflex, 'H'}, {U'ĥ', kCircumflex, 'h'},
    {U'Ĵ', kCircumflex, 'J'}, {U'ĵ', kCircumflex, 'j'}, {U'Ŝ', kCircumflex, 'S'}, {U'ŝ', kCircumflex, 's'},
    {U'Ŵ', kCircumflex, 'W'}, {U'ŵ', kCircumflex, 'w'}, {U'Ŷ', kCircumflex, 'Y'}, {U'ŷ', kCircumflex, 'y'},
    // Tilde.
    {U'Ã', kTilde, 'A'}, {U'Ñ', kTilde, 'N'}, {U'Õ', kTilde, 'O'}, {U'ã', kTilde, 'a'}, {U'ñ', kTilde, 'n'},
    {U'õ', kTilde, 'o'}, {U'Ĩ', kTilde, 'I'}, {U'ĩ', kTilde, 'i'}, {U'Ũ', kTilde, 'U'}, {U'ũ', kTilde, 'u'},
    // Macron.
    {U'Ā', kMacron, 'A'}, {U'ā', kMacron, 'a'}, {U'Ē', kMacron, 'E'}, {U'ē', kMacron, 'e'}, {U'Ī', kMacron, 'I'},
    {U'ī', kMacron, 'i'}, {U'Ō', kMacron, 'O'}, {U'ō', kMacron, 'o'}, {U'Ū', kMacron, 'U'}, {U'ū', kMacron, 'u'},
    // Breve.
    {U'Ă', kBreve, 'A'}, {U'ă', kBreve, 'a'}, {U'Ĕ', kBreve, 'E'}, {U'ĕ', kBreve, 'e'}, {U'Ğ', kBreve, 'G'},
    {U'ğ', kBreve, 'g'}, {U'Ĭ', kBreve, 'I'}, {U'ĭ', kBreve, 'i'}, {U'Ŏ', kBreve, 'O'}, {U'ŏ', kBreve, 'o'},
    {U'Ŭ', kBreve, 'U'}, {U'ŭ', kBreve, 'u'},
    // Dot above.
    {U'Ċ', kDotAbove, 'C'}, {U'ċ', kDotAbove, 'c'}, {U'Ė', kDotAbove, 'E'}, {U'ė', kDotAbove, 'e'},
    {U'Ġ', kDotAbove, 'G'}, {U'ġ', kDotAbove, 'g'}, {U'İ', kDotAbove, 'I'}, {U'Ż', kDotAbove, 'Z'},
    {U'ż', kDotAbove, 'z'},
    // Diaeresis.
    {U'Ä', kDiaeresis, 'A'}, {U'Ë', kDiaeresis, 'E'}, {U'Ï', kDiaeresis, 'I'}, {U'Ö', kDiaeresis, 'O'},
    {U'Ü', kDiaeresis, 'U'}, {U'ä', kDiaeresis, 'a'}, {U'ë', kDiaeresis, 'e'}, {U'ï', kDiaeresis, 'i'},
    {U'ö', kDiaeresis, 'o'}, {U'ü', kDiaeresis, 'u'}, {U'ÿ', kDiaeresis, 'y'}, {U'Ÿ', kDiaeresis, 'Y'},
    // Caron.
    {U'Č', kCaron, 'C'}, {U'č', kCaron, 'c'}, {U'Ď', kCaron, 'D'}, {U'ď', kCaron, 'd'}, {U'Ě', kCaron, 'E'},
    {U'ě', kCaron, 'e'}, {U'Ľ', kCaron, 'L'}, {U'ľ', kCaron, 'l'}, {U'Ň', kCaron, 'N'}, {U'ň', kCaron, 'n'},
    {U'Ř', kCaron, 'R'}, {U'ř', kCaron, 'r'}, {U'Š', kCaron, 'S'}, {U'š', kCaron, 's'}, {U'Ť', kCaron, 'T'},
    {U'ť', kCaron, 't'}, {U'Ž', kCaron, 'Z'}, {U'ž', kCaron, 'z'},
    // Ring above and double acute.
    {U'Å', kRing, 'A'}, {U'å', kRing, 'a'}, {U'Ů', kRing, 'U'}, {U'ů', kRing, 'u'},
    {U'Ő', kDoubleAcute, 'O'}, {U'ő', kDoubleAcute, 'o'}, {U'Ű', kDoubleAcute, 'U'}, {U'ű', kDoubleAcute, 'u'},
    // Cedilla.
    {U'Ç', kCedilla, 'C'}, {U'ç', kCedilla, 'c'}, {U'Ģ', kCedilla, 'G'}, {U'ģ', kCedilla, 'g'},
    {U'Ķ', kCedilla, 'K'}, {U'ķ', kCedilla, 'k'}, {U'Ļ', kCedilla, 'L'}, {U'ļ', kCedilla, 'l'},
    {U'Ņ', kCedilla, 'N'}, {U'ņ', kCedilla, 'n'}, {U'Ŗ', kCedilla, 'R'}, {U'ŗ', kCedilla, 'r'},
    {U'Ş', kCedilla, 'S'}, {U'ş', kCedilla, 's'}, {U'Ţ', kCedilla, 'T'}, {U'ţ', kCedilla, 't'},
    // Ogonek.
    {U'Ą', kOgonek, 'A'}, {U'ą', kOgonek, 'a'}, {U'Ę', kOgonek, 'E'}, {U'ę', kOgonek, 'e'},
    {U'Į', kOgonek, 'I'}, {U'į', kOgonek, 'i'}, {U'Ų', kOgonek, 'U'}, {U'ų', kOgonek, 'u'},
}};

constexpr std::array<AnselLetter, kUnsorted.size()> sortedLetters() {
  std::array<AnselLetter, kUnsorted.size()> letters = kUnsorted;
  std::sort(letters.begin(), letters.end(),
            [](const AnselLetter& a, const AnselLetter& b) { return a.codePoint < b.codePoint; });
  return letters;
}

constexpr std::array<AnselLetter, kUnsorted.size()> kLetters = sortedLetters();

// False when ANSEL cannot hold the code point.
bool appendAnselLetter(std::string& out, char32_t codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
    return true;
  }
  const auto* found = std::lower_bound(kLetters.begin(), kLetters.end(), codePoint,
                                       [](const AnselLetter& letter, char32_t cp) { return letter.codePoint < cp; });
  if (found == kLetters.end() || found->codePoint != codePoint) return false;
  if (found->mark != 0) out += static_cast<char>(found->mark);
  out += static_cast<char>(found->base);
  return true;
}

// The code point at byte i, with i moved past it. The generator writes only
// well-formed text; a stray byte would be a fault of ours, and stands as U+FFFD.
char32_t nextCharacter(std::string_view text, std::size_t& i) {
  const auto byte = static_cast<unsigned char>(text[i]);
  if (byte < 0x80) {
    ++i;  // ASCII, most of every file
    return byte;
  }
  const std::optional<char32_t> codePoint = text::nextCodePoint(text, i);
  if (!codePoint) ++i;
  return codePoint.value_or(U'\uFFFD');
}

// Writes one UTF-16 code unit at `at`, returning the place after it.
char* putUnit(char* at, char32_t unit, bool littleEndian) {
  const char low = static_cast<char>(unit & 0xFF);
  const char high = static_cast<char>((unit >> 8) & 0xFF);
  at[0] = littleEndian ? low : high;
  at[1] = littleEndian ? high : low;
  return at + 2;
}

// UTF-16 of whole lines, LF as CR LF; the output never exceeds four bytes a
// UTF-8 byte, so it is sized once and cut to what was written.
void appendUtf16Lines(std::string_view utf8Lines, bool littleEndian, std::string& out) {
  const std::size_t start = out.size();
  out.resize(start + 4 * utf8Lines.size());
  char* at = out.data() + start;
  std::size_t i = 0;
  while (i < utf8Lines.size()) {
    const char32_t c = nextCharacter(utf8Lines, i);
    if (c == '\n') {
      at = putUnit(at, '\r', littleEndian);
      at = putUnit(at, '\n', littleEndian);
    } else if (c < 0x10000) {
      at = putUnit(at, c, littleEndian);
    } else {
      at = putUnit(at, 0xD800 + ((c - 0x10000) >> 10), littleEndian);
      at = putUnit(at, 0xDC00 + ((c - 0x10000) & 0x3FF), littleEndian);
    }
  }
  out.resize(static_cast<std::size_t>(at - out.data()));
}

}  // namespace

std::optional<Charset> charsetNamed(std::string_view name) {
  const std::string upper = text::upperCaseAscii(name);
  if (upper == "UTF-8" || upper == "UTF8") return Charset::Utf8;
  if (upper == "UTF-16LE") return Charset::Utf16Le;
  if (upper == "UTF-16BE") return Charset::Utf16Be;
  if (upper == "ANSEL") return Charset::Ansel;
  return std::nullopt;
}

std::string_view charValue(Charset charset) {
  switch (charset) {
    case Charset::Utf8: return "UTF-8";
    case Charset::Utf16Le:
    case Charset::Utf16Be: return "UNICODE";
    case Charset::Ansel: return "ANSEL";
  }
  return "UTF-8";
}

bool holdsGreekAndCyrillic(Charset charset) { return charset != Charset::Ansel; }

std::string_view byteOrderMark(Charset charset) {
  switch (charset) {
    case Charset::Utf16Le: return "\xFF\xFE";
    case Charset::Utf16Be: return "\xFE\xFF";
    default: return "";
  }
}

std::optional<char32_t> encodeLines(Charset charset, std::string_view utf8Lines, std::string& out) {
  if (charset == Charset::Utf8) {
    out += utf8Lines;
    return std::nullopt;
  }
  if (charset != Charset::Ansel) {
    appendUtf16Lines(utf8Lines, charset == Charset::Utf16Le, out);
    return std::nullopt;
  }
  std::optional<char32_t> unheld;
  out.reserve(out.size() + utf8Lines.size() + utf8Lines.size() / 8);
  std::size_t i = 0;
  while (i < utf8Lines.size()) {
    const char32_t c = nextCharacter(utf8Lines, i);
    if (c == '\n')
      out += "\r\n";
    else if (!appendAnselLetter(out, c) && !unheld)
      unheld = c;
  }
  return unheld;
}

}  // namespace corvandel::paftool
