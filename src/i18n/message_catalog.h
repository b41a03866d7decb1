// A compiled message catalog (a GNU .mo file) held in memory: each message's
// translation by its msgid (with its context, for a message that has one), and
// the plural rule of its header. It is read whole and checked once; lookups
// afterwards touch no file and no process-wide state.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "i18n/plural_rule.h"

namespace corvandel::i18n {

class MessageCatalog {
 public:
  /// The catalog in a .mo file's bytes (either byte order). An error text
  /// when they are not a catalog: a bad magic number or revision, a string
  /// past the end, a charset other than UTF-8, or a malformed Plural-Forms.
  /// Messages whose text is not well-formed UTF-8 are left out.
  [[nodiscard]] static std::variant<MessageCatalog, std::string> fromBytes(std::string_view bytes);

  /// The catalog in a .mo file; an error text naming the file when it cannot
  /// be read or is not a catalog.
  [[nodiscard]] static std::variant<MessageCatalog, std::string> read(
      const std::filesystem::path& file);

  /// The translation of msgid, nothing when the catalog lacks it or leaves
  /// it empty. A context goes before the msgid, as the catalog keys it.
  [[nodiscard]] std::optional<std::string_view> find(std::string_view msgid,
                                                     std::string_view context = {}) const;

  /// The form of a plural message for n, found by its singular msgid;
  /// nothing when the catalog lacks it or that form is empty.
  [[nodiscard]] std::optional<std::string_view> findPlural(std::string_view singular,
                                                           std::uint64_t n,
                                                           std::string_view context = {}) const;

  [[nodiscard]] const PluralRule& pluralRule() const { return rule_; }
  /// How many messages it translates (the header not counted).
  [[nodiscard]] std::size_t size() const { return messages_.size(); }

 private:
  MessageCatalog() = default;

  // By "context\x04msgid" (or msgid alone): the forms, one for a message
  // without plural.
  std::unordered_map<std::string, std::vector<std::string>> messages_;
  PluralRule rule_;
};

}  // namespace corvandel::i18n
