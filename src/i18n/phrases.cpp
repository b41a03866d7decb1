#include "i18n/phrases.h"

namespace corvandel::i18n {

namespace {

// The pattern filled from args, and from extra when args lack the name.
std::string fill(std::string_view pattern, Args args, const Arg* extra) {
  std::string out;
  out.reserve(pattern.size() + 16);
  std::size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
      out += c;
      i += 2;
      continue;
    }
    if (c == '{') {
      const std::size_t close = pattern.find('}', i + 1);
      if (close != std::string_view::npos) {
        const std::string_view name = pattern.substr(i + 1, close - i - 1);
        const Arg* found = extra && extra->name() == name ? extra : nullptr;
        for (const Arg& arg : args)
          if (!found && arg.name() == name) found = &arg;
        if (found) {
          out += found->value();
          i = close + 1;
          continue;
        }
      }
    }
    out += c;
    ++i;
  }
  return out;
}

}  // namespace

std::string filled(std::string_view pattern, Args args) { return fill(pattern, args, nullptr); }

std::string Phrases::tr(std::string_view msgid, Args args) const {
  std::optional<std::string_view> text;
  if (catalog_) text = catalog_->find(msgid);
  return filled(text.value_or(msgid), args);
}

std::string Phrases::trc(std::string_view context, std::string_view msgid, Args args) const {
  std::optional<std::string_view> text;
  if (catalog_) text = catalog_->find(msgid, context);
  return filled(text.value_or(msgid), args);
}

std::string Phrases::trn(std::string_view singular, std::string_view plural, long long n,
                         Args args) const {
  const std::uint64_t count = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
  std::optional<std::string_view> text;
  if (catalog_) text = catalog_->findPlural(singular, count);
  if (!text) text = count == 1 ? singular : plural;
  const Arg number("n", n);
  return fill(*text, args, &number);
}

const Phrases& englishPhrases() {
  static const Phrases english;
  return english;
}

}  // namespace corvandel::i18n
