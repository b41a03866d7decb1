#include "i18n/plural_rule.h"

#include <cctype>
#include <string>

namespace corvandel::i18n {

namespace {

using Op = PluralRule::Step::Op;

// Deeper nesting than this is no rule a language has, and would only spend
// the parser's stack.
constexpr int kDeepest = 64;
constexpr unsigned kMostForms = 16;

// A recursive-descent parser over the expression's text, writing postfix
// steps. Precedence from loosest: ?:, ||, &&, == !=, < <= > >=, + -, * / %, !.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  bool parse(std::vector<PluralRule::Step>& steps) {
    steps_ = &steps;
    return choice(0) && (skipBlanks(), pos_ == text_.size());
  }

 private:
  void skipBlanks() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  }

  bool take(std::string_view token) {
    skipBlanks();
    if (text_.substr(pos_, token.size()) != token) return false;
    // "<" is not the start of "<=", "!" not of "!=", "=" never alone.
    if (token.size() == 1 && pos_ + 1 < text_.size() && text_[pos_ + 1] == '=' &&
        (token == "<" || token == ">" || token == "!"))
      return false;
    pos_ += token.size();
    return true;
  }

  void emit(Op op, std::uint64_t value = 0) { steps_->push_back({op, value}); }

  bool choice(int depth) {
    if (depth > kDeepest || !either(depth)) return false;
    if (!take("?")) return true;
    if (!choice(depth + 1) || !take(":") || !choice(depth + 1)) return false;
    emit(Op::Choose);
    return true;
  }

  // One level of left-associative binary operators over the next level.
  template <class Next>
  bool binary(int depth, std::initializer_list<std::pair<std::string_view, Op>> ops, Next next) {
    if (!(this->*next)(depth)) return false;
    for (;;) {
      bool found = false;
      for (const auto& [token, op] : ops)
        if (take(token)) {
          if (!(this->*next)(depth)) return false;
          emit(op);
          found = true;
          break;
        }
      if (!found) return true;
    }
  }

  bool either(int depth) { return binary(depth, {{"||", Op::Or}}, &Parser::both); }
  bool both(int depth) { return binary(depth, {{"&&", Op::And}}, &Parser::equality); }
  bool equality(int depth) {
    return binary(depth, {{"==", Op::Equal}, {"!=", Op::NotEqual}}, &Parser::relation);
  }
  bool relation(int depth) {
    return binary(depth,
                  {{"<=", Op::LessEqual}, {">=", Op::GreaterEqual}, {"<", Op::Less},
                   {">", Op::Greater}},
                  &Parser::sum);
  }
  bool sum(int depth) {
    return binary(depth, {{"+", Op::Add}, {"-", Op::Subtract}}, &Parser::product);
  }
  bool product(int depth) {
    return binary(depth, {{"*", Op::Multiply}, {"/", Op::Divide}, {"%", Op::Remainder}},
                  &Parser::unary);
  }

  bool unary(int depth) {
    if (depth > kDeepest) return false;
    if (take("!")) {
      if (!unary(depth + 1)) return false;
      emit(Op::Not);
      return true;
    }
    return primary(depth);
  }

  bool primary(int depth) {
    skipBlanks();
    if (take("(")) return choice(depth + 1) && take(")");
    if (take("n")) {
      emit(Op::N);
      return true;
    }
    if (pos_ >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[pos_])))
      return false;
    std::uint64_t value = 0;
    while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
      if (value > 1'000'000'000) return false;
      value = value * 10 + static_cast<unsigned>(text_[pos_++] - '0');
    }
    emit(Op::Number, value);
    return true;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  std::vector<PluralRule::Step>* steps_ = nullptr;
};

// The value of "name=" in the header, up to its ';' (or the end).
std::optional<std::string_view> field(std::string_view header, std::string_view name) {
  std::size_t at = 0;
  for (;;) {
    at = header.find(name, at);
    if (at == std::string_view::npos) return std::nullopt;
    std::size_t after = at + name.size();
    const bool starts = at == 0 || header[at - 1] == ';' ||
                        std::isspace(static_cast<unsigned char>(header[at - 1]));
    while (after < header.size() && header[after] == ' ') ++after;
    if (starts && after < header.size() && header[after] == '=') {
      const std::size_t end = header.find(';', after + 1);
      return header.substr(after + 1, end == std::string_view::npos ? end : end - after - 1);
    }
    at += name.size();
  }
}

}  // namespace

PluralRule::PluralRule()
    : steps_{{Step::Op::N, 0}, {Step::Op::Number, 1}, {Step::Op::NotEqual, 0}} {}

std::optional<PluralRule> PluralRule::parse(std::string_view header) {
  const std::optional<std::string_view> count = field(header, "nplurals");
  const std::optional<std::string_view> plural = field(header, "plural");
  if (!count || !plural) return std::nullopt;
  PluralRule rule;
  std::vector<Step> countSteps;
  if (!Parser(*count).parse(countSteps) || countSteps.size() != 1 ||
      countSteps[0].op != Op::Number || countSteps[0].value < 1 || countSteps[0].value > kMostForms)
    return std::nullopt;
  rule.formCount_ = static_cast<unsigned>(countSteps[0].value);
  rule.steps_.clear();
  if (!Parser(*plural).parse(rule.steps_)) return std::nullopt;
  return rule;
}

unsigned PluralRule::formFor(std::uint64_t n) const {
  std::vector<std::uint64_t> stack;
  stack.reserve(steps_.size());
  const auto pop = [&stack] {
    const std::uint64_t value = stack.back();
    stack.pop_back();
    return value;
  };
  for (const Step& step : steps_) {
    if (step.op == Op::Number || step.op == Op::N) {
      stack.push_back(step.op == Op::N ? n : step.value);
      continue;
    }
    if (step.op == Op::Not) {
      stack.back() = stack.back() == 0;
      continue;
    }
    if (step.op == Op::Choose) {
      const std::uint64_t otherwise = pop();
      const std::uint64_t then = pop();
      stack.back() = stack.back() != 0 ? then : otherwise;
      continue;
    }
    const std::uint64_t right = pop();
    std::uint64_t& left = stack.back();
    switch (step.op) {
      case Op::Multiply: left *= right; break;
      case Op::Divide:
      case Op::Remainder:
        if (right == 0) return 0;
        left = step.op == Op::Divide ? left / right : left % right;
        break;
      case Op::Add: left += right; break;
      case Op::Subtract: left -= right; break;
      case Op::Less: left = left < right; break;
      case Op::LessEqual: left = left <= right; break;
      case Op::Greater: left = left > right; break;
      case Op::GreaterEqual: left = left >= right; break;
      case Op::Equal: left = left == right; break;
      case Op::NotEqual: left = left != right; break;
      case Op::And: left = left != 0 && right != 0; break;
      case Op::Or: left = left != 0 || right != 0; break;
      default: break;
    }
  }
  const std::uint64_t form = stack.empty() ? 0 : stack.back();
  return form < formCount_ ? static_cast<unsigned>(form) : 0;
}

}  // namespace corvandel::i18n
