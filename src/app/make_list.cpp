#include "app/make_list.h"

namespace corvandel::app {

// Until the list builder lands, every list is empty.
tui::StepResult makeList(tui::Pc&, tui::FaultReport&, const ListRequest&) {
  return tui::StepResult::Done;
}

}  // namespace corvandel::app
