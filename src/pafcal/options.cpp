#include "pafcal/options.h"

#include <charconv>
#include <map>

#include "text/utf8.h"

namespace corvandel::pafcal {

namespace {

using Action = CommandLine::Action;

constexpr std::string_view kUsage =
    "usage: pafcal [-l KINDS] [-f text|csv|json|ics|html] [-y YEAR | --upcoming DAYS\n"
    "              [--from YYYY-MM-DD]] [--milestones] [--feb29 feb28|mar1]\n"
    "              [--week-start monday|sunday] [--title TEXT] [--csv-raw] [-o FILE]\n"
    "              [-q] DIR\n";

constexpr std::string_view kHelp =
    "Birthdays and wedding anniversaries from a PAF 2.x database (INDIV2.DAT,\n"
    "MARR2.DAT and NAME2.DAT in the folder DIR), for calendars, spreadsheets,\n"
    "scripts and mail.\n"
    "\n"
    "  -l, --list KINDS      lists to make, comma-separated: all-birthdays,\n"
    "                        living-birthdays, all-marriages, living-marriages,\n"
    "                        all-deaths (or 1 to 5); default\n"
    "                        living-birthdays,living-marriages\n"
    "  -f, --format FORMAT   text (default), csv, json, ics (iCalendar) or html (a\n"
    "                        printable wall calendar)\n"
    "  -y, --year YEAR       the year of the lists, the living rules and the ages;\n"
    "                        default this year\n"
    "      --upcoming DAYS   only what falls on the next DAYS days (1 to 366), from\n"
    "                        today or --from, in the order of the days; text output\n"
    "                        is empty when nothing falls in them\n"
    "      --from DATE       the first day of --upcoming, as YYYY-MM-DD\n"
    "      --milestones      only round ages: birthdays 1, 18, 21 and every 10th,\n"
    "                        weddings 1 and every 5th\n"
    "      --feb29 RULE      where 29 February falls in a common year: feb28\n"
    "                        (default) or mar1\n"
    "      --week-start DAY  monday (default) or sunday, for html\n"
    "      --title TEXT      the calendar's name; default \"Birthdays and\n"
    "                        anniversaries\"\n"
    "      --csv-raw         CSV fields as they are; by default a text field that\n"
    "                        begins with =, +, -, @, a tab or a CR gets a leading\n"
    "                        apostrophe, so that a spreadsheet never runs it\n"
    "  -o, --output FILE     write FILE (replaced whole, or left as it was on a\n"
    "                        failure) instead of standard output\n"
    "  -q, --quiet           no warnings on standard error (errors are still told)\n"
    "      --help            this text\n"
    "      --version         the version\n"
    "\n"
    "Exit status: 0 when the lists were written, 1 when the database or the\n"
    "output could not be read or written, 2 for a bad command line.\n";

// The options that take a value, by every name they answer to.
enum class Key { List, Format, Year, Upcoming, From, Feb29, WeekStart, Title, Output };

const std::map<std::string_view, Key>& valueOptions() {
  static const std::map<std::string_view, Key> options = {
      {"-l", Key::List},          {"--list", Key::List},     {"-f", Key::Format},
      {"--format", Key::Format},  {"-y", Key::Year},         {"--year", Key::Year},
      {"--upcoming", Key::Upcoming}, {"--from", Key::From},  {"--feb29", Key::Feb29},
      {"--week-start", Key::WeekStart}, {"--title", Key::Title}, {"-o", Key::Output},
      {"--output", Key::Output}};
  return options;
}

std::optional<int> wholeNumber(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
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

// Settles one option's value; an error text when the value is not one it takes.
std::string apply(Options& options, Key key, std::string_view value,
                  std::optional<std::chrono::year_month_day>& from, bool& yearGiven) {
  switch (key) {
    case Key::List: {
      options.lists.clear();
      std::size_t start = 0;
      for (;;) {
        const std::size_t comma = value.find(',', start);
        const std::string_view name = value.substr(start, comma - start);
        const std::optional<lists::ListKind> kind = listKind(name);
        if (!kind) return "unknown list '" + std::string(name) + "'";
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
      if (it == formats.end()) return "unknown format '" + std::string(value) + "'";
      options.format = it->second;
      return {};
    }
    case Key::Year: {
      const std::optional<int> year = wholeNumber(value);
      if (!year || *year < 1 || *year > 9999) return "the year must be from 1 to 9999";
      options.year = *year;
      yearGiven = true;
      return {};
    }
    case Key::Upcoming: {
      const std::optional<int> days = wholeNumber(value);
      if (!days || *days < 1 || *days > 366) return "--upcoming takes 1 to 366 days";
      options.upcoming = Upcoming{{}, *days};
      return {};
    }
    case Key::From:
      from = isoDate(value);
      if (!from) return "--from takes a date as YYYY-MM-DD";
      return {};
    case Key::Feb29:
      if (value == "feb28") options.feb29 = Feb29Rule::Feb28;
      else if (value == "mar1") options.feb29 = Feb29Rule::Mar1;
      else return "--feb29 takes feb28 or mar1";
      return {};
    case Key::WeekStart:
      if (value == "monday") options.weekStart = WeekStart::Monday;
      else if (value == "sunday") options.weekStart = WeekStart::Sunday;
      else return "--week-start takes monday or sunday";
      return {};
    case Key::Title:
      if (!text::isUtf8(value)) return "the title is not UTF-8 text";
      options.title = std::string(value);
      return {};
    case Key::Output:
      if (value.empty()) return "-o takes a file name";
      options.output = std::filesystem::path(std::string(value));
      return {};
  }
  return {};
}

CommandLine usageError(std::string error) {
  CommandLine line;
  line.action = Action::UsageError;
  line.error = std::move(error);
  return line;
}

}  // namespace

std::string_view usageLine() { return kUsage; }
std::string_view helpText() { return kHelp; }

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
    case lists::ListKind::AllBirthdays: return "All birthdays";
    case lists::ListKind::LivingBirthdays: return "Birthdays only for those living";
    case lists::ListKind::AllMarriages: return "All marriages";
    case lists::ListKind::LivingMarriages: return "Marriages only for those living";
    case lists::ListKind::AllDeaths: return "All deaths";
  }
  return {};
}

CommandLine parseCommandLine(const std::vector<std::string_view>& arguments,
                             std::chrono::year_month_day today) {
  CommandLine line;
  Options& options = line.options;
  std::vector<std::string_view> operands;
  std::optional<std::chrono::year_month_day> from;
  bool yearGiven = false;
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
    if (argument == "--milestones") {
      options.milestones = true;
      continue;
    }
    if (argument == "--quiet" || argument == "-q") {
      options.quiet = true;
      continue;
    }
    if (argument == "--csv-raw") {
      options.csvRaw = true;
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
    if (name == "--milestones" || name == "--quiet" || name == "--csv-raw")
      return usageError(std::string(name) + " takes no value");
    const auto it = valueOptions().find(name);
    if (it == valueOptions().end()) return usageError("unknown option '" + std::string(name) + "'");
    if (!value) {
      if (i + 1 == arguments.size()) return usageError(std::string(name) + " needs a value");
      value = arguments[++i];
    }
    if (std::string error = apply(options, it->second, *value, from, yearGiven); !error.empty())
      return usageError(std::move(error));
  }
  if (operands.empty()) return usageError("no database folder given");
  if (operands.size() > 1) return usageError("one database folder only");
  options.folder = std::filesystem::path(std::string(operands.front()));
  if (options.upcoming) {
    if (yearGiven) return usageError("--year and --upcoming cannot be used together");
    options.upcoming->from = from.value_or(today);
    options.year = static_cast<int>(options.upcoming->from.year());
  } else {
    if (from) return usageError("--from needs --upcoming");
    if (!yearGiven) options.year = static_cast<int>(today.year());
  }
  return line;
}

}  // namespace corvandel::pafcal
