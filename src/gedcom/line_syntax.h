// The shape of one GEDCOM line, `LEVEL [@XREF@] TAG [VALUE]`, read from bytes
// of any ASCII-compatible set (UTF-8, the one-byte sets, ANSEL, or UTF-16
// after it was made UTF-8): the level, cross reference and tag are ASCII, and
// only the value holds other characters.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "i18n/message.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace corvandel::gedcom {

/// The longest head (level, cross reference and tag) a line may have before its
/// value; a line whose head runs longer does not parse.
inline constexpr std::size_t kMaxHeadBytes = 1024;

/// The head of one line: views into the text given to parseLineHead.
struct LineHead {
  int level = -1;          // -1 when the line has no readable level
  std::string_view xref;   // without its @ signs; empty when the line has none
  std::string_view tag;
  std::size_t valueStart = 0;  // where the value begins: after the one blank past the tag
  bool hasValue = false;       // false when the line ends with its tag
  const char* problem = nullptr;  // why the line does not parse (a phrase); nullptr when it does
};

namespace syntax {
// What each byte is to a line's head, looked up once per byte.
inline constexpr unsigned char kBlank = 1;
inline constexpr unsigned char kName = 8;  // printable ASCII but '@'
constexpr std::array<unsigned char, 256> makeClasses() {
  std::array<unsigned char, 256> classes{};
  classes[' '] = classes['\t'] = kBlank;
  for (int c = '!'; c < 0x7F; ++c) classes[static_cast<std::size_t>(c)] = kName;
  classes['@'] = 0;
  return classes;
}
inline constexpr std::array<unsigned char, 256> kClasses = makeClasses();
[[nodiscard]] constexpr bool is(char c, unsigned char kind) {
  return (kClasses[static_cast<unsigned char>(c)] & kind) != 0;
}
}  // namespace syntax

/// Whether c is a blank or a tab.
[[nodiscard]] constexpr bool isBlank(char c) { return syntax::is(c, syntax::kBlank); }
/// Whether c ends a line.
[[nodiscard]] constexpr bool isLineEnd(char c) { return c == '\n' || c == '\r'; }
/// Whether c is a digit.
[[nodiscard]] constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }
/// Whether c may stand in a tag or a cross reference: printable ASCII but '@'.
[[nodiscard]] constexpr bool isNameByte(char c) { return syntax::is(c, syntax::kName); }

/// Whether tag is literal, its length known when compiled (so no call to compare).
template <std::size_t N>
[[nodiscard]] inline bool tagIs(std::string_view tag, const char (&literal)[N]) {
  return tag.size() == N - 1 && std::memcmp(tag.data(), literal, N - 1) == 0;
}

/// Parses the head of a line whose leading blanks and tabs are already
/// skipped. text holds the line without its end; when complete is false it is
/// only the line's first bytes, and a head that runs to its end does not
/// parse. Blanks and tabs between the parts may be more than one; the value
/// starts after exactly one. A level of more than two digits, a tag or cross
/// reference holding a byte outside printable ASCII, or no tag, is a problem.
/// (Inline: the reader calls it for every line.)
[[nodiscard]] inline LineHead parseLineHead(std::string_view text, bool complete = true) {
  // A problem is a phrase for the line's warning (a literal, so its view ends in a NUL).
  const auto failed = [](LineHead head, std::string_view problem) {
    head.problem = problem.data();
    return head;
  };
  LineHead head;
  const std::size_t size = text.size();
  std::size_t i = 0;
  if (i == size || !isDigit(text[i])) {
    // TRANSLATORS: why a GEDCOM line, LEVEL [@XREF@] TAG [VALUE], does not parse.
    return failed(head, i18n::phrase("no level at the start of the line"));
  }
  int level = 0;
  while (i < size && isDigit(text[i])) {
    level = level * 10 + (text[i] - '0');
    if (++i > 2) return failed(head, i18n::phrase("level of more than two digits"));
  }
  head.level = level;
  if (i < size && !isBlank(text[i])) return failed(head, i18n::phrase("no blank after the level"));
  while (i < size && isBlank(text[i])) ++i;

  if (i < size && text[i] == '@') {
    const std::size_t start = ++i;
    while (i < size && isNameByte(text[i])) ++i;
    if (i == size || text[i] != '@' || i == start)
      return failed(head, i == size && !complete
                              ? i18n::phrase("line too long before its value")
                              : i18n::phrase("cross reference not of the form @XREF@"));
    head.xref = text.substr(start, i - start);
    ++i;
    if (i < size && !isBlank(text[i]))
      return failed(head, i18n::phrase("no blank after the cross reference"));
    while (i < size && isBlank(text[i])) ++i;
  }

  const std::size_t tagStart = i;
  while (i < size && isNameByte(text[i])) ++i;
  if (i < size && !isBlank(text[i]))
    return failed(head, text[i] == '@'
                            ? i18n::phrase("'@' in the tag")
                            : i18n::phrase("tag with a byte that is not printable ASCII"));
  if (i == size && !complete) return failed(head, i18n::phrase("line too long before its value"));
  if (i == tagStart) return failed(head, i18n::phrase("no tag"));
  head.tag = text.substr(tagStart, i - tagStart);
  head.hasValue = i < size;
  head.valueStart = head.hasValue ? i + 1 : size;
  return head;
}

/// Whether bytes are all ASCII and hold no "@@" (a value that stands as it is
/// written), looked at eight at a time.
[[nodiscard]] [[gnu::always_inline]] inline bool isPlainText(std::string_view bytes) {
  const char* const data = bytes.data();
  const std::size_t size = bytes.size();
  if (size < 8) {
    char before = 0;
    for (char c : bytes) {
      if (static_cast<unsigned char>(c) >= 0x80 || (c == '@' && before == '@')) return false;
      before = c;
    }
    return true;
  }
  constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
  constexpr std::uint64_t kLow = 0x7F7F7F7F7F7F7F7FULL;
  constexpr std::uint64_t kAts = 0x4040404040404040ULL;
  // The high bit of each byte of word that is '@' (exact, with no carries between bytes).
  const auto atBytes = [](std::uint64_t word) {
    const std::uint64_t x = word ^ kAts;
    return ~(((x & kLow) + kLow) | x | kLow);
  };
  const auto pairIn = [](std::uint64_t ats) {
    // Two '@' side by side, in memory order whatever the byte order.
    return std::endian::native == std::endian::little ? (ats & (ats << 8)) != 0 : (ats & (ats >> 8)) != 0;
  };
  const std::uint64_t firstByte = std::endian::native == std::endian::little ? 0x80ULL : 0x80ULL << 56;
  const std::uint64_t lastByte = std::endian::native == std::endian::little ? 0x80ULL << 56 : 0x80ULL;
  std::uint64_t highs = 0;
  bool atBefore = false;  // the byte before the word was '@'
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, data + i, 8);
    highs |= word;
    const std::uint64_t ats = atBytes(word);
    if (ats != 0 && (pairIn(ats) || (atBefore && (ats & firstByte) != 0))) return false;
    atBefore = (ats & lastByte) != 0;
  }
  if (i < size) {
    // The last eight bytes, which overlap the word before them.
    std::uint64_t word;
    std::memcpy(&word, data + size - 8, 8);
    highs |= word;
    if (pairIn(atBytes(word))) return false;
  }
  return (highs & kHigh) == 0;
}


/// The first carriage return or line feed in [from, end), or end.
[[nodiscard]] inline const char* findLineEnd(const char* from, const char* end) {
#if defined(__SSE2__)
  // Sixteen bytes at a time: a GEDCOM line is short, so most take one step.
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  while (end - from >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)));
    if (mask != 0) return from + __builtin_ctz(static_cast<unsigned>(mask));
    from += 16;
  }
#endif
  while (from < end && !isLineEnd(*from)) ++from;
  return from;
}

/// Calls visit(number, text) for each line of a whole buffer that is not
/// blank, text without its end and leading blanks, number counted from 1 as
/// the line reader counts (CR LF, LF CR, CR and LF each end one line). When
/// complete is false the buffer is only the start of a file and its last
/// unended line is left out. visit returns false to stop.
template <class Visit>
void forEachLine(std::string_view buffer, bool complete, Visit&& visit) {
  std::size_t number = 1;
  std::size_t i = 0;
  while (i < buffer.size()) {
    while (i < buffer.size() && isBlank(buffer[i])) ++i;
    const char* start = buffer.data() + i;
    const char* end = findLineEnd(start, buffer.data() + buffer.size());
    const auto length = static_cast<std::size_t>(end - start);
    if (end == buffer.data() + buffer.size() && !complete) return;
    if (length > 0 && !visit(number, std::string_view(start, length))) return;
    i += length;
    if (i < buffer.size()) {
      const char first = buffer[i++];
      if (i < buffer.size() && isLineEnd(buffer[i]) && buffer[i] != first) ++i;
      ++number;
    }
  }
}

}  // namespace corvandel::gedcom
