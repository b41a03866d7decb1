// The words the calendar formats write: the lists' names and the ages for
// people, in the calendar's language, and the machine's words (ISO 8601 days,
// qualifiers) that are the same in every language.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "i18n/phrases.h"
#include "pafcal/calendar_entry.h"

namespace corvandel::pafcal {

/// The last second an ISO 8601 stamp of four-digit years writes: 9999-12-31T23:59:59Z.
inline constexpr std::int64_t kLastIsoSecond = 253'402'300'799;

/// The lists' names for people, joined by "; ".
[[nodiscard]] std::string listTitles(const std::vector<lists::ListKind>& kinds,
                                     const i18n::Phrases& phrases = i18n::englishPhrases());
/// "2026-12-24".
[[nodiscard]] std::string isoDate(std::chrono::year_month_day date);
/// "2026-12-24T13:03:25Z" for seconds since 1970.
[[nodiscard]] std::string isoTimestamp(std::int64_t seconds);

/// "exact", "about", "before" or "after"; empty when the year is not known.
[[nodiscard]] std::string_view qualifierName(Qualifier qualifier);

/// The counted year as sure as it is: "1950", "about 1950", "before 1900",
/// "after 1980".
[[nodiscard]] std::string yearWords(const CalendarEntry& entry,
                                    const i18n::Phrases& phrases = i18n::englishPhrases());

/// What the entry's age says for people: "turns 50", "about 75", "born";
/// "50 years married", "about 1 year married", "married"; "died 1990, 36 years
/// ago", "died 2026". Empty without an age.
[[nodiscard]] std::string ageText(const CalendarEntry& entry,
                                  const i18n::Phrases& phrases = i18n::englishPhrases());

/// The words a name is composed with in text, HTML and iCalendar: " and ",
/// "Unknown", "(no name, RIN 12)" in the language.
[[nodiscard]] std::string entryNameIn(const CalendarEntry& entry, const i18n::Phrases& phrases);
/// A person's shown name in the language: the display name, "Unknown", or
/// "(no name, RIN 12)".
[[nodiscard]] std::string shownNameIn(const NamedPerson& person, const i18n::Phrases& phrases);

}  // namespace corvandel::pafcal
