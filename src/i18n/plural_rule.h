// The plural rule of a message catalog: which of a message's forms a number
// takes, as its Plural-Forms header says ("nplurals=3; plural=(n==1 ? 0 :
// ...);"). The expression is the C subset catalogs use: n, unsigned numbers,
// ! * / % + - < <= > >= == != && || ?: and parentheses.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace corvandel::i18n {

class PluralRule {
 public:
  /// English's rule: one form for 1, another for every other number.
  PluralRule();

  /// The rule of a Plural-Forms value; nothing when it is malformed, nests
  /// deeper than any real rule, or names fewer than 1 or more than 16 forms.
  [[nodiscard]] static std::optional<PluralRule> parse(std::string_view header);

  /// The form n takes: always below formCount(). A rule that yields a form
  /// past the last (or divides by zero) gives form 0.
  [[nodiscard]] unsigned formFor(std::uint64_t n) const;

  [[nodiscard]] unsigned formCount() const { return formCount_; }

  /// One step of the expression in postfix order: an operation, n or a number.
  struct Step {
    enum class Op {
      Number, N, Not, Multiply, Divide, Remainder, Add, Subtract, Less, LessEqual, Greater,
      GreaterEqual, Equal, NotEqual, And, Or, Choose
    } op;
    std::uint64_t value = 0;
  };

 private:
  std::vector<Step> steps_;
  unsigned formCount_ = 2;
};

}  // namespace corvandel::i18n
