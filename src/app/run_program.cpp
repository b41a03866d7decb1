#include "app/run_program.h"

#include <optional>
#include <string>
#include <string_view>

#include "app/backdrop.h"
#include "app/fault_report.h"
#include "app/file_exists.h"
#include "app/header_count.h"
#include "app/menus.h"
#include "app/output_setup.h"
#include "app/program_state.h"
#include "paf/number_text.h"
#include "tui/window.h"

namespace corvandel::app {

namespace {

using output::OutputTarget;

// The stages of the run; each one names the stage that follows it.
enum class Stage {
  DatabaseMenu,
  DatabaseCheck,
  OutputMenu,
  FileNameAndStyle,
  OutputSetUp,
  ListMenu,
  Exit,
  WindowFailed,
};

constexpr std::string_view kDatabasePrompt = "Location of PAF database: ";
constexpr std::string_view kOutputPrompt = "Location and name of file: ";
constexpr int kPromptRow = 18;

class ProgramFlow {
 public:
  ProgramFlow(tui::Pc& pc, const ListStep& listStep)
      : pc_(pc), screen_(pc.screen()), report_(pc), listStep_(listStep) {}

  RunOutcome run();

 private:
  Stage databaseMenu();
  Stage databaseCheck();
  Stage outputMenu();
  Stage fileNameAndStyle();
  Stage outputSetUp();
  Stage listMenu();
  RunOutcome exitProgram();
  RunOutcome windowFailed();

  // Shows a menu on the shared descriptor; false after a configuration error,
  // which is kept for windowFailed.
  bool showMenu(const tui::MenuText& items, std::string_view title);
  void useColours(ColourPair colours) {
    static_cast<void>(screen_.setColours(colours.foreground, colours.background));
  }
  void locate(int row, int column) { static_cast<void>(screen_.locate(row, column)); }
  void clearPromptRow();

  tui::Pc& pc_;
  tui::ScreenModel& screen_;
  ProgramFaultReport report_;
  const ListStep& listStep_;
  ProgramState state_;
  tui::WindowSpec menu_ = menuSpec(kMenuTop, kMenuLeft);
  std::optional<tui::WindowError> windowError_;
};

RunOutcome ProgramFlow::run() {
  // The year of the start stays for the whole run.
  const std::string date = pc_.systemDate();
  const std::string_view yearText =
      date.size() > 4 ? std::string_view(date).substr(date.size() - 4) : std::string_view(date);
  state_.currentYear = paf::readNumber(yearText);
  Stage stage = Stage::DatabaseMenu;
  for (;;) {
    switch (stage) {
      case Stage::DatabaseMenu: stage = databaseMenu(); break;
      case Stage::DatabaseCheck: stage = databaseCheck(); break;
      case Stage::OutputMenu: stage = outputMenu(); break;
      case Stage::FileNameAndStyle: stage = fileNameAndStyle(); break;
      case Stage::OutputSetUp: stage = outputSetUp(); break;
      case Stage::ListMenu: stage = listMenu(); break;
      case Stage::Exit: return exitProgram();
      case Stage::WindowFailed: return windowFailed();
    }
  }
}

bool ProgramFlow::showMenu(const tui::MenuText& items, std::string_view title) {
  windowError_ = tui::showWindow(pc_, menu_, items, title, menuFooter());
  return !windowError_;
}

void ProgramFlow::clearPromptRow() {
  locate(kPromptRow, 1);
  useColours(kNormalColours);
  screen_.writeText(std::string(tui::ScreenModel::kColumns, ' '));
}

Stage ProgramFlow::databaseMenu() {
  menu_ = menuSpec(kMenuTop, kMenuLeft);
  useColours(kBackdropColours);
  drawBackdrop(screen_);
  if (!showMenu(databaseMenuText(), kDatabaseMenuTitle)) return Stage::WindowFailed;
  switch (menu_.result) {
    case 5: return Stage::Exit;
    case 1: state_.dbPath = "A:"; break;
    case 2: state_.dbPath = "B:"; break;
    case 3: state_.dbPath = "C:\\PAF\\DATA\\"; break;
    default:
      // "4.  Other" and Esc: the prompt and its echo keep the menu's highlight
      // colours.
      locate(kPromptRow, 25);
      state_.dbPath = pc_.readLine(kDatabasePrompt);
      if (state_.dbPath.empty() || state_.dbPath.back() != '\\') state_.dbPath += '\\';
      break;
  }
  return Stage::DatabaseCheck;
}

Stage ProgramFlow::databaseCheck() {
  const std::string individuals = state_.dbPath + "INDIV2.DAT";
  if (!fileExists(pc_.fileSystem(), individuals)) {
    useColours(kAlertColours);
    locate(kPromptRow, 5);
    screen_.writeText("The PAF data files do not exist in ");
    screen_.writeText(state_.dbPath);
    screen_.writeText(".  Hit any key to continue.");
    screen_.endLine();
    static_cast<void>(pc_.waitKey());
    return Stage::DatabaseMenu;
  }
  std::optional<std::int32_t> individualCount =
      tui::retryValue(report_, [&] { return readHeaderCount(pc_.files(), individuals); });
  if (!individualCount) return Stage::DatabaseMenu;
  std::optional<std::int32_t> marriageCount = tui::retryValue(
      report_, [&] { return readHeaderCount(pc_.files(), state_.dbPath + "MARR2.DAT"); });
  if (!marriageCount) return Stage::DatabaseMenu;
  state_.individualCount = *individualCount;
  state_.marriageCount = *marriageCount;
  return Stage::OutputMenu;
}

Stage ProgramFlow::outputMenu() {
  menu_.top = kMenuTop;
  menu_.left = kMenuLeft;
  menu_.result = 1;
  state_.csvMode = false;
  drawBackdrop(screen_);
  if (!showMenu(outputMenuText(), kOutputMenuTitle)) return Stage::WindowFailed;
  switch (menu_.result) {
    case 5: return Stage::Exit;
    case 1: state_.outputTarget = OutputTarget::Screen; return Stage::OutputSetUp;
    case 2: state_.outputTarget = OutputTarget::Printer; return Stage::OutputSetUp;
    case 3: state_.outputTarget = OutputTarget::File; return Stage::FileNameAndStyle;
    case 4: return Stage::DatabaseMenu;
    default: return Stage::OutputMenu;
  }
}

Stage ProgramFlow::fileNameAndStyle() {
  locate(kPromptRow, 15);
  useColours(kNormalColours);
  state_.outputPath = pc_.readLine(kOutputPrompt);
  clearPromptRow();
  // An empty name stands for PRINT.DAT before the test, so an existing
  // PRINT.DAT is not replaced without the question. Any entry of that name
  // counts, a hidden one or a device too.
  if (state_.outputPath.empty()) state_.outputPath = kDefaultOutputName;
  if (pc_.fileSystem().entryExists(state_.outputPath)) {
    locate(kPromptRow, 15);
    screen_.writeText(state_.outputPath);
    screen_.writeText(" already exists.  Overwrite it? (Y/N) ");
    const tui::KeyCode key = pc_.waitKey();
    clearPromptRow();
    if (key != 'Y' && key != 'y') return Stage::OutputMenu;
  }
  drawBackdrop(screen_);
  menu_.result = 1;
  if (!showMenu(fileStyleMenuText(), kFileStyleMenuTitle)) return Stage::WindowFailed;
  if (menu_.result == 2) state_.csvMode = true;
  return Stage::OutputSetUp;
}

Stage ProgramFlow::outputSetUp() {
  drawBackdrop(screen_);
  if (state_.outputTarget == OutputTarget::File) {
    if (openOutputFile(pc_, report_, state_) == tui::StepResult::GaveUp) return Stage::OutputMenu;
    showWritingNotice(screen_, state_.outputPath);
  }
  return Stage::ListMenu;
}

Stage ProgramFlow::listMenu() {
  menu_.top = kListMenuTop;
  menu_.left = kListMenuLeft;
  menu_.result = 1;
  useColours(kNormalColours);
  if (!showMenu(listMenuText(), kListMenuTitle)) return Stage::WindowFailed;
  drawBackdrop(screen_);
  if (menu_.result < 1 || menu_.result > 4) return Stage::Exit;

  state_.listKind = static_cast<lists::ListKind>(menu_.result);
  ListRequest request;
  request.listKind = state_.listKind;
  request.outputTarget = state_.outputTarget;
  request.csvMode = state_.csvMode;
  request.dbPath = state_.dbPath;
  request.individualCount = state_.individualCount;
  request.marriageCount = state_.marriageCount;
  request.currentYear = state_.currentYear;
  request.outputChannel = kOutputChannel;
  if (listStep_(pc_, report_, request) == tui::StepResult::GaveUp)
    abandonList(pc_, report_, state_.outputTarget);
  else
    finishList(pc_, report_, state_.outputTarget);
  return Stage::OutputMenu;
}

RunOutcome ProgramFlow::exitProgram() {
  screen_.clearScreen();
  pc_.files().closeAll();
  pc_.presentNow();
  return RunOutcome{0, ""};
}

RunOutcome ProgramFlow::windowFailed() {
  tui::fatalWindowError(pc_, *windowError_);
  return RunOutcome{0, windowError_->message};
}

}  // namespace

RunOutcome runProgram(tui::Pc& pc, const ListStep& listStep) {
  return ProgramFlow(pc, listStep).run();
}

RunOutcome runProgram(tui::Pc& pc) { return runProgram(pc, makeList); }

}  // namespace corvandel::app
