// One run of pafcal, from its arguments to its exit status.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "i18n/language_choice.h"

namespace corvandel::pafcal {

/// What a run takes from the machine besides its arguments.
struct RunContext {
  std::chrono::year_month_day today;  // the local date
  std::int64_t now = 0;               // seconds since 1970
  std::optional<std::string> sourceDateEpoch;  // the variable SOURCE_DATE_EPOCH
  i18n::LanguageEnvironment language;  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
  /// Where the message catalogs are looked for, best first (none: English only).
  std::vector<std::filesystem::path> catalogFolders;
};

/// The catalogs' text domain: <folder>/<ll>/LC_MESSAGES/pafcal.mo.
inline constexpr std::string_view kTextDomain = "pafcal";

inline constexpr int kExitWritten = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

/// Runs with the arguments after the program name; writes the calendar to
/// standard output or -o, and the usage, errors and warnings to errors.
/// 0 when the lists were written, 1 when the database or the output could not
/// be read or written, 2 for a bad command line.
[[nodiscard]] int runPafcal(const std::vector<std::string_view>& arguments,
                            const RunContext& context, std::ostream& errors);

}  // namespace corvandel::pafcal
