// Which language a run speaks, from --lang or from the environment as gettext
// reads it. Only names are worked out here; whether a catalog or ICU's data
// stands behind one is settled by the caller.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvandel::i18n {

/// The variables gettext reads, as the environment holds them (absent when unset).
struct LanguageEnvironment {
  std::optional<std::string> language;    // LANGUAGE: "de:fr"
  std::optional<std::string> lcAll;       // LC_ALL
  std::optional<std::string> lcMessages;  // LC_MESSAGES
  std::optional<std::string> lang;        // LANG
};

/// The language of a locale or language name as "ll" or "ll_CC" (the
/// language in lower case, the region in upper case): "de_AT.UTF-8@euro"
/// and "de-at" give "de_AT". Nothing for C, POSIX, an empty name, or
/// anything that is not two or three letters with an optional region of two
/// letters or three digits, so that no name can reach outside the catalog
/// folder.
[[nodiscard]] std::optional<std::string> languageName(std::string_view locale);

/// Whether a locale name is C or POSIX (with or without a codeset, as C.UTF-8).
[[nodiscard]] bool isPortableLocale(std::string_view locale);

/// The languages the environment asks for, best first: the entries of
/// LANGUAGE (when the locale in force is not C or POSIX), then the language
/// of the locale in force (LC_ALL, else LC_MESSAGES, else LANG; an empty
/// variable counts as unset). Names that are no language are passed over.
/// Empty when English (C, POSIX, or nothing set) is what it asks for.
[[nodiscard]] std::vector<std::string> wantedLanguages(const LanguageEnvironment& environment);

/// The names a catalog for the language is looked for under, best first:
/// "de_AT" then "de"; Norwegian "no" as Bokmål "nb".
[[nodiscard]] std::vector<std::string> catalogNames(std::string_view language);

/// Whether the language is English, whose words are built in.
[[nodiscard]] bool isEnglish(std::string_view language);

}  // namespace corvandel::i18n
