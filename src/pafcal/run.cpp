#include "pafcal/run.h"

#include <charconv>
#include <memory>
#include <variant>

#include "lists/selection.h"
#include "pafcal/calendar.h"
#include "pafcal/calendar_words.h"
#include "pafcal/database_folder.h"
#include "pafcal/formats.h"
#include "pafcal/options.h"
#include "pafcal/output_file.h"
#include "pafcal/paf_folder_records.h"
#include "paf/snapshot.h"

namespace corvandel::pafcal {

namespace {

constexpr std::string_view kProgram = "pafcal: ";

// The time the calendar says it was made: SOURCE_DATE_EPOCH when it is set,
// so that the same database gives the same bytes; otherwise now.
std::optional<std::int64_t> generatedAt(const RunContext& context) {
  if (!context.sourceDateEpoch) return context.now;
  const std::string& text = *context.sourceDateEpoch;
  std::int64_t seconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || seconds < 0 ||
      seconds > kLastIsoSecond)
    return std::nullopt;
  return seconds;
}

// The first chosen list whose file's header count the arrays cannot hold, as
// an error line; empty when every count is held.
std::string refusedCount(const Options& options, const paf::Snapshot& snapshot,
                         const i18n::Phrases& phrases) {
  for (lists::ListKind kind : options.lists) {
    const bool birthdays = !lists::isMarriageList(kind);
    const std::int32_t count = birthdays ? snapshot.individualCount() : snapshot.marriageCount();
    if (lists::arraysHold(count)) continue;
    const std::string file = (options.folder / (birthdays ? "INDIV2.DAT" : "MARR2.DAT")).string();
    const i18n::Args args = {{"file", file}, {"count", count}};
    if (count < 0) return phrases.tr("{file}: the header count {count} is below 0", args);
    return phrases.tr("{file}: the header count {count} is more than the 16383 records a list can hold",
                      args);
  }
  return {};
}

void writeFormat(const Calendar& calendar, Format format, Sink& out) {
  switch (format) {
    case Format::Text: writeText(calendar, out); return;
    case Format::Csv: writeCsv(calendar, out); return;
    case Format::Json: writeJson(calendar, out); return;
    case Format::Ics: writeIcs(calendar, out); return;
    case Format::Html: writeHtml(calendar, out); return;
  }
}

}  // namespace

int runPafcal(const std::vector<std::string_view>& arguments, const RunContext& context,
              std::ostream& errors) {
  const CommandLine command = parseCommandLine(arguments, context.today);
  i18n::ChosenLanguage chosen = i18n::chooseLanguage(command.options.language, context.language,
                                                     context.catalogFolders, kTextDomain);
  const i18n::Phrases& phrases = chosen.language.phrases;
  // A language asked for but not spoken is told of beside what was written.
  const auto tellLanguage = [&] {
    if (!chosen.warning.empty() && !command.options.quiet)
      errors << kProgram << chosen.warning << "\n";
  };
  switch (command.action) {
    case CommandLine::Action::Help: {
      std::unique_ptr<OutputFile> out = std::get<0>(OutputFile::open(std::nullopt));
      out->write(usageLine(phrases) + "\n" + helpText(phrases));
      tellLanguage();
      return out->finish() ? kExitFailed : kExitWritten;
    }
    case CommandLine::Action::Version: {
      std::unique_ptr<OutputFile> out = std::get<0>(OutputFile::open(std::nullopt));
      out->write("pafcal " CORVANDEL_VERSION "\n");
      return out->finish() ? kExitFailed : kExitWritten;
    }
    case CommandLine::Action::UsageError:
      tellLanguage();
      errors << kProgram << usageProblemText(command.error, phrases) << "\n" << usageLine(phrases);
      return kExitUsage;
    case CommandLine::Action::Run:
      break;
  }
  const Options& options = command.options;
  const std::optional<std::int64_t> generated = generatedAt(context);
  if (!generated) {
    errors << kProgram
           << phrases.tr("SOURCE_DATE_EPOCH is not a number of seconds from 1970 to 9999") << "\n";
    return kExitUsage;
  }

  std::variant<LoadedDatabase, std::string> loaded = loadDatabase(options.folder, phrases);
  if (auto* error = std::get_if<std::string>(&loaded)) {
    errors << kProgram << *error << "\n";
    return kExitFailed;
  }
  LoadedDatabase& database = std::get<LoadedDatabase>(loaded);
  paf::Snapshot snapshot(std::move(database.image));
  if (const std::string refused = refusedCount(options, snapshot, phrases);
      !refused.empty()) {
    errors << kProgram << refused << "\n";
    return kExitFailed;
  }
  PafFolderRecords records(snapshot, folderHash(database.folder));
  Calendar calendar = makeCalendar(options, records, std::move(chosen.language));
  calendar.generated = *generated;

  std::variant<std::unique_ptr<OutputFile>, std::string> opened =
      OutputFile::open(options.output, calendar.language.phrases);
  if (auto* error = std::get_if<std::string>(&opened)) {
    errors << kProgram << *error << "\n";
    return kExitFailed;
  }
  OutputFile& out = *std::get<0>(opened);
  writeFormat(calendar, options.format, out);
  if (const std::optional<std::string> failure = out.finish()) {
    errors << kProgram << *failure << "\n";
    return kExitFailed;
  }
  // Warnings tell of what was written, so a run that failed gives only its reason.
  if (options.quiet) return kExitWritten;
  tellLanguage();
  for (const std::string& warning : database.warnings) errors << kProgram << warning << "\n";
  for (const std::string& warning : calendar.warnings.lines(calendar.language))
    errors << kProgram << warning << "\n";
  errors << kProgram << summaryLine(records.summary(), calendar.language) << "\n";
  return kExitWritten;
}

}  // namespace corvandel::pafcal
