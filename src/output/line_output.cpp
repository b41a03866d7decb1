/*
 * Lays out an entry line for printer and plain file alike, with database text passed through
 * writeLiteral.
 */
#include "output/line_output.h"

namespace corvandel::output {

void writeEntryLine(tui::LineRules& rules, std::string& bytes, const ListEntry& entry) {
  rules.writeText(bytes, entry.dateText);
  rules.tabTo(bytes, 20);
  rules.writeLiteral(bytes, entry.entryText);
  rules.endLine(bytes);
}

}  // namespace corvandel::output
