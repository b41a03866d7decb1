// The upper half of code page 437 in Unicode; the lower half is ASCII.
#include "paf/cp437_text.h"

#include <array>

namespace corvandel::paf {
namespace {

// The position is the code: entry k stands for byte 0x80 + k, so "é" at index 2 is byte 0x82. Both
// conversions depend on this order.
constexpr std::array<const char8_t*, 128> kUpperHalf{
    u8"Ç", u8"ü", u8"é", u8"â", u8"ä", u8"à", u8"å", u8"ç",
    u8"ê", u8"ë", u8"è", u8"ï", u8"î", u8"ì", u8"Ä", u8"Å",
    u8"É", u8"æ", u8"Æ", u8"ô", u8"ö", u8"ò", u8"û", u8"ù",
    u8"ÿ", u8"Ö", u8"Ü", u8"¢", u8"£", u8"¥", u8"₧", u8"ƒ",
    u8"á", u8"í", u8"ó", u8"ú", u8"ñ", u8"Ñ", u8"ª", u8"º",
    u8"¿", u8"⌐", u8"¬", u8"½", u8"¼", u8"¡", u8"«", u8"»",
    u8"░", u8"▒", u8"▓", u8"│", u8"┤", u8"╡", u8"╢", u8"╖",
    u8"╕", u8"╣", u8"║", u8"╗", u8"╝", u8"╜", u8"╛", u8"┐",
    u8"└", u8"┴", u8"┬", u8"├", u8"─", u8"┼", u8"╞", u8"╟",
    u8"╚", u8"╔", u8"╩", u8"╦", u8"╠", u8"═", u8"╬", u8"╧",
    u8"╨", u8"╤", u8"╥", u8"╙", u8"╘", u8"╒", u8"╓", u8"╫",
    u8"╪", u8"┘", u8"┌", u8"█", u8"▄", u8"▌", u8"▐", u8"▀",
    u8"α", u8"ß", u8"Γ", u8"π", u8"Σ", u8"σ", u8"µ", u8"τ",
    u8"Φ", u8"Θ", u8"Ω", u8"δ", u8"∞", u8"φ", u8"ε", u8"∩",
    u8"≡", u8"±", u8"≥", u8"≤", u8"⌠", u8"⌡", u8"÷", u8"≈",
    u8"°", u8"∙", u8"·", u8"√", u8"ⁿ", u8"²", u8"■", u8" ",
};

// The index must be below 128 and is not checked here. The view points into a string literal, so
// it stays valid after the return.
std::string_view glyph(std::size_t index) {
  const char8_t* text = kUpperHalf[index];
  std::size_t length = 0;
  while (text[length] != 0) ++length;
  return {reinterpret_cast<const char*>(text), length};
}

// The length of the UTF-8 sequence that starts with lead, or 0 for a bad lead.
std::size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 could only start overlong forms, and 0x80 to 0xBF are continuation bytes, so
  // none of them counts as a lead.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

// Converts all of the text or nothing: the first character that fails ends the call, and bad is
// written only then.
std::optional<std::string> utf8ToCp437(std::string_view text, std::string& bad) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = sequenceLength(static_cast<unsigned char>(text[i]));
    if (length == 1) {
      out += text[i++];
      continue;
    }
    // The length is checked against the end of the text first, so the loop below never reads past
    // a sequence that is cut short.
    bool valid = length != 0 && i + length <= text.size();
    for (std::size_t k = 1; valid && k < length; ++k)
      valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    if (!valid) {
      bad = "a byte that is not UTF-8";
      return std::nullopt;
    }
    const std::string_view character = text.substr(i, length);
    // The table size, 128, serves as the mark for "not found" and also keeps the search going
    // until a match.
    std::size_t found = kUpperHalf.size();
    for (std::size_t k = 0; k < kUpperHalf.size() && found == kUpperHalf.size(); ++k)
      if (glyph(k) == character) found = k;
    if (found == kUpperHalf.size()) {
      bad = std::string(character);
      return std::nullopt;
    }
    // For "é" the lead 0xC3 gives length 2, the search finds index 2, and the single byte 0x82 is
    // added.
    out += static_cast<char>(0x80 + found);
    i += length;
  }
  return out;
}

// Needs no error result, because each of the 256 byte values has either its ASCII meaning or a
// table entry.
std::string cp437ToUtf8(std::string_view text) {
  std::string out;
  for (char c : text) {
    // Where char is signed, byte 0x82 would be negative and pass the test for ASCII without this
    // conversion.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80)
      out += c;
    else
      out += glyph(byte - 0x80u);
  }
  return out;
}

}  // namespace corvandel::paf
