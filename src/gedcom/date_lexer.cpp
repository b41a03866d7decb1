#include "gedcom/date_lexer.h"

#include <algorithm>

namespace corvandel::gedcom {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

bool sameWord(std::string_view word, std::string_view upperCase) {
  return word.size() == upperCase.size() &&
         std::equal(word.begin(), word.end(), upperCase.begin(),
                    [](char a, char b) { return text::upperCaseAscii(a) == b; });
}

bool startsWithWord(std::string_view text, std::string_view upperCase) {
  return text.size() >= upperCase.size() && sameWord(text.substr(0, upperCase.size()), upperCase);
}

void DateLexer::advance() {
  const std::size_t size = value_.size();
  while (pos_ < size && isDateBlank(value_[pos_])) ++pos_;
  next_ = DateToken{};
  if (pos_ == size) return;
  const std::size_t start = pos_;
  const char c = value_[pos_];
  if (isDigit(c)) {
    next_.kind = DateTokenKind::Number;
    int number = 0;
    for (; pos_ < size && isDigit(value_[pos_]); ++pos_)
      number = std::min(number * 10 + (value_[pos_] - '0'), kDateNumberCap);
    next_.number = number;
  } else if (isLetter(c) || c == '_') {
    next_.kind = DateTokenKind::Word;
    while (pos_ < size && (isLetter(value_[pos_]) || value_[pos_] == '_' || value_[pos_] == '.'))
      ++pos_;
  } else if (c == '/' || c == '-') {
    next_.kind = c == '/' ? DateTokenKind::Slash : DateTokenKind::Dash;
    ++pos_;
  } else if (c == '(') {
    next_.kind = DateTokenKind::Phrase;
    pos_ = size;
  } else if (const std::size_t close = value_.find('@', pos_ + 1);
             startsWithWord(value_.substr(pos_), "@#D") && close != std::string_view::npos) {
    next_.kind = DateTokenKind::Escape;
    pos_ = close + 1;
  } else {
    next_.kind = DateTokenKind::Other;
    while (pos_ < size && !isDateBlank(value_[pos_])) ++pos_;
  }
  next_.text = value_.substr(start, pos_ - start);
  if (next_.kind == DateTokenKind::Word) next_.key = wordKey(next_.text);
}

DateKeyword keywordOf(const DateToken& token) {
  switch (token.key) {
    case wordKey("ABT"):
    case wordKey("CAL"):
    case wordKey("EST"): return DateKeyword::About;
    case wordKey("BEF"): return DateKeyword::Before;
    case wordKey("AFT"): return DateKeyword::After;
    case wordKey("BET"): return DateKeyword::Between;
    case wordKey("AND"): return DateKeyword::And;
    case wordKey("FROM"): return DateKeyword::From;
    case wordKey("TO"): return DateKeyword::To;
    case wordKey("INT"): return DateKeyword::Interpreted;
    default: return DateKeyword::None;
  }
}

bool isEpochWord(const DateToken& token) {
  const std::uint32_t key = token.key;
  return key == wordKey("BC") || key == wordKey("B.C.") || key == wordKey("BCE") ||
         (token.kind == DateTokenKind::Word && sameWord(token.text, "B.C.E."));
}

bool isCalendarWord(const DateToken& token) {
  if (token.kind != DateTokenKind::Word || (token.key != 0 && token.text.front() != '_'))
    return false;
  const std::string_view w = token.text;
  return w.front() == '_' || sameWord(w, "GREGORIAN") || sameWord(w, "JULIAN") ||
         sameWord(w, "HEBREW") || sameWord(w, "FRENCH_R");
}

}  // namespace corvandel::gedcom
