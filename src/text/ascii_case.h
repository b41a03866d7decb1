// Letter case of names and answers: only a to z and A to Z have a case, so
// the code page's accented letters, and every other byte, stay as they are.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace corvandel::text {

/// The character with a to z raised to A to Z; any other as it is.
[[nodiscard]] constexpr char upperCaseAscii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

/// The byte with a to z raised to A to Z; any other as it is.
[[nodiscard]] constexpr std::uint8_t upperCaseAscii(std::uint8_t byte) {
  return static_cast<std::uint8_t>(upperCaseAscii(static_cast<char>(byte)));
}

/// The text with a to z raised to A to Z.
[[nodiscard]] std::string upperCaseAscii(std::string_view text);

}  // namespace corvandel::text
