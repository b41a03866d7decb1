// The command line of pafcal: what to read, which lists, which format, where to.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "i18n/phrases.h"
#include "lists/list_kind.h"

namespace corvandel::pafcal {

enum class Format { Text, Csv, Json, Ics, Html };

/// The day a 29 February is kept in a common year.
enum class Feb29Rule { Feb28, Mar1 };

/// The first column of the HTML calendar's weeks.
enum class WeekStart { Monday, Sunday };

/// Only what falls on the start day or the days - 1 days after it.
struct Upcoming {
  std::chrono::year_month_day from;
  int days = 0;
};

inline constexpr std::string_view kDefaultTitle = i18n::phrase("Birthdays and anniversaries");

/// Everything a run needs to know, settled and checked.
struct Options {
  std::filesystem::path input;  // a PAF database folder or a GEDCOM file
  std::vector<lists::ListKind> lists{lists::ListKind::LivingBirthdays,
                                     lists::ListKind::LivingMarriages};
  Format format = Format::Text;
  int year = 0;  // the living rules, the ages, the HTML calendar
  std::optional<Upcoming> upcoming;
  bool milestones = false;
  bool quiet = false;  // no warnings on standard error (errors still)
  bool csvRaw = false;  // CSV text fields written as they are, without the formula guard
  bool includePrivate = false;  // keep records marked private (GEDCOM's RESN)
  Feb29Rule feb29 = Feb29Rule::Feb28;
  std::optional<WeekStart> weekStart;  // absent: the language's first day
  std::optional<std::string> title;    // absent: kDefaultTitle in the language
  std::optional<std::string> language;  // --lang as given; absent: from the environment
  std::optional<std::filesystem::path> output;  // standard output when absent
  std::optional<std::string> relativesOf;  // a GEDCOM cross reference without @ signs
  int degree = 4;                          // the circle's steps, with relativesOf
  std::optional<std::string> find;         // list the individuals whose name holds it
};

/// What is wrong with a command line, told in the chosen language: a phrase
/// with at most one placeholder and its value.
struct UsageProblem {
  UsageProblem() = default;
  UsageProblem(std::string_view msgid, std::string_view name = {}, std::string text = {})
      : message(msgid), placeholder(name), value(std::move(text)) {}

  std::string_view message;  // a msgid; empty when nothing is wrong
  std::string_view placeholder;
  std::string value;
};

/// What the command line asks for.
struct CommandLine {
  enum class Action { Run, Help, Version, UsageError } action = Action::Run;
  Options options;
  UsageProblem error;  // for UsageError: what is wrong
};

/// Reads the arguments after the program name. today gives the default year
/// and the default start day of --upcoming.
[[nodiscard]] CommandLine parseCommandLine(const std::vector<std::string_view>& arguments,
                                           std::chrono::year_month_day today);

/// The usage synopsis, in lines that end in a line feed.
[[nodiscard]] std::string usageLine(const i18n::Phrases& phrases);
/// The text of --help: each option's words in a column from the 25th, in
/// lines of at most 80 characters as long as the catalog keeps its lines
/// within 56.
[[nodiscard]] std::string helpText(const i18n::Phrases& phrases);
/// The problem as one line (without its line feed).
[[nodiscard]] std::string usageProblemText(const UsageProblem& problem,
                                           const i18n::Phrases& phrases);
/// Whether --lang takes the value: a language name (de, pt_BR), C or POSIX.
[[nodiscard]] bool isLanguageOption(std::string_view value);

/// The list's name on the command line and in the files: "living-birthdays".
[[nodiscard]] std::string_view listName(lists::ListKind kind);
/// The list's name for people, to be translated: "Birthdays only for those living".
[[nodiscard]] std::string_view listTitle(lists::ListKind kind);

}  // namespace corvandel::pafcal
