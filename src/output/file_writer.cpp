/*
 * Writes a list to an open file channel line by line, asking the entry source for each entry just
 * before its line is built. The plain form starts with the column heading and takes its entry
 * layout from writeEntryLine, while the comma-delimited form has no heading and takes finished
 * lines from csvLine. Both go out through the same send step, so a fault repeats one line and
 * leaves those before it alone.
 */
#include "output/file_writer.h"

#include <cstdint>
#include <optional>

#include "output/line_output.h"
#include "output/progress.h"
#include "tui/line_rules.h"
#include "tui/screen_model.h"

namespace corvandel::output {

namespace {

// numberText leaves a sign place before the digits; stripping turns " 7" into "7", so no blank
// follows a comma.
[[nodiscard]] std::string decimal(long value) { return stripLeadingBlanks(tui::numberText(value)); }

// A double quote inside the quoted text is doubled, so that CSV readers get the
// text back whole.
[[nodiscard]] std::string quoteDoubled(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size());
  for (const char c : text) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted;
}

}  // namespace

std::string stripLeadingBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string csvLine(const ListEntry& entry) {
  tui::LineRules rules(0);
  std::string bytes;
  rules.writeText(bytes, decimal(entry.month) + "," + decimal(entry.day) + "," +
                             decimal(entry.year) + ",\"");
  // Only this part holds database text, so it alone goes through writeLiteral. An anniversary
  // csvText begins with its padded number column: "   12 A and B" is written as "12 A and B".
  rules.writeLiteral(bytes, quoteDoubled(stripLeadingBlanks(entry.csvText)));
  rules.writeText(bytes, "\"");
  rules.endLine(bytes);
  return bytes;
}

tui::StepResult writeListFile(tui::Pc& pc, tui::FaultReport& report, lists::ListKind kind,
                              std::int32_t keptCount, const EntrySource& entries, bool csvMode,
                              int channel) {
  tui::LineRules rules(0);
  const auto send = [&](const std::string& bytes) {
    return pc.files().writeLine(channel, bytes);
  };
  if (!csvMode) {
    const auto headingLine = [&](tui::LineRules& lineRules, std::string& bytes) {
      lineRules.writeText(bytes, columnHeading(kind));
      lineRules.endLine(bytes);
    };
    if (sendWholeLine(report, rules, headingLine, send) == tui::StepResult::GaveUp)
      return tui::StepResult::GaveUp;
  }
  for (std::int32_t i = 1; i <= keptCount; ++i) {
    // Read outside the retried step, so a line that is sent again uses the same entry without
    // another database read.
    std::optional<ListEntry> entry = entries(i);
    if (!entry) return tui::StepResult::GaveUp;
    // The scale and colours are set again for each entry, because a fault report may have drawn
    // over them since the last one.
    beginProgress(pc.screen());
    showProgress(pc, i, keptCount);
    const auto entryLine = [&](tui::LineRules& lineRules, std::string& bytes) {
      // csvLine works with line rules of its own and includes the line end, so lineRules stays
      // unchanged in this branch.
      if (csvMode)
        bytes += csvLine(*entry);
      else
        writeEntryLine(lineRules, bytes, *entry);
    };
    if (sendWholeLine(report, rules, entryLine, send) == tui::StepResult::GaveUp)
      return tui::StepResult::GaveUp;
  }
  return tui::StepResult::Done;
}

}  // namespace corvandel::output
