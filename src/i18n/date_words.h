// Month and weekday names, date patterns, the first day of the week and the
// grouping of large numbers in the chosen language. English keeps pafcal's own built-in words and patterns
// (and Monday first); any other language takes them from ICU (CLDR) through
// an explicit icu::Locale, in the grammatical form each place needs: a name
// standing alone ("marzec", a heading) or inside a date ("15 marca"). Dates
// are of the proleptic Gregorian calendar, from year 1 to 9999.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace corvandel::i18n {

class DateWords {
 public:
  /// English, as pafcal writes it: "March", "Mon", "15 March 2027".
  DateWords();

  /// ICU's words for the language ("pl", "de_AT"); nothing when ICU holds no
  /// data of its own for it (only its root fallback) or cannot open it.
  [[nodiscard]] static std::optional<DateWords> fromIcu(std::string_view language);

  /// Whether ICU holds data of its own for the language.
  [[nodiscard]] static bool icuKnows(std::string_view language);

  /// The month (1 to 12) standing alone: "March", "marzec". Empty outside 1 to 12.
  [[nodiscard]] std::string monthName(int month) const;
  /// The weekday standing alone: "Monday", "poniedziałek".
  [[nodiscard]] std::string weekdayName(std::chrono::weekday day) const;
  /// Its short form standing alone: "Mon", "pon.".
  [[nodiscard]] std::string weekdayAbbreviation(std::chrono::weekday day) const;
  /// A month's heading: "March 2027", "marzec 2027", "März 2027".
  [[nodiscard]] std::string monthYear(std::chrono::year_month month) const;
  /// "15 March 2027", "15 marca 2027", "15. März 2027".
  [[nodiscard]] std::string dayMonthYear(std::chrono::year_month_day date) const;
  /// "Monday 15 March 2027", "poniedziałek, 15 marca 2027".
  [[nodiscard]] std::string weekdayDayMonthYear(std::chrono::year_month_day date) const;
  /// A day in a month's list: "Mon 15" (English pads a day below 10 to "Mon  3"), "Mo., 15.".
  [[nodiscard]] std::string weekdayDay(std::chrono::year_month_day date) const;
  /// A day in a list of days: "Mon 15 Mar" ("Mon  3 Mar"), "pon., 15 mar".
  [[nodiscard]] std::string weekdayDayMonth(std::chrono::year_month_day date) const;
  /// A count with its thousands grouped: "1,214" in English, "1.214" in German.
  [[nodiscard]] std::string number(std::uint64_t count) const;
  /// The first day of the week: Monday for English, else the language's region's.
  [[nodiscard]] std::chrono::weekday firstWeekday() const;

 private:
  struct Icu;
  std::shared_ptr<const Icu> icu_;  // none for English
};

/// A language name ("de_DE", "de_AT", "pl") as the shortest BCP 47 tag that
/// names it, for HTML's lang: "de", "de-AT", "pl".
[[nodiscard]] std::string languageTag(std::string_view language);

}  // namespace corvandel::i18n
