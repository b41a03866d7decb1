#include "pafcal/name_text.h"

#include <cstdint>

#include "text/cp437.h"
#include "text/utf8.h"

namespace corvandel::pafcal {

namespace {

template <class Map>
std::string toUtf8(std::string_view cp437, Map&& map) {
  std::string out;
  out.reserve(cp437.size());
  for (char byte : cp437) {
    const auto code = static_cast<std::uint8_t>(byte);
    text::appendUtf8(out, code < 32 ? U' ' : map(text::glyphCodePoint(code)));
  }
  return out;
}

}  // namespace

char32_t simpleUpperCase(char32_t c) {
  // The lower-case letters of CP437 and their capitals: a to z, Latin-1's
  // small letters (not the division sign among them), y with diaeresis, f with
  // hook, the micro sign (whose capital is Greek mu) and the Greek small
  // letters (the final sigma has no place of its own among the capitals). The
  // sharp s has no single capital and is not among them.
  if (c >= U'a' && c <= U'z') return c - 0x20;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  if (c == 0xFF) return 0x178;
  if (c == 0x192) return 0x191;
  if (c == 0xB5) return 0x39C;
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20;
  return c;
}

std::string calendarText(std::string_view cp437) {
  return toUtf8(cp437, [](char32_t c) { return c; });
}

std::string calendarCapitals(std::string_view cp437) {
  return toUtf8(cp437, simpleUpperCase);
}

const paf::NameRules kCalendarNames{&calendarCapitals, &calendarText};

}  // namespace corvandel::pafcal
