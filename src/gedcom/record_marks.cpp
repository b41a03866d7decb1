#include "gedcom/record_marks.h"

namespace corvandel::gedcom {

namespace {

char lowered(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool isHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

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
  char kept[36];
  std::size_t count = 0;
  for (char c : value) {
    if (c == '{' || c == '}' || c == '-') continue;
    if (!isHexDigit(c) || count == sizeof kept) return false;
    kept[count++] = lowered(c);
  }
  if (count < 32) return false;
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
