// The glyph tables: the standard CP437 graphic characters, in code order.
#include "tui/cp437.h"

#include <array>

namespace corvandel::tui {

namespace {

constexpr std::array<std::string_view, 256> kGlyphs = {
    " ",  // 00
    "\xe2\x98\xba",  // 01
    "\xe2\x98\xbb",  // 02
    "\xe2\x99\xa5",  // 03
    "\xe2\x99\xa6",  // 04
    "\xe2\x99\xa3",  // 05
    "\xe2\x99\xa0",  // 06
    "\xe2\x80\xa2",  // 07
    "\xe2\x97\x98",  // 08
    "\xe2\x97\x8b",  // 09
    "\xe2\x97\x99",  // 0A
    "\xe2\x99\x82",  // 0B
    "\xe2\x99\x80",  // 0C
    "\xe2\x99\xaa",  // 0D
    "\xe2\x99\xab",  // 0E
    "\xe2\x98\xbc",  // 0F
    "\xe2\x96\xba",  // 10
    "\xe2\x97\x84",  // 11
    "\xe2\x86\x95",  // 12
    "\xe2\x80\xbc",  // 13
    "\xc2\xb6",  // 14
    "\xc2\xa7",  // 15
    "\xe2\x96\xac",  // 16
    "\xe2\x86\xa8",  // 17
    "\xe2\x86\x91",  // 18
    "\xe2\x86\x93",  // 19
    "\xe2\x86\x92",  // 1A
    "\xe2\x86\x90",  // 1B
    "\xe2\x88\x9f",  // 1C
    "\xe2\x86\x94",  // 1D
    "\xe2\x96\xb2",  // 1E
    "\xe2\x96\xbc",  // 1F
    " ",  // 20
    "!",  // 21 !
    "\"",  // 22 "
    "#",  // 23 #
    "$",  // 24 $
    "%",  // 25 %
    "&",  // 26 &
    "'",  // 27 '
    "(",  // 28 (
    ")",  // 29 )
    "*",  // 2A *
    "+",  // 2B +
    ",",  // 2C ,
    "-",  // 2D -
    ".",  // 2E .
    "/",  // 2F /
    "0",  // 30 0
    "1",  // 31 1
    "2",  // 32 2
    "3",  // 33 3
    "4",  // 34 4
    "5",  // 35 5
    "6",  // 36 6
    "7",  // 37 7
    "8",  // 38 8
    "9",  // 39 9
    ":",  // 3A :
    ";",  // 3B ;
    "<",  // 3C <
    "=",  // 3D =
    ">",  // 3E >
    "?",  // 3F ?
    "@",  // 40 @
    "A",  // 41 A
    "B",  // 42 B
    "C",  // 43 C
    "D",  // 44 D
    "E",  // 45 E
    "F",  // 46 F
    "G",  // 47 G
    "H",  // 48 H
    "I",  // 49 I
    "J",  // 4A J
    "K",  // 4B K
    "L",  // 4C L
    "M",  // 4D M
    "N",  // 4E N
    "O",  // 4F O
    "P",  // 50 P
    "Q",  // 51 Q
    "R",  // 52 R
    "S",  // 53 S
    "T",  // 54 T
    "U",  // 55 U
    "V",  // 56 V
    "W",  // 57 W
    "X",  // 58 X
    "Y",  // 59 Y
    "Z",  // 5A Z
    "[",  // 5B [
    "\\",  // 5C
    "]",  // 5D ]
    "^",  // 5E ^
    "_",  // 5F _
    "`",  // 60 `
    "a",  // 61 a
    "b",  // 62 b
    "c",  // 63 c
    "d",  // 64 d
    "e",  // 65 e
    "f",  // 66 f
    "g",  // 67 g
    "h",  // 68 h
    "i",  // 69 i
    "j",  // 6A j
    "k",  // 6B k
    "l",  // 6C l
    "m",  // 6D m
    "n",  // 6E n
    "o",  // 6F o
    "p",  // 70 p
    "q",  // 71 q
    "r",  // 72 r
    "s",  // 73 s
    "t",  // 74 t
    "u",  // 75 u
    "v",  // 76 v
    "w",  // 77 w
    "x",  // 78 x
    "y",  // 79 y
    "z",  // 7A z
    "{",  // 7B {
    "|",  // 7C |
    "}",  // 7D }
    "~",  // 7E ~
    "\xe2\x8c\x82",  // 7F ⌂
    "\xc3\x87",  // 80 Ç
    "\xc3\xbc",  // 81 ü
    "\xc3\xa9",  // 82 é
    "\xc3\xa2",  // 83 â
    "\xc3\xa4",  // 84 ä
    "\xc3\xa0",  // 85 à
    "\xc3\xa5",  // 86 å
    "\xc3\xa7",  // 87 ç
    "\xc3\xaa",  // 88 ê
    "\xc3\xab",  // 89 ë
    "\xc3\xa8",  // 8A è
    "\xc3\xaf",  // 8B ï
    "\xc3\xae",  // 8C î
    "\xc3\xac",  // 8D ì
    "\xc3\x84",  // 8E Ä
    "\xc3\x85",  // 8F Å
    "\xc3\x89",  // 90 É
    "\xc3\xa6",  // 91 æ
    "\xc3\x86",  // 92 Æ
    "\xc3\xb4",  // 93 ô
    "\xc3\xb6",  // 94 ö
    "\xc3\xb2",  // 95 ò
    "\xc3\xbb",  // 96 û
    "\xc3\xb9",  // 97 ù
    "\xc3\xbf",  // 98 ÿ
    "\xc3\x96",  // 99 Ö
    "\xc3\x9c",  // 9A Ü
    "\xc2\xa2",  // 9B ¢
    "\xc2\xa3",  // 9C £
    "\xc2\xa5",  // 9D ¥
    "\xe2\x82\xa7",  // 9E ₧
    "\xc6\x92",  // 9F ƒ
    "\xc3\xa1",  // A0 á
    "\xc3\xad",  // A1 í
    "\xc3\xb3",  // A2 ó
    "\xc3\xba",  // A3 ú
    "\xc3\xb1",  // A4 ñ
    "\xc3\x91",  // A5 Ñ
    "\xc2\xaa",  // A6 ª
    "\xc2\xba",  // A7 º
    "\xc2\xbf",  // A8 ¿
    "\xe2\x8c\x90",  // A9 ⌐
    "\xc2\xac",  // AA ¬
    "\xc2\xbd",  // AB ½
    "\xc2\xbc",  // AC ¼
    "\xc2\xa1",  // AD ¡
    "\xc2\xab",  // AE «
    "\xc2\xbb",  // AF »
    "\xe2\x96\x91",  // B0 ░
    "\xe2\x96\x92",  // B1 ▒
    "\xe2\x96\x93",  // B2 ▓
    "\xe2\x94\x82",  // B3 │
    "\xe2\x94\xa4",  // B4 ┤
    "\xe2\x95\xa1",  // B5 ╡
    "\xe2\x95\xa2",  // B6 ╢
    "\xe2\x95\x96",  // B7 ╖
    "\xe2\x95\x95",  // B8 ╕
    "\xe2\x95\xa3",  // B9 ╣
    "\xe2\x95\x91",  // BA ║
    "\xe2\x95\x97",  // BB ╗
    "\xe2\x95\x9d",  // BC ╝
    "\xe2\x95\x9c",  // BD ╜
    "\xe2\x95\x9b",  // BE ╛
    "\xe2\x94\x90",  // BF ┐
    "\xe2\x94\x94",  // C0 └
    "\xe2\x94\xb4",  // C1 ┴
    "\xe2\x94\xac",  // C2 ┬
    "\xe2\x94\x9c",  // C3 ├
    "\xe2\x94\x80",  // C4 ─
    "\xe2\x94\xbc",  // C5 ┼
    "\xe2\x95\x9e",  // C6 ╞
    "\xe2\x95\x9f",  // C7 ╟
    "\xe2\x95\x9a",  // C8 ╚
    "\xe2\x95\x94",  // C9 ╔
    "\xe2\x95\xa9",  // CA ╩
    "\xe2\x95\xa6",  // CB ╦
    "\xe2\x95\xa0",  // CC ╠
    "\xe2\x95\x90",  // CD ═
    "\xe2\x95\xac",  // CE ╬
    "\xe2\x95\xa7",  // CF ╧
    "\xe2\x95\xa8",  // D0 ╨
    "\xe2\x95\xa4",  // D1 ╤
    "\xe2\x95\xa5",  // D2 ╥
    "\xe2\x95\x99",  // D3 ╙
    "\xe2\x95\x98",  // D4 ╘
    "\xe2\x95\x92",  // D5 ╒
    "\xe2\x95\x93",  // D6 ╓
    "\xe2\x95\xab",  // D7 ╫
    "\xe2\x95\xaa",  // D8 ╪
    "\xe2\x94\x98",  // D9 ┘
    "\xe2\x94\x8c",  // DA ┌
    "\xe2\x96\x88",  // DB █
    "\xe2\x96\x84",  // DC ▄
    "\xe2\x96\x8c",  // DD ▌
    "\xe2\x96\x90",  // DE ▐
    "\xe2\x96\x80",  // DF ▀
    "\xce\xb1",  // E0 α
    "\xc3\x9f",  // E1 ß
    "\xce\x93",  // E2 Γ
    "\xcf\x80",  // E3 π
    "\xce\xa3",  // E4 Σ
    "\xcf\x83",  // E5 σ
    "\xc2\xb5",  // E6 µ
    "\xcf\x84",  // E7 τ
    "\xce\xa6",  // E8 Φ
    "\xce\x98",  // E9 Θ
    "\xce\xa9",  // EA Ω
    "\xce\xb4",  // EB δ
    "\xe2\x88\x9e",  // EC ∞
    "\xcf\x86",  // ED φ
    "\xce\xb5",  // EE ε
    "\xe2\x88\xa9",  // EF ∩
    "\xe2\x89\xa1",  // F0 ≡
    "\xc2\xb1",  // F1 ±
    "\xe2\x89\xa5",  // F2 ≥
    "\xe2\x89\xa4",  // F3 ≤
    "\xe2\x8c\xa0",  // F4 ⌠
    "\xe2\x8c\xa1",  // F5 ⌡
    "\xc3\xb7",  // F6 ÷
    "\xe2\x89\x88",  // F7 ≈
    "\xc2\xb0",  // F8 °
    "\xe2\x88\x99",  // F9 ∙
    "\xc2\xb7",  // FA ·
    "\xe2\x88\x9a",  // FB √
    "\xe2\x81\xbf",  // FC ⁿ
    "\xc2\xb2",  // FD ²
    "\xe2\x96\xa0",  // FE ■
    " ",  // FF
};

constexpr std::array<char32_t, 256> kCodePoints = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

constexpr std::string_view kAsciiStandIns =
    " oo****o#o#**!!*><|!PS-|^v><L-^v"  // 00
    " !\"#$%&'()*+,-./0123456789:;<=>?"  // 20
    "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_"  // 40
    "`abcdefghijklmnopqrstuvwxyz{|}~^"  // 60
    "CueaaaaceeeiiiAAEaAooouuyOUcLYPf"  // 80
    "aiounNao?--%%!<>###|++++++|+++++"  // A0
    "++++-++++++++-+++++++++++++#####"  // C0
    "aBGpSsutFOOd8fen=+><()/~o..vn2# ";  // E0

static_assert(kAsciiStandIns.size() == 256);

// Characters that look the same as a glyph and are typed in its place.
struct Alias {
  char32_t codePoint;
  std::uint8_t code;
};
constexpr std::array<Alias, 4> kAliases = {{
    {0x03B2, 0xE1},  // Greek beta for the sharp s
    {0x03BC, 0xE6},  // Greek mu for the micro sign
    {0x2126, 0xEA},  // the ohm sign for omega
    {0x2211, 0xE4},  // the n-ary sum for sigma
}};

}  // namespace

std::string_view glyphUtf8(std::uint8_t code) { return kGlyphs[code]; }

char32_t glyphCodePoint(std::uint8_t code) { return kCodePoints[code]; }

char asciiStandIn(std::uint8_t code) { return kAsciiStandIns[code]; }

std::optional<std::uint8_t> cp437FromCodePoint(char32_t codePoint) {
  if (codePoint < 0x80) return static_cast<std::uint8_t>(codePoint);
  for (int code = 1; code < 256; ++code)
    if (code != 0x20 && kCodePoints[static_cast<std::size_t>(code)] == codePoint)
      return static_cast<std::uint8_t>(code);
  for (const Alias& alias : kAliases)
    if (alias.codePoint == codePoint) return alias.code;
  return std::nullopt;
}

void appendUtf8(std::string& out, char32_t codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codePoint >> 18));
    out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

std::string cp437ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char byte : text) {
    const auto code = static_cast<std::uint8_t>(byte);
    if (code < 32)
      out += byte;
    else
      appendUtf8(out, kCodePoints[code]);
  }
  return out;
}

std::optional<std::string> utf8ToCp437(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    int length = 0;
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
    if (i + static_cast<std::size_t>(length) > text.size()) return std::nullopt;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<std::uint8_t>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // Overlong forms and surrogates are not UTF-8.
    constexpr std::array<char32_t, 5> kLeast = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < kLeast[static_cast<std::size_t>(length)] || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF))
      return std::nullopt;
    const std::optional<std::uint8_t> code = cp437FromCodePoint(codePoint);
    if (!code) return std::nullopt;
    out += static_cast<char>(*code);
    i += static_cast<std::size_t>(length);
  }
  return out;
}

}  // namespace corvandel::tui
