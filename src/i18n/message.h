// A phrase for people that is not yet in their language: its msgid, as the
// catalogs know it, with the values of its placeholders, owned. A room that
// must not look up catalogs itself (the GEDCOM reader) describes what it tells
// as Messages; the room that writes them for people translates them there,
// with Phrases::text. A placeholder's value may be a Message of its own, which
// is translated with it ("DATE \"{value}\": {problem}").
//
//   Message(phrase("no tag"))
//   Message(phrase("day {day} out of range"), {{"day", text}})
//   Message(pluralPhrase("{n} member", "{n} members"), count, {{"file", name}})
//
// phrase() and pluralPhrase() mark the literals for xgettext (po/make_pot.py);
// a msgid is a literal, so the Message keeps only a view of it.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvandel::i18n {

/// Marks a phrase for the catalogs where it is defined (a table, a
/// constant, a Message) rather than translated; it is passed to tr(), or
/// made a Message, where it is used.
[[nodiscard]] constexpr std::string_view phrase(std::string_view msgid) { return msgid; }

/// A phrase with a number in it: its English singular and plural.
struct PluralPhrase {
  std::string_view singular;
  std::string_view plural;
};

/// Marks a phrase with a plural for the catalogs, as phrase() does.
[[nodiscard]] constexpr PluralPhrase pluralPhrase(std::string_view singular,
                                                  std::string_view plural) {
  return {singular, plural};
}

/// A placeholder's value: {"age", 50} or {"name", text}.
struct Arg {
  Arg(std::string_view name, std::string_view value) : name_(name), value_(value) {}
  Arg(std::string_view name, const std::string& value) : name_(name), value_(value) {}
  Arg(std::string_view name, std::string&& value) : name_(name), value_(std::move(value)) {}
  Arg(std::string_view name, const char* value) : name_(name), value_(value) {}
  Arg(std::string_view name, long long value) : name_(name), value_(std::to_string(value)) {}
  Arg(std::string_view name, int value) : name_(name), value_(std::to_string(value)) {}
  Arg(std::string_view name, long value) : name_(name), value_(std::to_string(value)) {}
  Arg(std::string_view name, unsigned value) : name_(name), value_(std::to_string(value)) {}
  Arg(std::string_view name, unsigned long value) : name_(name), value_(std::to_string(value)) {}
  Arg(std::string_view name, unsigned long long value)
      : name_(name), value_(std::to_string(value)) {}

  [[nodiscard]] std::string_view name() const { return name_; }
  [[nodiscard]] const std::string& value() const { return value_; }

 private:
  std::string_view name_;
  std::string value_;
};

using Args = std::initializer_list<Arg>;

/// pattern with each {name} that args name replaced by its value (the first
/// of that name; before, when given, ahead of them all); "{{" and "}}" are
/// braces; any other brace, and a placeholder args lack, stay as they are.
[[nodiscard]] std::string filled(std::string_view pattern, std::span<const Arg> args,
                                 const Arg* before = nullptr);
[[nodiscard]] inline std::string filled(std::string_view pattern, Args args) {
  return filled(pattern, std::span<const Arg>(args.begin(), args.size()));
}

class Message;

/// A placeholder's value in a Message: a text or a number, as Arg takes
/// them, or a Message translated with the one that holds it.
class MessageArg {
 public:
  MessageArg(std::string_view name, std::string_view value) : arg_(name, value) {}
  MessageArg(std::string_view name, const std::string& value) : arg_(name, value) {}
  MessageArg(std::string_view name, std::string&& value) : arg_(name, std::move(value)) {}
  MessageArg(std::string_view name, const char* value) : arg_(name, value) {}
  MessageArg(std::string_view name, long long value) : arg_(name, value) {}
  MessageArg(std::string_view name, int value) : arg_(name, value) {}
  MessageArg(std::string_view name, long value) : arg_(name, value) {}
  MessageArg(std::string_view name, unsigned value) : arg_(name, value) {}
  MessageArg(std::string_view name, unsigned long value) : arg_(name, value) {}
  MessageArg(std::string_view name, unsigned long long value) : arg_(name, value) {}
  MessageArg(std::string_view name, Message value);

  [[nodiscard]] std::string_view name() const { return arg_.name(); }
  /// The text; empty when the value is a Message.
  [[nodiscard]] const std::string& text() const { return arg_.value(); }
  /// The value when it is a Message; null when it is a text.
  [[nodiscard]] const Message* message() const { return message_.get(); }

  /// The same name and the same value.
  [[nodiscard]] bool operator==(const MessageArg& other) const;

 private:
  Arg arg_;
  std::shared_ptr<const Message> message_;  // shared: a Message is never changed once made
};

class Message {
 public:
  /// No phrase: its text is empty.
  Message() = default;
  /// The phrase msgid, a literal marked with phrase().
  explicit Message(std::string_view msgid, std::initializer_list<MessageArg> args = {})
      : msgid_(msgid), args_(args) {}
  /// The form of the phrase for the count n (marked with pluralPhrase()); {n} is n.
  Message(PluralPhrase forms, std::uint64_t n, std::initializer_list<MessageArg> args = {})
      : msgid_(forms.singular), plural_(forms.plural), count_(n), isPlural_(true), args_(args) {}

  /// A text that is no phrase (the system's words for an error): it stays as
  /// it is in every language.
  [[nodiscard]] static Message untranslated(std::string text);

  [[nodiscard]] bool empty() const { return msgid_.empty(); }
  /// The msgid; for a plural phrase its singular.
  [[nodiscard]] std::string_view msgid() const { return msgid_; }
  [[nodiscard]] bool isPlural() const { return isPlural_; }
  /// The number that chooses the plural form (0 for a phrase without one).
  [[nodiscard]] std::uint64_t count() const { return count_; }

  /// What a translation gives for one phrase: its msgid or plural form for
  /// the count in the language, or nothing to keep English's.
  using Translate = std::function<std::optional<std::string_view>(const Message&)>;

  /// The text, each phrase in it (this one's and its placeholders') as
  /// translate gives it; {n} is the count of a plural phrase.
  [[nodiscard]] std::string text(const Translate& translate) const;

  /// The same phrase with the same values, whatever they would be translated to.
  [[nodiscard]] bool operator==(const Message& other) const = default;

  /// The text in English: what Phrases without a catalog gives.
  [[nodiscard]] std::string english() const;

  /// English's form of the phrase: the msgid, or the singular for a count of 1
  /// and the plural otherwise.
  [[nodiscard]] std::string_view englishPattern() const;

 private:
  std::string_view msgid_;
  std::string_view plural_;
  std::uint64_t count_ = 0;
  bool isPlural_ = false;
  bool untranslated_ = false;
  std::vector<MessageArg> args_;
};

}  // namespace corvandel::i18n
