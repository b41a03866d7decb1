#include "pafcal/options.h"

#include <charconv>
#include <map>

#include "i18n/language_choice.h"
#include "text/utf8.h"

namespace corvandel::pafcal {

namespace {

using Action = CommandLine::Action;
using i18n::phrase;

// The synopsis: the option names stay, the words around them are translated.
constexpr std::string_view kUsage = phrase(
    "usage: pafcal [-l KINDS] [-f text|csv|json|ics|html] [-y YEAR | --upcoming DAYS\n"
    "              [--from YYYY-MM-DD]] [--milestones] [--feb29 feb28|mar1]\n"
    "              [--week-start monday|sunday] [--title TEXT] [--csv-raw]\n"
    "              [--include-private] [--relatives-of XREF [--degree N]]\n"
    "              [-o FILE] [-q] [--lang LL] PATH\n"
    "       pafcal --find TEXT [--include-private] PATH\n");

constexpr std::string_view kHelpIntro = phrase(
    "Birthdays and wedding anniversaries from a family file, for calendars,\n"
    "spreadsheets, scripts and mail. PATH is a folder holding a PAF 2.x database\n"
    "(INDIV2.DAT, MARR2.DAT and NAME2.DAT) or a GEDCOM file (.ged, or GEDCOM 7's\n"
    ".gdz) that any genealogy program exports.\n");

// An option of --help: its names as typed (with the blanks after them when
// they reach the column), and what it does, in lines that follow the column.
struct HelpRow {
  std::string_view option;
  std::string_view text;
};

// TRANSLATORS: each text follows a column of 24 blanks: keep its lines within
// 56 characters (the first line of --relatives-of within 53).
constexpr HelpRow kHelpRows[] = {
    {"  -l, --list KINDS",
     phrase("lists to make, comma-separated: all-birthdays,\n"
            "living-birthdays, all-marriages, living-marriages,\n"
            "all-deaths (or 1 to 5); default\n"
            "living-birthdays,living-marriages")},
    {"  -f, --format FORMAT",
     phrase("text (default), csv, json, ics (iCalendar) or html (a\n"
            "printable wall calendar)")},
    {"  -y, --year YEAR",
     phrase("the year of the lists, the living rules and the ages;\n"
            "default this year")},
    {"      --upcoming DAYS",
     phrase("only what falls on the next DAYS days (1 to 366), from\n"
            "today or --from, in the order of the days; text output\n"
            "is empty when nothing falls in them")},
    {"      --from DATE", phrase("the first day of --upcoming, as YYYY-MM-DD")},
    {"      --milestones",
     phrase("only round ages: birthdays 1, 18, 21 and every 10th,\n"
            "weddings 1 and every 5th, deaths 1, 10, 25, 50, 75,\n"
            "100 and every 50th")},
    {"      --feb29 RULE",
     phrase("where 29 February falls in a common year: feb28\n"
            "(default) or mar1")},
    {"      --week-start DAY",
     phrase("monday or sunday, for html; default the first day of\n"
            "the language's week (monday in English)")},
    {"      --title TEXT",
     phrase("the calendar's name; default \"Birthdays and\n"
            "anniversaries\"")},
    {"      --csv-raw",
     phrase("CSV fields as they are; by default a text field that\n"
            "begins with =, +, -, @, a tab or a CR gets a leading\n"
            "apostrophe, so that a spreadsheet never runs it")},
    {"      --include-private ",
     phrase("keep the GEDCOM records marked private (RESN\n"
            "confidential or privacy), left out by default")},
    {"      --relatives-of XREF  ",
     phrase("only the circle of the GEDCOM individual XREF (I12):\n"
            "relatives up to --degree steps away through parents and\n"
            "children, and their spouses; marriages of relatives")},
    {"      --degree N", phrase("the circle's steps, 0 to 20 (default 4: first cousins)")},
    {"      --find TEXT",
     phrase("list the GEDCOM individuals whose name holds TEXT (any\n"
            "case, accents ignored) with cross reference, birth and\n"
            "death year, to choose an XREF")},
    {"  -o, --output FILE",
     phrase("write FILE (replaced whole, or left as it was on a\n"
            "failure) instead of standard output")},
    {"  -q, --quiet", phrase("no warnings on standard error (errors are still told)")},
    {"      --lang LL",
     phrase("the language of the calendar and of these words (de,\n"
            "fr, pl, pt_BR...); default from LANGUAGE, LC_ALL,\n"
            "LC_MESSAGES or LANG")},
    {"      --help", phrase("this text")},
    {"      --version", phrase("the version")},
};

constexpr std::size_t kHelpColumn = 24;

constexpr std::string_view kHelpExit = phrase(
    "Exit status: 0 when the lists were written, 1 when the database or the\n"
    "output could not be read or written, 2 for a bad command line.\n");

// The options that take no value, by their long names: the setting each turns on.
constexpr std::pair<std::string_view, bool Options::*> kFlags[] = {
    {"--milestones", &Options::milestones},
    {"--quiet", &Options::quiet},
    {"--csv-raw", &Options::csvRaw},
    {"--include-private", &Options::includePrivate}};

bool Options::*flagNamed(std::string_view name) {
  for (const auto& [flagName, flag] : kFlags)
    if (flagName == name) return flag;
  return nullptr;
}

// The options that take a value, by every name they answer to.
enum class Key {
  List, Format, Year, Upcoming, From, Feb29, WeekStart, Title, Output, RelativesOf, Degree, Find,
  Lang
};

const std::map<std::string_view, Key>& valueOptions() {
  static const std::map<std::string_view, Key> options = {
      {"-l", Key::List},          {"--list", Key::List},     {"-f", Key::Format},
      {"--format", Key::Format},  {"-y", Key::Year},         {"--year", Key::Year},
      {"--upcoming", Key::Upcoming}, {"--from", Key::From},  {"--feb29", Key::Feb29},
      {"--week-start", Key::WeekStart}, {"--title", Key::Title}, {"-o", Key::Output},
      {"--output", Key::Output}, {"--relatives-of", Key::RelativesOf},
      {"--degree", Key::Degree}, {"--find", Key::Find}, {"--lang", Key::Lang}};
  return options;
}

std::optional<int> wholeNumber(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// A whole number from low to high; nothing for anything else.
std::optional<int> numberIn(std::string_view text, int low, int high) {
  const std::optional<int> value = wholeNumber(text);
  if (!value || *value < low || *value > high) return std::nullopt;
  return value;
}

std::optional<std::chrono::year_month_day> isoDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto year = wholeNumber(text.substr(0, 4));
  const auto month = wholeNumber(text.substr(5, 2));
  const auto day = wholeNumber(text.substr(8, 2));
  if (!year || !month || !day || *year < 1) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year(*year),
                                         std::chrono::month(static_cast<unsigned>(*month)),
                                         std::chrono::day(static_cast<unsigned>(*day))};
  if (!date.ok()) return std::nullopt;
  return date;
}

std::optional<lists::ListKind> listKind(std::string_view name) {
  for (int n = 1; n <= 5; ++n) {
    const auto kind = static_cast<lists::ListKind>(n);
    if (name == listName(kind) || name == std::to_string(n)) return kind;
  }
  return std::nullopt;
}

// Settles one option's value; a problem when the value is not one it takes.
UsageProblem apply(Options& options, Key key, std::string_view value,
                  std::optional<std::chrono::year_month_day>& from, bool& degreeGiven) {
  switch (key) {
    case Key::List: {
      options.lists.clear();
      std::size_t start = 0;
      for (;;) {
        const std::size_t comma = value.find(',', start);
        const std::string_view name = value.substr(start, comma - start);
        const std::optional<lists::ListKind> kind = listKind(name);
        if (!kind) return {phrase("unknown list '{list}'"), "list", std::string(name)};
        bool again = false;
        for (lists::ListKind chosen : options.lists) again = again || chosen == *kind;
        if (!again) options.lists.push_back(*kind);
        if (comma == std::string_view::npos) return {};
        start = comma + 1;
      }
    }
    case Key::Format: {
      static const std::map<std::string_view, Format> formats = {
          {"text", Format::Text}, {"csv", Format::Csv}, {"json", Format::Json},
          {"ics", Format::Ics},   {"html", Format::Html}};
      const auto it = formats.find(value);
      if (it == formats.end())
        return {phrase("unknown format '{format}'"), "format", std::string(value)};
      options.format = it->second;
      return {};
    }
    case Key::Year: {
      const std::optional<int> year = numberIn(value, 1, 9999);
      if (!year) return {phrase("the year must be from 1 to 9999")};
      options.year = *year;
      return {};
    }
    case Key::Upcoming: {
      const std::optional<int> days = numberIn(value, 1, 366);
      if (!days) return {phrase("--upcoming takes 1 to 366 days")};
      options.upcoming = Upcoming{{}, *days};
      return {};
    }
    case Key::From:
      from = isoDate(value);
      if (!from) return {phrase("--from takes a date as YYYY-MM-DD")};
      return {};
    case Key::Feb29:
      if (value == "feb28") options.feb29 = Feb29Rule::Feb28;
      else if (value == "mar1") options.feb29 = Feb29Rule::Mar1;
      else return {phrase("--feb29 takes feb28 or mar1")};
      return {};
    case Key::WeekStart:
      if (value == "monday") options.weekStart = WeekStart::Monday;
      else if (value == "sunday") options.weekStart = WeekStart::Sunday;
      else return {phrase("--week-start takes monday or sunday")};
      return {};
    case Key::Title:
      if (!text::isUtf8(value)) return {phrase("the title is not UTF-8 text")};
      options.title = std::string(value);
      return {};
    case Key::Output:
      if (value.empty()) return {phrase("-o takes a file name")};
      options.output = std::filesystem::path(std::string(value));
      return {};
    case Key::RelativesOf: {
      // I12 or @I12@.
      std::string_view xref = value;
      if (xref.size() >= 2 && xref.front() == '@' && xref.back() == '@')
        xref = xref.substr(1, xref.size() - 2);
      if (xref.empty() || xref.find('@') != std::string_view::npos || !text::isUtf8(xref))
        return {phrase("--relatives-of takes a cross reference such as I12")};
      options.relativesOf = std::string(xref);
      return {};
    }
    case Key::Degree: {
      const std::optional<int> degree = numberIn(value, 0, 20);
      if (!degree) return {phrase("--degree takes 0 to 20 steps")};
      options.degree = *degree;
      degreeGiven = true;
      return {};
    }
    case Key::Find:
      if (value.empty() || !text::isUtf8(value)) return {phrase("--find takes a text of UTF-8")};
      options.find = std::string(value);
      return {};
    case Key::Lang:
      if (!isLanguageOption(value))
        return {phrase("--lang takes a language as ll or ll_CC: de, fr, pt_BR")};
      options.language = std::string(value);
      return {};
  }
  return {};
}

// A usage error; the --lang found in the arguments still chooses the
// language it is told in.
CommandLine usageError(UsageProblem problem, const std::optional<std::string>& language) {
  CommandLine line;
  line.action = Action::UsageError;
  line.error = std::move(problem);
  line.options.language = language;
  return line;
}

// The first valid --lang among the arguments (before "--").
std::optional<std::string> languageArgument(const std::vector<std::string_view>& arguments) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (argument == "--") break;
    std::optional<std::string_view> value;
    if (argument.starts_with("--lang=")) value = argument.substr(7);
    else if (argument == "--lang" && i + 1 < arguments.size()) value = arguments[i + 1];
    if (value && isLanguageOption(*value)) return std::string(*value);
  }
  return std::nullopt;
}

}  // namespace

bool isLanguageOption(std::string_view value) {
  return i18n::languageName(value).has_value() || i18n::isPortableLocale(value);
}

std::string usageLine(const i18n::Phrases& phrases) { return phrases.tr(kUsage); }

std::string helpText(const i18n::Phrases& phrases) {
  std::string text = phrases.tr(kHelpIntro) + "\n";
  for (const HelpRow& row : kHelpRows) {
    std::string option(row.option);
    if (option.size() < kHelpColumn) option.resize(kHelpColumn, ' ');
    text += option;
    for (char c : phrases.tr(row.text)) {
      text += c;
      if (c == '\n') text += std::string(kHelpColumn, ' ');
    }
    text += '\n';
  }
  return text + "\n" + phrases.tr(kHelpExit);
}

std::string usageProblemText(const UsageProblem& problem, const i18n::Phrases& phrases) {
  return phrases.tr(problem.message, {{problem.placeholder, problem.value}});
}

std::string_view listName(lists::ListKind kind) {
  switch (kind) {
    case lists::ListKind::AllBirthdays: return "all-birthdays";
    case lists::ListKind::LivingBirthdays: return "living-birthdays";
    case lists::ListKind::AllMarriages: return "all-marriages";
    case lists::ListKind::LivingMarriages: return "living-marriages";
    case lists::ListKind::AllDeaths: return "all-deaths";
  }
  return {};
}

std::string_view listTitle(lists::ListKind kind) {
  switch (kind) {
    case lists::ListKind::AllBirthdays: return phrase("All birthdays");
    case lists::ListKind::LivingBirthdays: return phrase("Birthdays only for those living");
    case lists::ListKind::AllMarriages: return phrase("All marriages");
    case lists::ListKind::LivingMarriages: return phrase("Marriages only for those living");
    case lists::ListKind::AllDeaths: return phrase("All deaths");
  }
  return {};
}

CommandLine parseCommandLine(const std::vector<std::string_view>& arguments,
                             std::chrono::year_month_day today) {
  CommandLine line;
  Options& options = line.options;
  const std::optional<std::string> language = languageArgument(arguments);
  options.language = language;
  std::vector<std::string_view> operands;
  std::optional<std::chrono::year_month_day> from;
  bool degreeGiven = false;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (optionsEnded || argument == "-" || argument.empty() || argument[0] != '-') {
      operands.push_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    if (argument == "--help" || argument == "-h") {
      line.action = Action::Help;
      return line;
    }
    if (argument == "--version") {
      line.action = Action::Version;
      return line;
    }
    if (argument == "-q") {
      options.quiet = true;
      continue;
    }
    if (bool Options::*flag = flagNamed(argument)) {
      options.*flag = true;
      continue;
    }
    // --name=value, --name value, -x value or -xvalue.
    std::string_view name = argument;
    std::optional<std::string_view> value;
    if (argument.starts_with("--")) {
      if (const std::size_t equals = argument.find('='); equals != std::string_view::npos) {
        name = argument.substr(0, equals);
        value = argument.substr(equals + 1);
      }
    } else if (argument.size() > 2) {
      name = argument.substr(0, 2);
      value = argument.substr(2);
    }
    if (flagNamed(name))
      return usageError({phrase("{option} takes no value"), "option", std::string(name)}, language);
    const auto it = valueOptions().find(name);
    if (it == valueOptions().end())
      return usageError({phrase("unknown option '{option}'"), "option", std::string(name)}, language);
    if (!value) {
      if (i + 1 == arguments.size())
        return usageError({phrase("{option} needs a value"), "option", std::string(name)}, language);
      value = arguments[++i];
    }
    if (UsageProblem problem = apply(options, it->second, *value, from, degreeGiven);
        !problem.message.empty())
      return usageError(std::move(problem), language);
  }
  if (degreeGiven && !options.relativesOf)
    return usageError({phrase("--degree needs --relatives-of")}, language);
  if (options.find && options.relativesOf)
    return usageError({phrase("--find and --relatives-of cannot be used together")}, language);
  if (operands.empty())
    return usageError({phrase("no database folder or GEDCOM file given")}, language);
  if (operands.size() > 1)
    return usageError({phrase("one database folder or GEDCOM file only")}, language);
  options.input = std::filesystem::path(std::string(operands.front()));
  // -y is the only option that sets a year; without it the year is still 0.
  const bool yearGiven = options.year != 0;
  if (options.upcoming) {
    if (yearGiven)
      return usageError({phrase("--year and --upcoming cannot be used together")}, language);
    options.upcoming->from = from.value_or(today);
    options.year = static_cast<int>(options.upcoming->from.year());
  } else {
    if (from) return usageError({phrase("--from needs --upcoming")}, language);
    if (!yearGiven) options.year = static_cast<int>(today.year());
  }
  return line;
}

}  // namespace corvandel::pafcal
