#include "gedcom/record_marks.h"

#include <array>

namespace corvandel::gedcom {

namespace {

constexpr std::size_t kLeastUidDigits = 32;
constexpr std::size_t kMostUidDigits = 36;

constexpr char lowered(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// What each byte is in a UID: its lower-case hex digit, a brace or dash that
// is dropped (0), or a byte no UID holds (kNotInUid).
constexpr char kNotInUid = '\xFF';
constexpr std::array<char, 256> kUidBytes = [] {
  std::array<char, 256> bytes{};
  bytes.fill(kNotInUid);
  for (char c = '0'; c <= '9'; ++c) bytes[static_cast<unsigned char>(c)] = c;
  for (char c = 'a'; c <= 'f'; ++c) bytes[static_cast<unsigned char>(c)] = c;
  for (char c = 'A'; c <= 'F'; ++c) bytes[static_cast<unsigned char>(c)] = lowered(c);
  for (char c : {'{', '}', '-'}) bytes[static_cast<unsigned char>(c)] = 0;
  return bytes;
}();

bool isListSeparator(char c) { return c == ',' || c == ' ' || c == '\t' || c == ';'; }

}  // namespace

std::optional<std::string> usableUid(std::string_view value) {
  std::string digits;
  if (!usableUidInto(value, digits)) return std::nullopt;
  return digits;
}

bool usableUidInto(std::string_view value, std::string& digits) {
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
  // Most UIDs are 32 digits and letters alone: checked and lowered together,
  // with no branch for each byte.
  if (value.size() == kLeastUidDigits) {
    char lowered[kLeastUidDigits];
    bool hex = true;
    for (std::size_t i = 0; i < kLeastUidDigits; ++i) {
      const char digit = kUidBytes[static_cast<unsigned char>(value[i])];
      hex &= digit != kNotInUid && digit != 0;
      lowered[i] = digit;
    }
    if (hex) {
      digits.assign(lowered, kLeastUidDigits);
      return true;
    }
  }
  // Else a UID's digits and letters and its braces and dashes come in no
  // order a branch could guess, so each byte is looked up and written, and
  // counted only when it is a digit.
  char kept[kMostUidDigits + 1];
  std::size_t count = 0;
  for (char c : value) {
    const char digit = kUidBytes[static_cast<unsigned char>(c)];
    if (digit == kNotInUid) return false;
    kept[count] = digit;
    count += digit != 0;
    if (count > kMostUidDigits) return false;
  }
  if (count < kLeastUidDigits) return false;
  digits.assign(kept, count);
  return true;
}

bool marksPrivate(std::string_view value) {
  std::size_t i = 0;
  while (i < value.size()) {
    while (i < value.size() && isListSeparator(value[i])) ++i;
    std::string word;
    while (i < value.size() && !isListSeparator(value[i])) word += lowered(value[i++]);
    if (word == "confidential" || word == "privacy") return true;
  }
  return false;
}

}  // namespace corvandel::gedcom
