#include "pafcal/run.h"

#include <charconv>
#include <memory>
#include <variant>

#include "lists/selection.h"
#include "pafcal/calendar.h"
#include "pafcal/calendar_words.h"
#include "pafcal/database_folder.h"
#include "gedcom/family_circle.h"
#include "pafcal/find_people.h"
#include "pafcal/formats.h"
#include "pafcal/gedcom_file.h"
#include "pafcal/gedcom_records.h"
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
    const std::string file = (options.input / (birthdays ? "INDIV2.DAT" : "MARR2.DAT")).string();
    const i18n::Args args = {{"file", file}, {"count", count}};
    if (count < 0) return phrases.tr("{file}: the header count {count} is below 0", args);
    return phrases.tr(
        "{file}: the header count {count} is more than the 16383 records a list can hold", args);
  }
  return {};
}

// The records a run reads, with what holds them: a PAF folder's snapshot, or a
// GEDCOM file's tree.
struct OpenedRecords {
  std::unique_ptr<paf::Snapshot> snapshot;
  std::unique_ptr<FamilyRecords> records;
  GedcomRecords* gedcom = nullptr;  // records, when they are a GEDCOM file's
  std::vector<std::string> notes;  // warnings of their own (a PAF folder's missing files)
};

// A folder (or a path that is nothing) is a PAF database; anything else is
// read as a GEDCOM file.
bool isGedcomPath(const std::filesystem::path& input) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(input, ec);
  return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

// The records of the input, a GEDCOM file or a PAF folder; an error line when
// they cannot be read.
std::variant<OpenedRecords, std::string> openRecords(const Options& options, bool gedcomInput,
                                                     WarningLog& warnings,
                                                     const i18n::Phrases& phrases) {
  OpenedRecords opened;
  if (gedcomInput) {
    std::variant<LoadedGedcom, i18n::Message> loaded = loadGedcom(options.input, warnings);
    if (auto* error = std::get_if<i18n::Message>(&loaded)) return phrases.text(*error);
    LoadedGedcom& gedcom = std::get<LoadedGedcom>(loaded);
    auto records = std::make_unique<GedcomRecords>(
        std::move(gedcom.tree), folderHash(gedcom.file), options.includePrivate);
    opened.gedcom = records.get();
    opened.records = std::move(records);
    return opened;
  }
  std::variant<LoadedDatabase, std::string> loaded = loadDatabase(options.input, phrases);
  if (auto* error = std::get_if<std::string>(&loaded)) return *error;
  LoadedDatabase& database = std::get<LoadedDatabase>(loaded);
  opened.snapshot = std::make_unique<paf::Snapshot>(std::move(database.image));
  if (std::string refused = refusedCount(options, *opened.snapshot, phrases); !refused.empty())
    return refused;
  opened.records =
      std::make_unique<PafFolderRecords>(*opened.snapshot, folderHash(database.folder));
  opened.notes = std::move(database.warnings);
  return opened;
}

// Writes the output whole with write, or an error line.
template <class Write>
std::optional<std::string> writeOutput(const Options& options, const i18n::Phrases& phrases,
                                       Write&& write) {
  std::variant<std::unique_ptr<OutputFile>, std::string> output =
      OutputFile::open(options.output, phrases);
  if (auto* error = std::get_if<std::string>(&output)) return *error;
  OutputFile& out = *std::get<0>(output);
  write(out);
  return out.finish();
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
  const i18n::Language& language = chosen.language;
  const i18n::Phrases& phrases = language.phrases;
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

  const bool gedcomInput = isGedcomPath(options.input);
  // A PAF folder's family links are not read, so neither option has anything to go by.
  if ((options.relativesOf || options.find) && !gedcomInput) {
    errors << kProgram
           << phrases.tr("{option} needs a GEDCOM file: the family links of a PAF folder are not read",
                         {{"option", options.find ? "--find" : "--relatives-of"}})
           << "\n"
           << usageLine(phrases);
    return kExitUsage;
  }

  WarningLog readWarnings;
  std::variant<OpenedRecords, std::string> opened = openRecords(options, gedcomInput, readWarnings, phrases);
  if (auto* error = std::get_if<std::string>(&opened)) {
    errors << kProgram << *error << "\n";
    return kExitFailed;
  }
  OpenedRecords& input = std::get<OpenedRecords>(opened);
  FamilyRecords& records = *input.records;
  const auto tellReadWarnings = [&] {
    if (options.quiet) return;
    for (const std::string& warning : input.notes) errors << kProgram << warning << "\n";
    for (const std::string& warning : readWarnings.lines(language))
      errors << kProgram << warning << "\n";
  };

  if (options.find) {
    std::string found;
    for (const std::string& line :
         findPeople(input.gedcom->tree(), *options.find, options.includePrivate))
      found += line + "\n";
    if (std::optional<std::string> failure =
            writeOutput(options, phrases, [&found](Sink& out) { out.write(found); })) {
      errors << kProgram << *failure << "\n";
      return kExitFailed;
    }
    tellLanguage();
    tellReadWarnings();
    return kExitWritten;
  }
  if (options.relativesOf) {
    const gedcom::FamilyTree& tree = input.gedcom->tree();
    const std::optional<std::uint32_t> person = tree.findIndividual(*options.relativesOf);
    if (!person) {
      errors << kProgram
             << phrases.tr("{file}: no individual @{xref}@",
                           {{"file", options.input.string()}, {"xref", *options.relativesOf}})
             << "\n";
      return kExitFailed;
    }
    input.gedcom->keepOnly(gedcom::familyCircle(tree, *person, options.degree));
  }
  Calendar calendar = makeCalendar(options, records, language);
  calendar.generated = *generated;

  if (const std::optional<std::string> failure = writeOutput(
          options, phrases, [&](Sink& out) { writeFormat(calendar, options.format, out); })) {
    errors << kProgram << *failure << "\n";
    return kExitFailed;
  }
  // Warnings tell of what was written, so a run that failed gives only its reason.
  tellLanguage();
  tellReadWarnings();
  if (options.quiet) return kExitWritten;
  const ReadSummary summary = records.summary();
  if (summary.privateRecords != 0)
    calendar.warnings.warn(
        WarningKind::Private,
        phrases.trn("{count} private record left out (--include-private keeps them)",
                    "{count} private records left out (--include-private keeps them)",
                    static_cast<long long>(summary.privateRecords),
                    {{"count", language.dates.number(summary.privateRecords)}}));
  for (const std::string& warning : calendar.warnings.lines(language))
    errors << kProgram << warning << "\n";
  errors << kProgram << summaryLine(summary, language) << "\n";
  return kExitWritten;
}

}  // namespace corvandel::pafcal
