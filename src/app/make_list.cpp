#include "app/make_list.h"

#include <cassert>
#include <optional>

#include "lists/progress.h"
#include "lists/selection.h"
#include "lists/sort.h"
#include "output/file_writer.h"
#include "output/list_entry.h"
#include "output/printer_writer.h"
#include "output/viewer.h"
#include "paf/database.h"

namespace corvandel::app {

tui::StepResult makeList(tui::Pc& pc, tui::FaultReport& report, const ListRequest& request) {
  paf::Database database(pc.files(), report, request.dbPath);
  const lists::ListKind kind = request.listKind;
  std::optional<lists::SelectedList> list =
      lists::isBirthdayList(kind)
          ? lists::selectBirthdays(pc, report, database, kind, request.individualCount,
                                   request.currentYear)
          : lists::selectMarriages(pc, report, database, kind, request.marriageCount,
                                   request.currentYear);
  if (!list) return tui::StepResult::GaveUp;

  lists::clearProgressRows(pc.screen());
  lists::showSortingNotice(pc);
  lists::sortList(*list);
  lists::clearProgressRows(pc.screen());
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
