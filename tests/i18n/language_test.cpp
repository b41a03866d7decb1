#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "i18n/language.h"
#include "support/temp_directory.h"

namespace corvandel::i18n {
namespace {

namespace chrono = std::chrono;
using Strings = std::vector<std::string>;

TEST(LanguageChoice, NamesAreLanguagesOrNothing) {
  const struct {
    std::string_view locale;
    std::optional<std::string> name;
  } rows[] = {
      {"de", "de"},           {"de_AT.UTF-8@euro", "de_AT"}, {"pt-br", "pt_BR"},
      {"es_419", "es_419"},   {"nds_DE", "nds_DE"},          {"C", std::nullopt},
      {"C.UTF-8", std::nullopt}, {"POSIX", std::nullopt},    {"", std::nullopt},
      {"../../etc", std::nullopt}, {"de/../x", std::nullopt}, {"d", std::nullopt},
      {"deut", std::nullopt}, {"de_D", std::nullopt},        {"de_AT_x", std::nullopt},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.locale));
    EXPECT_EQ(languageName(row.locale), row.name);
  }
}

TEST(LanguageChoice, TheEnvironmentAsGettextReadsIt) {
  const struct {
    LanguageEnvironment environment;
    Strings wanted;
  } rows[] = {
      {{}, {}},
      {{std::nullopt, std::nullopt, std::nullopt, "de_DE.UTF-8"}, {"de_DE"}},
      // LC_ALL before LC_MESSAGES before LANG; an empty one counts as unset.
      {{std::nullopt, "fr_FR.UTF-8", "sv_SE", "de_DE"}, {"fr_FR"}},
      {{std::nullopt, "", "sv_SE", "de_DE"}, {"sv_SE"}},
      // LANGUAGE first, its bad entries passed over, then the locale's language.
      {{"pl:../x:fr", std::nullopt, std::nullopt, "de_DE.UTF-8"}, {"pl", "fr", "de_DE"}},
      // No LANGUAGE under C or POSIX, or with nothing set; C.UTF-8 reads it.
      {{"pl", "C", std::nullopt, "de_DE"}, {}},
      {{"pl", std::nullopt, "POSIX", std::nullopt}, {}},
      {{"pl", std::nullopt, std::nullopt, std::nullopt}, {}},
      {{"pl", "C.UTF-8", std::nullopt, std::nullopt}, {"pl"}},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(wantedLanguages(rows[i].environment), rows[i].wanted);
  }
  EXPECT_EQ(catalogNames("de_AT"), (Strings{"de_AT", "de"}));
  EXPECT_EQ(catalogNames("no_NO"), (Strings{"no_NO", "no", "nb"}));
}

std::vector<std::filesystem::path> buildCatalogs() {
  return {std::filesystem::path(CORVANDEL_BUILD_DIR) / "locale"};
}

TEST(ChooseLanguage, CatalogsIcuAndWarnings) {
  const auto choose = [](std::optional<std::string> option, LanguageEnvironment environment = {}) {
    return chooseLanguage(option, environment, buildCatalogs(), "pafcal");
  };
  // A shipped language: its phrases and ICU's words, the region reaching ICU.
  ChosenLanguage austrian = choose("de_AT");
  EXPECT_EQ(austrian.warning, "");
  EXPECT_TRUE(austrian.language.phrases.translated());
  EXPECT_EQ(austrian.language.phrases.tr("tomorrow"), "morgen");
  EXPECT_EQ(austrian.language.dates.monthName(1), "Jänner");
  EXPECT_EQ(austrian.language.tag, "de-AT");
  EXPECT_EQ(choose("de_DE").language.tag, "de");
  EXPECT_EQ(choose("pt_BR").language.tag, "pt");
  // From the environment, with no locale installed: the same.
  ChosenLanguage fromLang = choose(std::nullopt, {std::nullopt, std::nullopt, std::nullopt,
                                                  "de_DE.UTF-8"});
  EXPECT_EQ(fromLang.language.phrases.tr("tomorrow"), "morgen");
  EXPECT_EQ(fromLang.warning, "");
  // The first LANGUAGE entry that has a catalog.
  EXPECT_EQ(choose(std::nullopt, {"ja:sv:de", std::nullopt, std::nullopt, "pl_PL"})
                .language.phrases.tr("tomorrow"),
            "i morgon");
  // English, C and POSIX: the built-in words, Monday first.
  for (const char* english : {"en", "en_GB", "C", "POSIX"}) {
    SCOPED_TRACE(english);
    ChosenLanguage chosen = choose(english);
    EXPECT_FALSE(chosen.language.phrases.translated());
    EXPECT_EQ(chosen.language.dates.monthName(3), "March");
    EXPECT_EQ(chosen.language.dates.firstWeekday(), chrono::Monday);
    EXPECT_EQ(chosen.warning, "");
  }
  // ICU knows it, no catalog does: ICU's names, English phrases, a warning
  // for --lang only.
  ChosenLanguage japanese = choose("ja");
  EXPECT_FALSE(japanese.language.phrases.translated());
  EXPECT_EQ(japanese.language.dates.monthName(3), "3月");
  EXPECT_EQ(japanese.language.tag, "en");
  EXPECT_EQ(japanese.warning,
            "no translation for 'ja': dates in its language, phrases in English");
  EXPECT_EQ(choose(std::nullopt, {std::nullopt, std::nullopt, std::nullopt, "ja_JP.UTF-8"})
                .warning,
            "");
  // Neither knows it: English, and a warning.
  ChosenLanguage unknown = choose("xx");
  EXPECT_EQ(unknown.language.dates.monthName(3), "March");
  EXPECT_EQ(unknown.warning, "unknown language 'xx': English");
}

TEST(ChooseLanguage, ADamagedCatalogIsToldOfAndEnglishSpoken) {
  testing::TempDirectory folder;
  ASSERT_TRUE(folder.ok());
  folder.write("sv/LC_MESSAGES/pafcal.mo", "\xde\x12\x04\x95 not really");
  const ChosenLanguage chosen =
      chooseLanguage(std::nullopt, {std::nullopt, std::nullopt, std::nullopt, "sv_SE.UTF-8"},
                     {folder.path()}, "pafcal");
  EXPECT_FALSE(chosen.language.phrases.translated());
  EXPECT_EQ(chosen.language.dates.monthName(3), "mars");
  EXPECT_NE(chosen.warning.find("sv/LC_MESSAGES/pafcal.mo: a truncated message catalog"),
            std::string::npos)
      << chosen.warning;
  EXPECT_EQ(catalogFolders("/opt/p/bin/pafcal"),
            (std::vector<std::filesystem::path>{"/opt/p/share/locale", "/opt/p/bin/locale"}));
}

TEST(DateWords, EnglishAsEverAndIcuInTheFormEachPlaceNeeds) {
  const chrono::year_month_day march15{chrono::year(2027), chrono::March, chrono::day(15)};
  const chrono::year_month_day march3{chrono::year(2027), chrono::March, chrono::day(3)};
  const DateWords english;
  EXPECT_EQ(english.monthYear(chrono::year(2027) / chrono::March), "March 2027");
  EXPECT_EQ(english.dayMonthYear(march15), "15 March 2027");
  EXPECT_EQ(english.weekdayDayMonthYear(march15), "Monday 15 March 2027");
  EXPECT_EQ(english.weekdayDay(march3), "Wed  3");
  EXPECT_EQ(english.weekdayDayMonth(march15), "Mon 15 Mar");
  EXPECT_EQ(english.weekdayAbbreviation(chrono::Sunday), "Sun");

  const std::optional<DateWords> polish = DateWords::fromIcu("pl");
  ASSERT_TRUE(polish.has_value());
  EXPECT_EQ(polish->monthName(3), "marzec");
  EXPECT_EQ(polish->monthYear(chrono::year(2027) / chrono::March), "marzec 2027");
  EXPECT_EQ(polish->dayMonthYear(march15), "15 marca 2027");
  EXPECT_EQ(polish->weekdayName(chrono::Monday), "poniedziałek");
  EXPECT_EQ(polish->firstWeekday(), chrono::Monday);
  // The proleptic Gregorian calendar from year 1 (a Monday) to 9999.
  EXPECT_EQ(polish->weekdayDay(chrono::year(1) / chrono::January / 1), "pon., 1");
  EXPECT_EQ(polish->dayMonthYear(chrono::year(1582) / chrono::October / 10), "10 października 1582");
  EXPECT_EQ(polish->dayMonthYear(chrono::year(9999) / chrono::December / 31), "31 grudnia 9999");
  // The language's region gives the first day.
  EXPECT_EQ(DateWords::fromIcu("pt")->firstWeekday(), chrono::Sunday);
  EXPECT_EQ(DateWords::fromIcu("sv")->firstWeekday(), chrono::Monday);
  EXPECT_FALSE(DateWords::fromIcu("xx").has_value());
}

}  // namespace
}  // namespace corvandel::i18n
