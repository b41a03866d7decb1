// A one-byte character set (CP1252, CP437, ISO 8859-1, Mac OS Roman) as a
// table of 256 UTF-8 texts, made once from the system's iconv, so that a value
// decodes by lookup rather than by a call into iconv for each few bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "i18n/message.h"

namespace corvandel::gedcom {

class SingleByteTable {
 public:
  /// The table of the set iconv knows by iconvName ("CP1252", "MACINTOSH").
  /// A byte iconv takes as no character stays without one. An error text when
  /// iconv does not have the set.
  [[nodiscard]] static std::variant<SingleByteTable, i18n::Message> fromIconv(
      const char* iconvName);

  /// Appends the UTF-8 of bytes to out; a byte with no character in the set
  /// becomes U+FFFD, and the result is then false.
  [[nodiscard]] bool decode(std::string_view bytes, std::string& out) const;

 private:
  struct Entry {
    char bytes[4] = {};
    std::uint8_t size = 0;
  };
  SingleByteTable() = default;
  std::array<Entry, 256> entries_{};
};

}  // namespace corvandel::gedcom
