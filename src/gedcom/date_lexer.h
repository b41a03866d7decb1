// The words of a GEDCOM date value, one at a time: numbers; words of letters
// (with '.' and '_', for B.C. and FRENCH_R); the '/' or '-' of a dual year; a
// calendar escape "@#D...@", which may hold a blank (@#DFRENCH R@); a phrase in
// parentheses, which runs to the end of the value; and any other run of bytes
// up to a blank. Each token is a view into the value.
#pragma once

#include <cstdint>
#include <string_view>

#include "text/ascii_case.h"

namespace corvandel::gedcom {

enum class DateTokenKind { End, Number, Word, Slash, Dash, Escape, Phrase, Other };

/// Numbers are held at this value when larger: each is as far out of range.
inline constexpr int kDateNumberCap = 1'000'000;

/// A word of one to four bytes as one number, its ASCII letters upper-cased;
/// 0 for any other length. Words hold no NUL, so no two words share a key, and
/// keywords and months compare as integers.
[[nodiscard]] constexpr std::uint32_t wordKey(std::string_view word) {
  if (word.empty() || word.size() > 4) return 0;
  std::uint32_t key = 0;
  for (const char c : word)
    key = key << 8 | static_cast<unsigned char>(text::upperCaseAscii(c));
  return key;
}

struct DateToken {
  DateTokenKind kind = DateTokenKind::End;
  std::string_view text;
  int number = 0;         // a Number's value
  std::uint32_t key = 0;  // a Word's wordKey
};

class DateLexer {
 public:
  explicit DateLexer(std::string_view value) : value_(value) { advance(); }
  /// The next token; End (with empty text) once the value is used up.
  [[nodiscard]] const DateToken& peek() const { return next_; }
  /// Returns the next token and moves past it; End stays End.
  DateToken take() {
    const DateToken token = next_;
    advance();
    return token;
  }

 private:
  void advance();
  std::string_view value_;
  std::size_t pos_ = 0;
  DateToken next_;
};

enum class DateKeyword { None, About, Before, After, Between, And, From, To, Interpreted };

/// The keyword a word is, in any case (ABT, CAL and EST are all About); None
/// for any other token.
[[nodiscard]] DateKeyword keywordOf(const DateToken& token);
/// Whether a word marks a year before the epoch: BC, B.C., BCE or B.C.E.
[[nodiscard]] bool isEpochWord(const DateToken& token);
/// Whether a word names a calendar the GEDCOM 7 way: GREGORIAN, JULIAN,
/// HEBREW, FRENCH_R, or an extension calendar (starting with '_').
[[nodiscard]] bool isCalendarWord(const DateToken& token);

/// The blanks between words: space, tab and the other ASCII white space.
[[nodiscard]] constexpr bool isDateBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
/// Whether word is upperCase with its ASCII letters in any case.
[[nodiscard]] bool sameWord(std::string_view word, std::string_view upperCase);
/// Whether text starts with upperCase, its ASCII letters in any case.
[[nodiscard]] bool startsWithWord(std::string_view text, std::string_view upperCase);

}  // namespace corvandel::gedcom
