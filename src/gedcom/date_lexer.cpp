#include "gedcom/date_lexer.h"

#include <algorithm>

namespace corvandel::gedcom {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

bool isDateBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool sameWord(std::string_view word, std::string_view upperCase) {
  return word.size() == upperCase.size() &&
         std::equal(word.begin(), word.end(), upperCase.begin(),
                    [](char a, char b) { return upper(a) == b; });
}

bool startsWithWord(std::string_view text, std::string_view upperCase) {
  return text.size() >= upperCase.size() && sameWord(text.substr(0, upperCase.size()), upperCase);
}

DateToken DateLexer::take() {
  const DateToken token = next_;
  advance();
  return token;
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
}

DateKeyword keywordOf(const DateToken& token) {
  if (token.kind != DateTokenKind::Word) return DateKeyword::None;
  const std::string_view w = token.text;
  if (sameWord(w, "ABT") || sameWord(w, "CAL") || sameWord(w, "EST")) return DateKeyword::About;
  if (sameWord(w, "BEF")) return DateKeyword::Before;
  if (sameWord(w, "AFT")) return DateKeyword::After;
  if (sameWord(w, "BET")) return DateKeyword::Between;
  if (sameWord(w, "AND")) return DateKeyword::And;
  if (sameWord(w, "FROM")) return DateKeyword::From;
  if (sameWord(w, "TO")) return DateKeyword::To;
  if (sameWord(w, "INT")) return DateKeyword::Interpreted;
  return DateKeyword::None;
}

bool isEpochWord(const DateToken& token) {
  const std::string_view w = token.text;
  return token.kind == DateTokenKind::Word &&
         (sameWord(w, "BC") || sameWord(w, "B.C.") || sameWord(w, "BCE") || sameWord(w, "B.C.E."));
}

bool isCalendarWord(const DateToken& token) {
  const std::string_view w = token.text;
  return token.kind == DateTokenKind::Word &&
         (w.front() == '_' || sameWord(w, "GREGORIAN") || sameWord(w, "JULIAN") ||
          sameWord(w, "HEBREW") || sameWord(w, "FRENCH_R"));
}

}  // namespace corvandel::gedcom
