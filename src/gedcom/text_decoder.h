// A value's bytes in the file's character set made UTF-8 in Unicode's
// composed form (NFC), whatever the set and whatever form the file used (a
// Mac's exports are often decomposed). Plain ASCII, and UTF-8 that is already
// NFC, pass through without a copy.
#pragma once

#include <unicode/uversion.h>

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "gedcom/charset.h"
#include "gedcom/single_byte_table.h"
#include "i18n/message.h"

U_NAMESPACE_BEGIN
class Normalizer2;
U_NAMESPACE_END

namespace corvandel::gedcom {

class TextDecoder {
 public:
  /// The decoder of a set. UTF-16 is taken as already made UTF-8 by the
  /// reader. An error text when iconv lacks a one-byte set or ICU its NFC data.
  [[nodiscard]] static std::variant<TextDecoder, i18n::Message> forCharset(Charset charset);

  /// The text of raw as NFC UTF-8: raw itself when it is ASCII or NFC UTF-8,
  /// else a view of the decoder's own buffer, valid until the next call.
  /// Bytes not valid in the set become U+FFFD and set badBytes. When cutShort
  /// is true raw was cut from a longer text, and a UTF-8 character cut at its
  /// end is dropped rather than counted as bad bytes.
  [[nodiscard]] std::string_view decode(std::string_view raw, bool cutShort, bool& badBytes);


 private:
  TextDecoder(Charset charset, std::optional<SingleByteTable> table, const icu::Normalizer2* nfc)
      : charset_(charset), table_(std::move(table)), nfc_(nfc) {}
  std::string_view normalized(std::string_view utf8);

  Charset charset_;
  std::optional<SingleByteTable> table_;
  const icu::Normalizer2* nfc_;  // ICU's own instance, which lives as long as the process
  std::string decoded_;
  std::string composed_;
};

}  // namespace corvandel::gedcom
