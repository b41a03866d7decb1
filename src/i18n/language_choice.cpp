#include "i18n/language_choice.h"

#include "text/ascii_case.h"

namespace corvandel::i18n {

namespace {

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

template <class Test>
bool all(std::string_view text, Test&& test) {
  for (char c : text)
    if (!test(c)) return false;
  return true;
}

// The locale in force: LC_ALL, else LC_MESSAGES, else LANG; empty when none is set.
std::string_view localeInForce(const LanguageEnvironment& environment) {
  for (const std::optional<std::string>* variable :
       {&environment.lcAll, &environment.lcMessages, &environment.lang})
    if (*variable && !(*variable)->empty()) return **variable;
  return {};
}

}  // namespace

bool isPortableLocale(std::string_view locale) {
  const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
  return name == "C" || name == "POSIX";
}

std::optional<std::string> languageName(std::string_view locale) {
  if (isPortableLocale(locale)) return std::nullopt;
  const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
  const std::size_t separator = name.find_first_of("_-");
  const std::string_view language = name.substr(0, separator);
  const std::string_view region =
      separator == std::string_view::npos ? std::string_view() : name.substr(separator + 1);
  if (language.size() < 2 || language.size() > 3 || !all(language, isLetter)) return std::nullopt;
  std::string result;
  for (char c : language) result += lower(c);
  if (separator == std::string_view::npos) return result;
  const bool letters = region.size() == 2 && all(region, isLetter);
  const bool digits = region.size() == 3 && all(region, isDigit);
  if (!letters && !digits) return std::nullopt;
  result += '_';
  result += text::upperCaseAscii(region);
  return result;
}

std::vector<std::string> wantedLanguages(const LanguageEnvironment& environment) {
  const std::string_view locale = localeInForce(environment);
  std::vector<std::string> wanted;
  // gettext reads no LANGUAGE under the C locale, which is also where every
  // variable is unset.
  if (locale.empty() || locale == "C" || locale == "POSIX") return wanted;
  if (environment.language) {
    std::string_view list = *environment.language;
    while (!list.empty()) {
      const std::size_t colon = list.find(':');
      if (std::optional<std::string> name = languageName(list.substr(0, colon)))
        wanted.push_back(std::move(*name));
      list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
  }
  if (std::optional<std::string> name = languageName(locale)) wanted.push_back(std::move(*name));
  return wanted;
}

std::vector<std::string> catalogNames(std::string_view language) {
  std::vector<std::string> names{std::string(language)};
  const std::string_view base = language.substr(0, language.find('_'));
  if (base.size() != language.size()) names.emplace_back(base);
  if (base == "no") names.emplace_back("nb");
  return names;
}

bool isEnglish(std::string_view language) { return language.substr(0, language.find('_')) == "en"; }

}  // namespace corvandel::i18n
