#include "gedcom/ansel.h"

#include <unicode/normalizer2.h>

#include <array>
#include <cstdint>

#include "text/utf8.h"

namespace corvandel::gedcom {
namespace {

// What one byte from 128 up is.
enum class Kind : std::uint8_t { None, Character, Mark, Nothing };

struct Entry {
  Kind kind = Kind::None;
  char32_t codePoint = 0;
};

constexpr Entry character(char32_t codePoint) { return {Kind::Character, codePoint}; }
constexpr Entry mark(char32_t codePoint) { return {Kind::Mark, codePoint}; }

// The Library of Congress's mapping of MARC-8 extended Latin to Unicode, with
// its preferred forms: alif is U+02BE, and the two double-wide marks written
// in halves (the ligature EB..EC and the double tilde FA..FB) are the single
// marks U+0361 and U+0360, which stand after the first of the two letters and
// span both; the second half then adds nothing.
constexpr std::array<Entry, 128> makeTable() {
  std::array<Entry, 128> table{};
  const auto put = [&table](unsigned byte, Entry entry) { table[byte - 0x80] = entry; };
  put(0x88, character(0x0098));  // non-sort begin
  put(0x89, character(0x009C));  // non-sort end
  put(0x8D, character(0x200D));  // joiner
  put(0x8E, character(0x200C));  // non-joiner
  put(0xA1, character(0x0141));  // Ł
  put(0xA2, character(0x00D8));  // Ø
  put(0xA3, character(0x0110));  // Đ
  put(0xA4, character(0x00DE));  // Þ
  put(0xA5, character(0x00C6));  // Æ
  put(0xA6, character(0x0152));  // Œ
  put(0xA7, character(0x02B9));  // soft sign, prime
  put(0xA8, character(0x00B7));  // middle dot
  put(0xA9, character(0x266D));  // music flat
  put(0xAA, character(0x00AE));  // registered sign
  put(0xAB, character(0x00B1));  // plus-minus
  put(0xAC, character(0x01A0));  // Ơ
  put(0xAD, character(0x01AF));  // Ư
  put(0xAE, character(0x02BE));  // alif
  put(0xB0, character(0x02BB));  // ayn
  put(0xB1, character(0x0142));  // ł
  put(0xB2, character(0x00F8));  // ø
  put(0xB3, character(0x0111));  // đ
  put(0xB4, character(0x00FE));  // þ
  put(0xB5, character(0x00E6));  // æ
  put(0xB6, character(0x0153));  // œ
  put(0xB7, character(0x02BA));  // hard sign, double prime
  put(0xB8, character(0x0131));  // dotless ı
  put(0xB9, character(0x00A3));  // £
  put(0xBA, character(0x00F0));  // ð
  put(0xBC, character(0x01A1));  // ơ
  put(0xBD, character(0x01B0));  // ư
  put(0xBE, character(0x25A1));  // GEDCOM: empty box
  put(0xBF, character(0x25A0));  // GEDCOM: black box
  put(0xC0, character(0x00B0));  // degree sign
  put(0xC1, character(0x2113));  // script small l
  put(0xC2, character(0x2117));  // sound recording copyright
  put(0xC3, character(0x00A9));  // copyright sign
  put(0xC4, character(0x266F));  // music sharp
  put(0xC5, character(0x00BF));  // ¿
  put(0xC6, character(0x00A1));  // ¡
  put(0xC7, character(0x00DF));  // ß
  put(0xC8, character(0x20AC));  // €
  put(0xCD, character(0x0065));  // GEDCOM: midline e
  put(0xCE, character(0x006F));  // GEDCOM: midline o
  put(0xCF, character(0x00DF));  // GEDCOM: es zet
  put(0xE0, mark(0x0309));       // hook above
  put(0xE1, mark(0x0300));       // grave
  put(0xE2, mark(0x0301));       // acute
  put(0xE3, mark(0x0302));       // circumflex
  put(0xE4, mark(0x0303));       // tilde
  put(0xE5, mark(0x0304));       // macron
  put(0xE6, mark(0x0306));       // breve
  put(0xE7, mark(0x0307));       // dot above
  put(0xE8, mark(0x0308));       // diaeresis
  put(0xE9, mark(0x030C));       // caron
  put(0xEA, mark(0x030A));       // ring above
  put(0xEB, mark(0x0361));       // ligature, first half: the whole double inverted breve
  put(0xEC, {Kind::Nothing, 0});  // ligature, second half
  put(0xED, mark(0x0315));       // comma above right
  put(0xEE, mark(0x030B));       // double acute
  put(0xEF, mark(0x0310));       // candrabindu
  put(0xF0, mark(0x0327));       // cedilla
  put(0xF1, mark(0x0328));       // ogonek
  put(0xF2, mark(0x0323));       // dot below
  put(0xF3, mark(0x0324));       // diaeresis below
  put(0xF4, mark(0x0325));       // ring below
  put(0xF5, mark(0x0333));       // double low line
  put(0xF6, mark(0x0332));       // low line
  put(0xF7, mark(0x0326));       // comma below
  put(0xF8, mark(0x031C));       // left half ring below (right cedilla)
  put(0xF9, mark(0x032E));       // breve below
  put(0xFA, mark(0x0360));       // double tilde, first half: the whole double tilde
  put(0xFB, {Kind::Nothing, 0});  // double tilde, second half
  put(0xFE, mark(0x0313));       // comma above
  return table;
}

constexpr std::array<Entry, 128> kTable = makeTable();

}  // namespace

bool decodeAnsel(std::string_view bytes, std::string& out, const icu::Normalizer2* nfc) {
  bool valid = true;
  std::string marks;  // the marks waiting for their character, in UTF-8
  char32_t onlyMark = 0;
  int markCount = 0;
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    char32_t codePoint = byte;
    if (byte >= 0x80) {
      const Entry& entry = kTable[byte - 0x80];
      switch (entry.kind) {
        case Kind::Mark:
          text::appendUtf8(marks, entry.codePoint);
          onlyMark = entry.codePoint;
          ++markCount;
          continue;
        case Kind::Nothing: continue;
        case Kind::Character: codePoint = entry.codePoint; break;
        case Kind::None:
          codePoint = 0xFFFD;
          valid = false;
          break;
      }
    }
    if (markCount == 1 && nfc != nullptr) {
      const UChar32 composed = nfc->composePair(static_cast<UChar32>(codePoint), static_cast<UChar32>(onlyMark));
      if (composed >= 0) {
        text::appendUtf8(out, static_cast<char32_t>(composed));
        marks.clear();
        markCount = 0;
        continue;
      }
    }
    text::appendUtf8(out, codePoint);
    out += marks;
    marks.clear();
    markCount = 0;
  }
  if (!marks.empty()) {
    // Marks with no character after them stand on a no-break space, as
    // Unicode shows a mark alone, rather than on the letter before them.
    text::appendUtf8(out, 0x00A0);
    out += marks;
  }
  return valid;
}

}  // namespace corvandel::gedcom
