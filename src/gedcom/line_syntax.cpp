#include "gedcom/line_syntax.h"

#include <cstring>

#include "i18n/message.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace corvandel::gedcom {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Tags and cross references are printable ASCII; '@' only around a cross reference.
bool isNameByte(char c) { return c > ' ' && c < 0x7F && c != '@'; }

// A problem is a phrase for the warning of the line (a literal, so its view
// ends in a NUL).
LineHead failed(LineHead head, std::string_view problem) {
  head.problem = problem.data();
  return head;
}

}  // namespace

LineHead parseLineHead(std::string_view text, bool complete) {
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

const char* findLineEnd(const char* from, const char* end) {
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

}  // namespace corvandel::gedcom
