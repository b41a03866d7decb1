#include "gedcom/utf16_decoder.h"

#include <cassert>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "text/utf8.h"

namespace corvandel::gedcom {
namespace {

std::size_t put(char* out, char32_t codePoint) {
  const text::Utf8Text text = text::encodeUtf8(codePoint);
  for (std::size_t k = 0; k < text.size; ++k) out[k] = text.bytes[k];
  return text.size;
}

}  // namespace

std::size_t Utf16Decoder::decode(std::string_view in, std::span<char> out) {
  assert(out.size() >= maxOutput(in.size()) && "room for the decoded bytes");
  char* const start = out.data();
  char* next = start;
  std::size_t i = 0;
  const auto unit = [this](unsigned first, unsigned second) -> char32_t {
    return bigEndian_ ? (first << 8 | second) : (second << 8 | first);
  };
  while (i < in.size()) {
#if defined(__SSE2__)
    // Eight ASCII units at a time, the most of a GEDCOM file.
    while (oddByte_ < 0 && highSurrogate_ == 0 && in.size() - i >= 16) {
      __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in.data() + i));
      if (bigEndian_) units = _mm_or_si128(_mm_slli_epi16(units, 8), _mm_srli_epi16(units, 8));
      const __m128i wide = _mm_and_si128(units, _mm_set1_epi16(static_cast<short>(0xFF80)));
      if (_mm_movemask_epi8(_mm_cmpeq_epi16(wide, _mm_setzero_si128())) != 0xFFFF) break;
      _mm_storel_epi64(reinterpret_cast<__m128i*>(next), _mm_packus_epi16(units, units));
      next += 8;
      i += 16;
    }
    if (i == in.size()) break;
#endif
    unsigned first = 0;
    if (oddByte_ >= 0) {
      first = static_cast<unsigned>(oddByte_);
      oddByte_ = -1;
    } else {
      first = static_cast<unsigned char>(in[i++]);
      if (i == in.size()) {
        oddByte_ = static_cast<int>(first);
        break;
      }
    }
    const char32_t code = unit(first, static_cast<unsigned char>(in[i++]));
    if (highSurrogate_ != 0) {
      const char32_t high = highSurrogate_;
      highSurrogate_ = 0;
      if (code >= 0xDC00 && code <= 0xDFFF) {
        next += put(next, 0x10000 + ((high - 0xD800) << 10) + (code - 0xDC00));
        continue;
      }
      *next++ = kInvalid;
    }
    if (code >= 0xD800 && code <= 0xDBFF) {
      highSurrogate_ = code;
    } else if (code >= 0xDC00 && code <= 0xDFFF) {
      *next++ = kInvalid;
    } else if (code < 0x80) {
      *next++ = static_cast<char>(code);
    } else {
      next += put(next, code);
    }
  }
  return static_cast<std::size_t>(next - start);
}

std::size_t Utf16Decoder::finish(std::span<char> out) {
  assert(out.size() >= 8 && "room for the leftovers");
  std::size_t written = 0;
  if (highSurrogate_ != 0) out[written++] = kInvalid;
  if (oddByte_ >= 0) out[written++] = kInvalid;
  highSurrogate_ = 0;
  oddByte_ = -1;
  return written;
}

}  // namespace corvandel::gedcom
