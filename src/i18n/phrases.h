// The words pafcal writes for people, in the chosen language: every phrase
// goes through here, as gettext's calls do, with its placeholders filled.
//
// How to add a phrase:
//   phrases.tr("Nothing falls in {month}.", {{"month", name}})
//   phrases.trn("in {n} day", "in {n} days", days)      // {n} is the number
//   phrases.trn("{name} turns {n}", "{name} turns {n}", age, {{"name", name}})
//   constexpr std::string_view kTitle = phrase("All birthdays");  // marked for
//       // the catalogs here, translated where it is written: phrases.tr(kTitle)
//   phrases.text(message)   // an i18n::Message made by a room without catalogs
// Placeholders are {name} in braces; a catalog may reorder them, and
// msgfmt --check makes sure that it keeps every one. Then run
// `cmake --build build --target pafcal-pot` (po/pafcal.pot from the sources)
// and `--target pafcal-po-update` (msgmerge into every catalog), and translate
// the new entries in po/*.po.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "i18n/message.h"
#include "i18n/message_catalog.h"

namespace corvandel::i18n {

class Phrases {
 public:
  /// English: each phrase is its own msgid.
  Phrases() = default;
  /// The catalog's translations; a phrase it lacks stays English.
  explicit Phrases(MessageCatalog catalog) : catalog_(std::move(catalog)) {}

  /// The phrase translated, its placeholders filled.
  [[nodiscard]] std::string tr(std::string_view msgid, Args args = {}) const;
  /// The form of the phrase for n (the catalog's plural rule, or English's:
  /// singular for 1), with {n} and the other placeholders filled. A negative
  /// n takes the form of its magnitude.
  [[nodiscard]] std::string trn(std::string_view singular, std::string_view plural, long long n,
                                Args args = {}) const;
  /// tr with a context, for a msgid that must read differently in two places.
  [[nodiscard]] std::string trc(std::string_view context, std::string_view msgid,
                                Args args = {}) const;
  /// The message translated, with every message among its placeholders'
  /// values; the plural form for its count; empty for an empty message.
  [[nodiscard]] std::string text(const Message& message) const;

  /// Whether a catalog stands behind the phrases (false: English).
  [[nodiscard]] bool translated() const { return catalog_.has_value(); }

 private:
  std::optional<MessageCatalog> catalog_;
};

/// English phrases, for callers that have no language of their own.
[[nodiscard]] const Phrases& englishPhrases();

}  // namespace corvandel::i18n
