#include "gedcom/text_decoder.h"

#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>
#include <unicode/stringpiece.h>

#include <cstdint>
#include <cstring>

#include "gedcom/ansel.h"
#include "text/utf8.h"

namespace corvandel::gedcom {
namespace {

bool isAscii(std::string_view bytes) {
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data() + i, 8);
    if ((word & 0x8080808080808080ULL) != 0) return false;
  }
  for (; i < bytes.size(); ++i)
    if (static_cast<unsigned char>(bytes[i]) >= 0x80) return false;
  return true;
}

// Every character below U+0300 is NFC on its own and composes with nothing
// before it, so a text of only those is NFC; in UTF-8 their lead bytes are
// all below 0xCC. Latin names mostly are, and need no look by ICU.
bool belowCombiningMarks(std::string_view utf8) {
  for (char c : utf8)
    if (static_cast<unsigned char>(c) >= 0xCC) return false;
  return true;
}

// How many first bytes of text are well-formed UTF-8: one and two bytes at a
// time for the Latin letters of names, the rest by the full check.
std::size_t validUtf8Prefix(std::string_view text) {
  std::size_t i = 0;
  const std::size_t size = text.size();
  while (i < size) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      ++i;
    } else if (lead >= 0xC2 && lead <= 0xDF && i + 1 < size &&
               (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
      i += 2;
    } else if (!text::nextCodePoint(text, i)) {
      break;
    }
  }
  return i;
}

// Drops a UTF-8 character cut by the end of the text.
std::string_view withoutCutCharacter(std::string_view utf8) {
  for (std::size_t back = 1; back <= 3 && back <= utf8.size(); ++back) {
    const auto byte = static_cast<unsigned char>(utf8[utf8.size() - back]);
    if (byte < 0x80) break;
    if (byte >= 0xC0) {
      std::size_t i = utf8.size() - back;
      if (!text::nextCodePoint(utf8, i)) utf8.remove_suffix(back);
      break;
    }
  }
  return utf8;
}

const char* iconvNameOf(Charset charset) {
  switch (charset) {
    case Charset::Ascii:
    case Charset::Cp1252: return "CP1252";
    case Charset::Cp437: return "CP437";
    case Charset::Latin1: return "ISO-8859-1";
    case Charset::MacRoman: return "MACINTOSH";
    default: return nullptr;
  }
}

}  // namespace

std::variant<TextDecoder, i18n::Message> TextDecoder::forCharset(Charset charset) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status) || nfc == nullptr)
    return i18n::Message(i18n::phrase("ICU has no NFC data: {reason}"),
                         {{"reason", std::string_view(u_errorName(status))}});
  std::optional<SingleByteTable> table;
  if (const char* name = iconvNameOf(charset)) {
    auto made = SingleByteTable::fromIconv(name);
    if (auto* error = std::get_if<i18n::Message>(&made)) return std::move(*error);
    table = std::move(std::get<SingleByteTable>(made));
  }
  return TextDecoder(charset, std::move(table), nfc);
}

std::string_view TextDecoder::decode(std::string_view raw, bool cutShort, bool& badBytes) {
  if (isAscii(raw)) return raw;
  decoded_.clear();
  switch (charset_) {
    case Charset::Utf8:
    case Charset::Utf16Le:
    case Charset::Utf16Be: {
      if (cutShort) raw = withoutCutCharacter(raw);
      // One pass for the usual text: ASCII and two-byte characters below U+0300,
      // well formed, and NFC as they stand.
      std::size_t latin = 0;
      while (latin < raw.size()) {
        const auto lead = static_cast<unsigned char>(raw[latin]);
        if (lead < 0x80) {
          ++latin;
        } else if (lead >= 0xC2 && lead < 0xCC && latin + 1 < raw.size() &&
                   (static_cast<unsigned char>(raw[latin + 1]) & 0xC0) == 0x80) {
          latin += 2;
        } else {
          break;
        }
      }
      if (latin == raw.size()) return raw;
      std::size_t i = latin + validUtf8Prefix(raw.substr(latin));
      if (i == raw.size()) return normalized(raw);
      // Each byte that starts no character is one U+FFFD.
      decoded_.assign(raw.substr(0, i));
      while (i < raw.size()) {
        const std::size_t start = i;
        if (text::nextCodePoint(raw, i)) {
          decoded_.append(raw.substr(start, i - start));
        } else {
          decoded_ += "\xEF\xBF\xBD";
          ++i;
        }
      }
      badBytes = true;
      break;
    }
    case Charset::Ansel:
      if (!decodeAnsel(raw, decoded_, nfc_)) badBytes = true;
      break;
    default:
      if (!table_->decode(raw, decoded_)) badBytes = true;
      break;
  }
  return normalized(decoded_);
}

std::string_view TextDecoder::normalized(std::string_view utf8) {
  if (belowCombiningMarks(utf8)) return utf8;
  UErrorCode status = U_ZERO_ERROR;
  const icu::StringPiece piece(utf8.data(), static_cast<std::int32_t>(utf8.size()));
  if (nfc_->isNormalizedUTF8(piece, status) && U_SUCCESS(status)) return utf8;
  composed_.clear();
  status = U_ZERO_ERROR;
  icu::StringByteSink<std::string> sink(&composed_, static_cast<std::int32_t>(utf8.size()));
  nfc_->normalizeUTF8(0, piece, sink, nullptr, status);
  if (U_FAILURE(status)) return utf8;
  return composed_;
}

}  // namespace corvandel::gedcom
