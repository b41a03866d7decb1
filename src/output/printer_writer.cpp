/*
 * Prints a list page by page, sending every line through sendWholeLine with the line rules that
 * belong to the Pc. printList takes the entries one at a time and counts each printed line; at the
 * page limit it sends a form feed and calls printTitleBlock, which prints the heading again and
 * resets the count. A step that gives up ends the printing there, with the earlier lines already
 * sent.
 */
#include "output/printer_writer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "output/line_output.h"
#include "output/list_entry.h"

namespace corvandel::output {

namespace {

constexpr char kFormFeed = '\x0C';

// The printer's rules are handed over by reference, so the state left by a line that has gone
// carries over to the next, and a failed line leaves no trace in them.
template <class Build>
[[nodiscard]] tui::StepResult printWholeLine(tui::Pc& pc, tui::FaultReport& report,
                                             Build&& build) {
  return sendWholeLine(report, pc.printerRules(), build,
                       [&](const std::string& bytes) { return pc.printLine(bytes); });
}

[[nodiscard]] tui::StepResult printEmptyLine(tui::Pc& pc, tui::FaultReport& report) {
  return printWholeLine(pc, report,
                        [](tui::LineRules& rules, std::string& bytes) { rules.endLine(bytes); });
}

}  // namespace

tui::StepResult printTitleBlock(tui::Pc& pc, tui::FaultReport& report, lists::ListKind kind,
                                int& lineCount) {
  const bool birthdays = lists::isBirthdayList(kind);
  const std::string_view title = birthdays ? "Birthday List" : "Anniversary List";
  // Both titles sit near the middle of 80 columns: 13 characters from column 34 end at 46, and 16
  // from column 32 end at 47.
  const int titleColumn = birthdays ? 34 : 32;
  const auto titleLine = [&](tui::LineRules& rules, std::string& bytes) {
    rules.tabTo(bytes, titleColumn);
    rules.writeText(bytes, title);
    rules.endLine(bytes);
  };
  const auto headingLine = [&](tui::LineRules& rules, std::string& bytes) {
    rules.writeText(bytes, columnHeading(kind));
    rules.endLine(bytes);
  };
  // The || chain prints from left to right and stops at the first step given up, so lineCount
  // changes only after the whole block is out.
  if (printWholeLine(pc, report, titleLine) == tui::StepResult::GaveUp ||
      printEmptyLine(pc, report) == tui::StepResult::GaveUp ||
      printEmptyLine(pc, report) == tui::StepResult::GaveUp ||
      printWholeLine(pc, report, headingLine) == tui::StepResult::GaveUp)
    return tui::StepResult::GaveUp;
  // Set, not added to, so that every page starts from the same count: 54 entries take it from 6 to
  // 60.
  lineCount = kLinesAfterTitleBlock;
  return tui::StepResult::Done;
}

tui::StepResult printList(tui::Pc& pc, tui::FaultReport& report, lists::ListKind kind,
                          std::int32_t keptCount, const EntrySource& entries) {
  // The two empty lines below are not counted here; the value that printTitleBlock sets already
  // includes them.
  int lineCount = 0;
  if (printEmptyLine(pc, report) == tui::StepResult::GaveUp ||
      printEmptyLine(pc, report) == tui::StepResult::GaveUp ||
      printTitleBlock(pc, report, kind, lineCount) == tui::StepResult::GaveUp)
    return tui::StepResult::GaveUp;
  for (std::int32_t i = 1; i <= keptCount; ++i) {
    std::optional<ListEntry> entry = entries(i);
    if (!entry) return tui::StepResult::GaveUp;
    const auto entryLine = [&](tui::LineRules& rules, std::string& bytes) {
      writeEntryLine(rules, bytes, *entry);
    };
    if (printWholeLine(pc, report, entryLine) == tui::StepResult::GaveUp)
      return tui::StepResult::GaveUp;
    // Counted only once the line has gone, so a retried line counts once.
    ++lineCount;
    // The test follows every entry, the last one too, so a list of exactly 54 entries also ends
    // with a form feed and a new title block.
    if (lineCount == kLinesPerPage) {
      // The form feed is not a printable character; the line end after it
      // leaves the new page's first line empty.
      const auto pageBreak = [](tui::LineRules& rules, std::string& bytes) {
        // The length is given because kFormFeed is a single character without a terminating zero.
        rules.writeText(bytes, std::string_view(&kFormFeed, 1));
        rules.endLine(bytes);
      };
      if (printWholeLine(pc, report, pageBreak) == tui::StepResult::GaveUp ||
          printTitleBlock(pc, report, kind, lineCount) == tui::StepResult::GaveUp)
        return tui::StepResult::GaveUp;
    }
  }
  return tui::StepResult::Done;
}

}  // namespace corvandel::output
