#include "i18n/date_words.h"

#include <unicode/calendar.h>
#include <unicode/dtfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/bytestream.h>
#include <unicode/timezone.h>

#include <algorithm>
#include <array>
#include <vector>

namespace corvandel::i18n {

namespace chrono = std::chrono;

namespace {

constexpr std::array<std::string_view, 12> kMonths = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<std::string_view, 7> kWeekdays = {
    "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

std::string_view englishWeekday(chrono::weekday day) { return kWeekdays[day.iso_encoding() - 1]; }

std::string utf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}


// The skeletons of the patterns used, in the order of Icu::formats.
enum Pattern { kMonthYear, kDayMonthYear, kWeekdayDayMonthYear, kWeekdayDay, kWeekdayDayMonth };
constexpr std::array<const char*, 5> kSkeletons = {"yMMMM", "yMMMMd", "yMMMMEEEEd", "EEEd",
                                                   "EEEdMMM"};

}  // namespace

struct DateWords::Icu {
  icu::Locale locale;
  std::array<std::string, 12> months;       // standing alone, wide
  std::array<std::string, 7> weekdays;      // standing alone, wide, from Sunday
  std::array<std::string, 7> weekdayShort;  // standing alone, abbreviated, from Sunday
  std::vector<std::unique_ptr<icu::SimpleDateFormat>> formats;
  std::unique_ptr<icu::NumberFormat> numbers;
  chrono::weekday first;

  std::string format(Pattern pattern, chrono::year_month_day date) const {
    // Midnight UTC of the day, in milliseconds since 1970.
    const double days = static_cast<double>(chrono::sys_days{date}.time_since_epoch().count());
    icu::UnicodeString text;
    formats[pattern]->format(days * U_MILLIS_PER_DAY, text);
    return utf8(text);
  }
};

DateWords::DateWords() = default;

bool DateWords::icuKnows(std::string_view language) {
  const std::string base(language.substr(0, language.find('_')));
  int32_t count = 0;
  const icu::Locale* available = icu::Locale::getAvailableLocales(count);
  for (int32_t i = 0; i < count; ++i)
    if (base == available[i].getLanguage()) return true;
  return false;
}

std::optional<DateWords> DateWords::fromIcu(std::string_view language) {
  if (!icuKnows(language)) return std::nullopt;
  auto icu = std::make_shared<Icu>();
  // The Gregorian calendar whatever the region's own, since the dates are Gregorian.
  icu->locale = icu::Locale((std::string(language) + "@calendar=gregorian").c_str());
  if (icu->locale.isBogus()) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  const icu::DateFormatSymbols symbols(icu->locale, status);
  std::unique_ptr<icu::DateTimePatternGenerator> generator(
      icu::DateTimePatternGenerator::createInstance(icu->locale, status));
  std::unique_ptr<icu::Calendar> weekRules(icu::Calendar::createInstance(icu->locale, status));
  if (U_FAILURE(status)) return std::nullopt;

  int32_t count = 0;
  const icu::UnicodeString* months =
      symbols.getMonths(count, icu::DateFormatSymbols::STANDALONE, icu::DateFormatSymbols::WIDE);
  if (count < 12) return std::nullopt;
  for (std::size_t m = 0; m < 12; ++m) icu->months[m] = utf8(months[m]);
  const icu::UnicodeString* wide = symbols.getWeekdays(count, icu::DateFormatSymbols::STANDALONE,
                                                       icu::DateFormatSymbols::WIDE);
  if (count < 8) return std::nullopt;
  const icu::UnicodeString* shortNames = symbols.getWeekdays(
      count, icu::DateFormatSymbols::STANDALONE, icu::DateFormatSymbols::ABBREVIATED);
  if (count < 8) return std::nullopt;
  // ICU's weekday arrays start at index 1, for Sunday.
  for (std::size_t d = 0; d < 7; ++d) {
    icu->weekdays[d] = utf8(wide[d + 1]);
    icu->weekdayShort[d] = utf8(shortNames[d + 1]);
  }
  const UCalendarDaysOfWeek first = weekRules->getFirstDayOfWeek(status);
  icu->first = chrono::weekday{static_cast<unsigned>(first - UCAL_SUNDAY)};

  for (const char* skeleton : kSkeletons) {
    const icu::UnicodeString pattern = generator->getBestPattern(skeleton, status);
    auto format = std::make_unique<icu::SimpleDateFormat>(pattern, icu->locale, status);
    auto calendar = std::make_unique<icu::GregorianCalendar>(
        icu::TimeZone::getGMT()->clone(), icu->locale, status);
    if (U_FAILURE(status)) return std::nullopt;
    // Gregorian before 1582 too, as the dates of the lists are.
    calendar->setGregorianChange(U_DATE_MIN, status);
    format->adoptCalendar(calendar.release());
    icu->formats.push_back(std::move(format));
  }
  icu->numbers.reset(icu::NumberFormat::createInstance(icu->locale, status));
  if (U_FAILURE(status) || !icu->numbers) return std::nullopt;

  DateWords words;
  words.icu_ = std::move(icu);
  return words;
}

std::string languageTag(std::string_view language) {
  // The shortest tag that names the same language: "de" for de_DE, whose
  // region is the likely one, "de-AT" for de_AT.
  icu::Locale minimal(std::string(language).c_str());
  UErrorCode status = U_ZERO_ERROR;
  minimal.minimizeSubtags(status);
  std::string tag;
  icu::StringByteSink<std::string> sink(&tag);
  minimal.toLanguageTag(sink, status);
  if (U_SUCCESS(status) && !tag.empty() && tag != "und") return tag;
  std::string plain(language);
  std::replace(plain.begin(), plain.end(), '_', '-');
  return plain;
}

std::string DateWords::monthName(int month) const {
  if (month < 1 || month > 12) return {};
  const auto index = static_cast<std::size_t>(month - 1);
  return icu_ ? icu_->months[index] : std::string(kMonths[index]);
}

std::string DateWords::weekdayName(chrono::weekday day) const {
  return icu_ ? icu_->weekdays[day.c_encoding()] : std::string(englishWeekday(day));
}

std::string DateWords::weekdayAbbreviation(chrono::weekday day) const {
  return icu_ ? icu_->weekdayShort[day.c_encoding()]
              : std::string(englishWeekday(day).substr(0, 3));
}

std::string DateWords::monthYear(chrono::year_month month) const {
  if (icu_) return icu_->format(kMonthYear, month / 1);
  return monthName(static_cast<int>(static_cast<unsigned>(month.month()))) + " " +
         std::to_string(static_cast<int>(month.year()));
}

std::string DateWords::dayMonthYear(chrono::year_month_day date) const {
  if (icu_) return icu_->format(kDayMonthYear, date);
  return std::to_string(static_cast<unsigned>(date.day())) + " " +
         monthName(static_cast<int>(static_cast<unsigned>(date.month()))) + " " +
         std::to_string(static_cast<int>(date.year()));
}

std::string DateWords::weekdayDayMonthYear(chrono::year_month_day date) const {
  if (icu_) return icu_->format(kWeekdayDayMonthYear, date);
  return weekdayName(chrono::weekday{chrono::sys_days{date}}) + " " + dayMonthYear(date);
}

std::string DateWords::weekdayDay(chrono::year_month_day date) const {
  if (icu_) return icu_->format(kWeekdayDay, date);
  const unsigned d = static_cast<unsigned>(date.day());
  return weekdayAbbreviation(chrono::weekday{chrono::sys_days{date}}) + (d < 10 ? "  " : " ") +
         std::to_string(d);
}

std::string DateWords::weekdayDayMonth(chrono::year_month_day date) const {
  if (icu_) return icu_->format(kWeekdayDayMonth, date);
  return weekdayDay(date) + " " +
         monthName(static_cast<int>(static_cast<unsigned>(date.month()))).substr(0, 3);
}

std::string DateWords::number(std::uint64_t count) const {
  if (icu_) {
    icu::UnicodeString text;
    icu_->numbers->format(static_cast<int64_t>(count), text);
    return utf8(text);
  }
  const std::string digits = std::to_string(count);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i != 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

chrono::weekday DateWords::firstWeekday() const {
  return icu_ ? icu_->first : chrono::Monday;
}

}  // namespace corvandel::i18n
