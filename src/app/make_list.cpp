#include "app/make_list.h"

#include <cassert>
#include <optional>

#include "app/channel_database.h"
#include "lists/selection.h"
#include "lists/sort.h"
#include "output/file_writer.h"
#include "output/list_entry.h"
#include "output/printer_writer.h"
#include "output/progress.h"
#include "output/viewer.h"

namespace corvandel::app {

tui::StepResult makeList(tui::Pc& pc, tui::FaultReport& report, const ListRequest& request) {
  ChannelDatabase database(pc.files(), report, request.dbPath);
  const lists::ListKind kind = request.listKind;
  const std::int32_t count =
      lists::isBirthdayList(kind) ? request.individualCount : request.marriageCount;
  // No retry can make the arrays larger, so the report of fault 9 ends the list.
  if (!lists::arraysHold(count)) {
    report.show(tui::Fault{tui::faults::kSubscript});
    return tui::StepResult::GaveUp;
  }
  output::PassProgressRows progress(pc);
  std::optional<lists::SelectedList> list = lists::selectList(
      database, kind, request.individualCount, request.marriageCount, request.currentYear,
      [&progress](std::int32_t n, std::int32_t total) { progress.show(n, total); });
  if (!list) return tui::StepResult::GaveUp;

  output::clearProgressRows(pc.screen());
  output::showSortingNotice(pc);
  lists::sortList(*list);
  output::clearProgressRows(pc.screen());
  [[maybe_unused]] const auto fault = pc.screen().setColours(7, 1);
  assert(!fault && "the normal colours are in range");

  const output::EntrySource entries = output::databaseEntries(database, kind, *list);
  switch (request.outputTarget) {
    case output::OutputTarget::Screen:
      return output::viewList(pc, kind, list->keptCount, entries);
    case output::OutputTarget::Printer:
      return output::printList(pc, report, kind, list->keptCount, entries);
    case output::OutputTarget::File:
      return output::writeListFile(pc, report, kind, list->keptCount, entries, request.csvMode,
                                   request.outputChannel);
  }
  return tui::StepResult::Done;
}

}  // namespace corvandel::app
