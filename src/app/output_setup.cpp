#include "app/output_setup.h"

#include <array>
#include <string>

#include "output/line_output.h"
#include "text/ascii_case.h"

namespace corvandel::app {

namespace {

constexpr std::array<std::string_view, 3> kDatabaseFiles = {"INDIV2.DAT", "MARR2.DAT",
                                                            "NAME2.DAT"};

bool isDatabaseFile(const tui::DosFileSystem& fileSystem, const ProgramState& state) {
  for (std::string_view name : kDatabaseFiles)
    if (fileSystem.sameFile(state.outputPath, state.dbPath + std::string(name))) return true;
  return false;
}

void dropPrintJob(tui::Pc& pc) {
  pc.console().dropPrintJob();
  pc.printerRules() = tui::LineRules(tui::LineRules::kPrinterWidth);
}

// A close that the user gave up still frees the channel for the next list.
void closeOutputFile(tui::Pc& pc, tui::FaultReport& report) {
  if (retryStep(report, [&] { return pc.files().closeChannel(kOutputChannel); }) ==
      tui::StepResult::GaveUp)
    pc.files().closeAll();
}

}  // namespace

tui::StepResult openOutputFile(tui::Pc& pc, tui::FaultReport& report, const ProgramState& state) {
  return retryStep(report, [&]() -> std::optional<tui::Fault> {
    if (isDatabaseFile(pc.fileSystem(), state)) return tui::Fault{tui::faults::kCannotOpen};
    return pc.files().openOutput(state.outputPath, kOutputChannel);
  });
}

void showWritingNotice(tui::ScreenModel& screen, std::string_view outputPath) {
  const std::string shown = text::upperCaseAscii(outputPath);
  static_cast<void>(screen.locate(12, 20));
  static_cast<void>(screen.setColours(14, 4));
  screen.writeText("Writing to file: ");
  screen.writeText(shown);
  static_cast<void>(screen.setColours(kNormalColours.foreground, kNormalColours.background));
}

void finishList(tui::Pc& pc, tui::FaultReport& report, output::OutputTarget target) {
  if (target == output::OutputTarget::Printer) {
    const auto closingLine = [](tui::LineRules& rules, std::string& bytes) {
      rules.writeText(bytes, "\x12\x0C");
      rules.endLine(bytes);
    };
    const auto print = [&](const std::string& bytes) { return pc.printLine(bytes); };
    if (output::sendWholeLine(report, pc.printerRules(), closingLine, print) ==
        tui::StepResult::GaveUp) {
      dropPrintJob(pc);
      return;
    }
    if (retryStep(report, [&] { return pc.console().endPrintJob(); }) == tui::StepResult::GaveUp)
      dropPrintJob(pc);
  } else if (target == output::OutputTarget::File) {
    closeOutputFile(pc, report);
  }
}

void abandonList(tui::Pc& pc, tui::FaultReport& report, output::OutputTarget target) {
  if (target == output::OutputTarget::Printer)
    dropPrintJob(pc);
  else if (target == output::OutputTarget::File)
    closeOutputFile(pc, report);
}

}  // namespace corvandel::app
