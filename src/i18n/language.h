// The language a run speaks: its phrases (a catalog, or English) and its
// date words (ICU's, or English), chosen from --lang or the environment. The
// catalogs are found beside the executable, never through a compiled-in
// prefix, so that an install under any prefix and the build folder alike
// find their own; no installed locale is needed.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "i18n/date_words.h"
#include "i18n/language_choice.h"
#include "i18n/phrases.h"

namespace corvandel::i18n {

struct Language {
  Phrases phrases;
  DateWords dates;
  std::string tag = "en";  // the phrases' language in BCP 47, for HTML's lang
};

struct ChosenLanguage {
  Language language;
  /// One line for standard error, empty when there is nothing to tell: a
  /// language asked for by --lang that has no catalog, or a catalog that
  /// could not be read.
  std::string warning;
};

/// Where the catalogs of the program at executable are looked for, best
/// first: <bin>/../share/locale (an install), then <bin>/locale (the build
/// folder). A catalog is <folder>/<ll or ll_CC>/LC_MESSAGES/<domain>.mo.
[[nodiscard]] std::vector<std::filesystem::path> catalogFolders(
    const std::filesystem::path& executable);

/// The catalog file for one of the language's names (catalogNames) in the
/// first folder that has one; nothing when none has.
[[nodiscard]] std::optional<std::filesystem::path> findCatalog(
    std::string_view language, const std::vector<std::filesystem::path>& folders,
    std::string_view domain);

/// The language --lang names (a checked language name, or C or POSIX for
/// English), else the first the environment wants that has a catalog (or is
/// English). When none has one, the first wanted gets ICU's date words if
/// ICU knows it, and English phrases either way; only --lang is warned of.
[[nodiscard]] ChosenLanguage chooseLanguage(const std::optional<std::string>& option,
                                            const LanguageEnvironment& environment,
                                            const std::vector<std::filesystem::path>& folders,
                                            std::string_view domain);

}  // namespace corvandel::i18n
