#include "app/fault_report.h"

#include "app/backdrop.h"
#include "app/program_state.h"

namespace corvandel::app {

tui::AfterFault ProgramFaultReport::show(tui::Fault fault) {
  tui::ScreenModel& screen = pc_.screen();
  static_cast<void>(screen.setColours(kAlertColours.foreground, kAlertColours.background));
  static_cast<void>(screen.locate(kAlertRow, kAlertColumn));
  if (fault.number == tui::faults::kPrinterNotReady) {
    screen.writeText(kPrinterNotOnMessage);
  } else if (fault.number == tui::faults::kOutOfPaper) {
    // Too long for the rest of row 13: the screen's rule ends the row first.
    screen.writeText(kOutOfPaperMessage);
  } else {
    screen.writeText("Error number ");
    screen.writeNumber(fault.number);
    screen.writeText(" has occurred.");
  }
  screen.endLine();

  const bool retryable = tui::canRetry(fault);
  if (retryable) {
    static_cast<void>(screen.locate(kHintRow, kAlertColumn));
    screen.writeText(kRetryHint);
    screen.endLine();
  }

  // A click is any key but Esc; the wheel means nothing here.
  tui::Input input = pc_.waitInput();
  while (input.mouse && !input.isClick()) input = pc_.waitInput();
  const tui::KeyCode key = input.key;
  drawBackdrop(screen);
  pc_.present();
  if (!retryable || key == tui::keys::kEsc) return tui::AfterFault::GiveUp;
  return tui::AfterFault::Retry;
}

}  // namespace corvandel::app
