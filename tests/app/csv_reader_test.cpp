// A comma-delimited list read back by a real CSV reader (Python's csv module).
#include <gtest/gtest.h>

#include <filesystem>

#include "app/channel_database.h"
#include "app/make_list.h"
#include "lists/sort.h"
#include "output/file_writer.h"
#include "output/harness.h"
#include "support/child_process.h"
#include "support/fixture_database.h"

namespace corvandel::app {
namespace {

using output::testing::Machine;
using testing::ScriptedReport;

// Reads the CSV file as bytes (Latin-1 keeps every byte as one character) and
// writes each record's fields separated by 0x1F, records ended by 0x1E.
constexpr const char* kReader = R"(import csv, sys
with open(sys.argv[1], newline='', encoding='latin-1') as source, \
     open(sys.argv[2], 'w', newline='', encoding='latin-1') as target:
    for record in csv.reader(source):
        target.write('\x1f'.join(record) + '\x1e')
)";

// Runs python3 with the reader; false when it could not run.
bool readBack(const std::filesystem::path& csvPath, const std::filesystem::path& outPath) {
  return testing::runProgram({"python3", "-c", kReader, csvPath.string(), outPath.string()}) == 0;
}

// The records of the reader's output, each a list of fields.
std::vector<std::vector<std::string>> records(const std::string& text) {
  std::vector<std::vector<std::string>> result;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\x1e', start)) != std::string::npos; start = end + 1) {
    std::vector<std::string> fields;
    const std::string record = text.substr(start, end - start);
    std::size_t from = 0;
    for (std::size_t bar; (bar = record.find('\x1f', from)) != std::string::npos; from = bar + 1)
      fields.push_back(record.substr(from, bar - from));
    fields.push_back(record.substr(from));
    result.push_back(fields);
  }
  return result;
}

std::string blanked(std::string text) {
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  return text;
}

TEST(CsvReader, SampleListsReadBackIntoTheirFields) {
  const std::filesystem::path family =
      std::filesystem::path(CORVANDEL_TEST_DIR) / ".." / "sample" / "family.txt";
  if (!std::filesystem::exists(family)) GTEST_SKIP() << "no sample family";
  testing::TempDirectory database;
  testing::writeDatabase(testing::readFile(family), database.path());
  bool sawQuote = false;
  for (const lists::ListKind kind : {lists::ListKind::AllBirthdays, lists::ListKind::AllMarriages}) {
    SCOPED_TRACE(static_cast<int>(kind));
    Machine machine;
    ScriptedReport report;
    ListRequest request;
    request.listKind = kind;
    request.outputTarget = output::OutputTarget::File;
    request.csvMode = true;
    request.dbPath = database.dbPath();
    request.currentYear = 2026;
    // The header counts as the program reads them: the decimal text of bytes 2 to 11.
    const auto headerCount = [&](const char* file) {
      return std::stoi(testing::readFile(database.path() / file).substr(1, 10));
    };
    request.individualCount = headerCount("INDIV2.DAT");
    request.marriageCount = headerCount("MARR2.DAT");
    ASSERT_FALSE(machine.pc.files().openOutput("LIST.CSV", 1));
    ASSERT_EQ(makeList(machine.pc, report, request), tui::StepResult::Done);
    ASSERT_FALSE(machine.pc.files().closeChannel(1));

    const std::filesystem::path fields = machine.directory.path() / "fields.txt";
    if (!readBack(machine.directory.path() / "LIST.CSV", fields)) GTEST_SKIP() << "no python3";
    const std::vector<std::vector<std::string>> read = records(testing::readFile(fields));

    // What the list holds, entry by entry in sorted order.
    ChannelDatabase reader(machine.pc.files(), report, request.dbPath);
    std::optional<lists::SelectedList> list = lists::selectList(
        reader, kind, request.individualCount, request.marriageCount, 2026);
    ASSERT_TRUE(list);
    lists::sortList(*list);
    ASSERT_GT(list->keptCount, 0);
    ASSERT_EQ(read.size(), static_cast<std::size_t>(list->keptCount));
    for (std::int32_t i = 1; i <= list->keptCount; ++i) {
      SCOPED_TRACE(i);
      std::optional<output::ListEntry> entry =
          output::buildListEntry(reader, kind, list->recordIds[static_cast<std::size_t>(i)]);
      ASSERT_TRUE(entry);
      const std::vector<std::string> expected = {
          std::to_string(entry->month), std::to_string(entry->day), std::to_string(entry->year),
          blanked(output::stripLeadingBlanks(entry->csvText))};
      EXPECT_EQ(read[static_cast<std::size_t>(i - 1)], expected);
      if (entry->csvText.find('"') != std::string::npos) sawQuote = true;
    }
  }
  EXPECT_TRUE(sawQuote) << "the sample family holds no name with a double quote";
}

}  // namespace
}  // namespace corvandel::app
