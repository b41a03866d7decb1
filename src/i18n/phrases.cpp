#include "i18n/phrases.h"

#include <cstdint>

namespace corvandel::i18n {

namespace {

std::uint64_t magnitude(long long n) {
  return n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
}

}  // namespace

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
  const std::uint64_t count = magnitude(n);
  std::optional<std::string_view> text;
  if (catalog_) text = catalog_->findPlural(singular, count);
  if (!text) text = count == 1 ? singular : plural;
  const Arg number("n", n);
  return filled(*text, std::span<const Arg>(args.begin(), args.size()), &number);
}

std::string Phrases::text(const Message& message) const {
  if (message.empty()) return {};
  return message.text([this](const Message& part) -> std::optional<std::string_view> {
    if (!catalog_ || part.empty()) return std::nullopt;
    if (part.isPlural()) return catalog_->findPlural(part.msgid(), part.count());
    return catalog_->find(part.msgid());
  });
}

const Phrases& englishPhrases() {
  static const Phrases english;
  return english;
}

}  // namespace corvandel::i18n
