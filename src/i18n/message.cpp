#include "i18n/message.h"

namespace corvandel::i18n {

std::string filled(std::string_view pattern, std::span<const Arg> args, const Arg* before) {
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
        const Arg* found = before && before->name() == name ? before : nullptr;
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

MessageArg::MessageArg(std::string_view name, Message value)
    : arg_(name, std::string_view()), message_(std::make_shared<const Message>(std::move(value))) {}

Message Message::untranslated(std::string text) {
  Message message(std::string_view("{text}"), {{"text", std::move(text)}});
  message.untranslated_ = true;
  return message;
}

bool MessageArg::operator==(const MessageArg& other) const {
  if (name() != other.name() || text() != other.text()) return false;
  if (!message_ || !other.message_) return message_ == other.message_;
  return *message_ == *other.message_;
}

std::string_view Message::englishPattern() const {
  if (!isPlural_) return msgid_;
  return count_ == 1 ? msgid_ : plural_;
}

std::string Message::text(const Translate& translate) const {
  std::vector<Arg> values;
  values.reserve(args_.size());
  for (const MessageArg& arg : args_) {
    if (const Message* inner = arg.message())
      values.emplace_back(arg.name(), inner->text(translate));
    else
      values.emplace_back(arg.name(), arg.text());
  }
  const std::optional<std::string_view> translated =
      untranslated_ ? std::nullopt : translate(*this);
  const std::string_view pattern = translated ? *translated : englishPattern();
  if (!isPlural_) return filled(pattern, values);
  const Arg number("n", static_cast<unsigned long long>(count_));
  return filled(pattern, values, &number);
}

std::string Message::english() const {
  return text([](const Message&) { return std::optional<std::string_view>(); });
}

}  // namespace corvandel::i18n
