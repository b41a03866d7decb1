#include "i18n/language.h"

#include <system_error>
#include <variant>

namespace corvandel::i18n {

namespace fs = std::filesystem;

std::vector<fs::path> catalogFolders(const fs::path& executable) {
  const fs::path bin = executable.parent_path();
  return {bin.parent_path() / "share" / "locale", bin / "locale"};
}

std::optional<fs::path> findCatalog(std::string_view language, const std::vector<fs::path>& folders,
                                    std::string_view domain) {
  const std::string file = std::string(domain) + ".mo";
  for (const std::string& name : catalogNames(language))
    for (const fs::path& folder : folders) {
      const fs::path candidate = folder / name / "LC_MESSAGES" / file;
      std::error_code error;
      if (fs::is_regular_file(candidate, error)) return candidate;
    }
  return std::nullopt;
}

namespace {

// The date words of a language: ICU's, or English's when ICU has none.
DateWords datesOf(std::string_view language) {
  if (isEnglish(language)) return DateWords();
  return DateWords::fromIcu(language).value_or(DateWords());
}

}  // namespace

ChosenLanguage chooseLanguage(const std::optional<std::string>& option,
                              const LanguageEnvironment& environment,
                              const std::vector<fs::path>& folders, std::string_view domain) {
  ChosenLanguage chosen;
  std::vector<std::string> wanted;
  if (option) {
    if (std::optional<std::string> name = languageName(*option)) wanted.push_back(*name);
  } else {
    wanted = wantedLanguages(environment);
  }
  for (const std::string& language : wanted) {
    if (isEnglish(language)) return chosen;
    const std::optional<fs::path> file = findCatalog(language, folders, domain);
    if (!file) continue;
    std::variant<MessageCatalog, std::string> catalog = MessageCatalog::read(*file);
    if (auto* error = std::get_if<std::string>(&catalog)) {
      chosen.language.dates = datesOf(language);
      chosen.warning = chosen.language.phrases.tr("{error}; phrases in English",
                                                  {{"error", *error}});
      return chosen;
    }
    chosen.language.phrases = Phrases(std::move(std::get<MessageCatalog>(catalog)));
    chosen.language.dates = datesOf(language);
    chosen.language.tag = languageTag(language);
    return chosen;
  }
  if (wanted.empty()) return chosen;
  const std::string& first = wanted.front();
  const bool known = DateWords::icuKnows(first);
  chosen.language.dates = datesOf(first);
  if (option)
    chosen.warning =
        known ? chosen.language.phrases.tr(
                    "no translation for '{language}': dates in its language, phrases in English",
                    {{"language", *option}})
              : chosen.language.phrases.tr("unknown language '{language}': English",
                                           {{"language", *option}});
  return chosen;
}

}  // namespace corvandel::i18n
