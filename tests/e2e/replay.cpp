// Runs the program on the headless console with a key script and prints the
// screen at every key wait, in the form the tmux tests compare with the real
// terminal: 25 rows of 80 glyphs (UTF-8, the terminal's own glyph table) and 25
// rows of attribute bytes in hex.
//
//   e2e_replay START_DIR SCRIPT [MM-DD-YYYY]
//
// SCRIPT holds one step a line; "key NAME..." (tmux key names, or one
// character), "text TEXT" (its characters as keys) and "burst N NAME" (N times
// the key) give keys; "click ROW COLUMN" (the left button pressed and released),
// "press ROW COLUMN", "release ROW COLUMN", "right ROW COLUMN" (the right button
// pressed) and "wheel up|down ROW COLUMN" give mouse reports. "fs ACTION PATH" (mkdir, rmdir, rm, ro, rw: a read-only
// or writable remount; "fs chmod MODE PATH") changes the start directory's tree, and
// "headless-fail-job FAULT TIMES" makes the next endPrintJob calls fail, both
// just before the key that follows; every other line is for the tmux driver.
// Output: "wait K" (K keys consumed so far) and the screen, for every wait;
// With CORVANDEL_REPLAY_ASCII=1 the glyphs are the ASCII stand-ins.
// "job HEX" for every print job completed, in order; "end STATUS" once the run
// is over.
#include <sys/mount.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/run_program.h"
#include "text/cp437.h"
#include "tui/dos_file_system.h"
#include "tui/headless_console.h"
#include "tui/pc.h"

namespace {

namespace tui = corvandel::tui;
namespace text = corvandel::text;

std::optional<tui::KeyCode> keyFromName(const std::string& name) {
  namespace k = tui::keys;
  static const std::map<std::string, tui::KeyCode> named = {
      {"Enter", k::kEnter}, {"Escape", k::kEsc},   {"NPage", k::kPgDn}, {"PPage", k::kPgUp},
      {"Home", k::kHome},   {"End", k::kEnd},      {"Up", k::kUp},      {"Down", k::kDown},
      {"Left", k::kLeft},   {"Right", k::kRight},  {"BSpace", k::kBackspace},
      {"Tab", k::kTab},     {"BTab", k::kShiftTab}, {"IC", k::kInsert}, {"DC", k::kDelete},
      {"Space", ' '},       {"F11", k::kF11},      {"F12", k::kF12}};
  if (const auto it = named.find(name); it != named.end()) return it->second;
  if (name.size() >= 2 && name[0] == 'F') {
    const int n = std::atoi(name.c_str() + 1);
    if (n >= 1 && n <= 10) return static_cast<tui::KeyCode>(k::kF1 + (n - 1) * 0x100);
  }
  const auto cp437 = text::utf8ToCp437(name);
  if (cp437 && cp437->size() == 1) return static_cast<tui::KeyCode>(static_cast<std::uint8_t>((*cp437)[0]));
  return std::nullopt;
}

// The mouse reports of a mouse step ("wheel" reads its direction first); none
// for any other verb.
std::vector<tui::MouseAction> mouseActions(const std::string& verb, std::istringstream& words) {
  using tui::MouseAction;
  if (verb == "click") return {MouseAction::LeftPress, MouseAction::LeftRelease};
  if (verb == "press") return {MouseAction::LeftPress};
  if (verb == "release") return {MouseAction::LeftRelease};
  if (verb == "right") return {MouseAction::OtherPress};
  if (verb == "wheel") {
    std::string direction;
    words >> direction;
    if (direction == "up") return {MouseAction::WheelUp};
    if (direction == "down") return {MouseAction::WheelDown};
  }
  return {};
}

// What the script does to the machine before the key of that number is read.
using Actions = std::multimap<int, std::function<void()>>;

// The headless console, with a copy of the screen taken at every key wait, and
// the script's actions done when their key is asked for.
class RecordingConsole : public tui::Console {
 public:
  RecordingConsole(tui::HeadlessConsole& inner, Actions actions)
      : inner_(inner), actions_(std::move(actions)) {}
  void present(const tui::ScreenModel& screen) override {
    live_ = &screen;
    inner_.present(screen);
  }
  tui::KeyCode pollKey() override {
    act();
    const tui::KeyCode key = inner_.pollKey();
    if (key != tui::keys::kNone) ++consumed_;
    return key;
  }
  tui::ConsoleInput waitInput() override {
    if (live_ != nullptr) waits_.emplace_back(consumed_, *live_);
    act();
    ++consumed_;
    return inner_.waitInput();
  }
  std::optional<tui::Fault> printLine(std::span<const std::uint8_t> line) override {
    return inner_.printLine(line);
  }
  std::optional<tui::Fault> endPrintJob() override { return inner_.endPrintJob(); }
  void dropPrintJob() override { inner_.dropPrintJob(); }
  std::string systemDate() override { return inner_.systemDate(); }

  [[nodiscard]] const std::vector<std::pair<int, tui::ScreenModel>>& waits() const { return waits_; }

 private:
  void act() {
    const auto [first, last] = actions_.equal_range(consumed_);
    for (auto it = first; it != last; ++it) it->second();
    actions_.erase(first, last);
  }

  tui::HeadlessConsole& inner_;
  Actions actions_;
  const tui::ScreenModel* live_ = nullptr;
  int consumed_ = 0;
  std::vector<std::pair<int, tui::ScreenModel>> waits_;
};

void printScreen(const tui::ScreenModel& screen, bool ascii) {
  std::printf("cursor %d %d %s\n", screen.cursorRow(), screen.cursorColumn(),
              screen.cursorVisible() ? "visible" : "hidden");
  for (int r = 1; r <= tui::ScreenModel::kRows; ++r) {
    std::string row = "|";
    for (int c = 1; c <= tui::ScreenModel::kColumns; ++c) {
      const std::uint8_t code = screen.cell(r, c).character;
      if (ascii) row += text::asciiStandIn(code);
      else row += text::glyphUtf8(code);
    }
    std::printf("%s|\n", row.c_str());
  }
  for (int r = 1; r <= tui::ScreenModel::kRows; ++r) {
    for (int c = 1; c <= tui::ScreenModel::kColumns; ++c) std::printf("%02x", screen.cell(r, c).attribute);
    std::printf("\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: e2e_replay START_DIR SCRIPT [MM-DD-YYYY]\n");
    return 2;
  }
  std::ifstream script(argv[2]);
  if (!script) {
    std::fprintf(stderr, "e2e_replay: cannot read %s\n", argv[2]);
    return 2;
  }
  std::vector<tui::ConsoleInput> keys;
  Actions actions;
  tui::HeadlessConsole headless(argc > 3 ? argv[3] : "12-22-2026");
  const std::filesystem::path start = argv[1];
  std::string line;
  int lineNumber = 0;
  while (std::getline(script, line)) {
    ++lineNumber;
    std::istringstream words(line);
    std::string verb;
    words >> verb;
    auto bad = [&](const std::string& what) {
      std::fprintf(stderr, "e2e_replay: %s:%d: %s\n", argv[2], lineNumber, what.c_str());
      return 2;
    };
    if (verb == "key") {
      std::string name;
      while (words >> name) {
        const auto key = keyFromName(name);
        if (!key) return bad("unknown key " + name);
        keys.push_back({*key, std::nullopt});
      }
    } else if (verb == "text") {
      const std::string text = line.substr(line.find("text") + 5);
      const auto cp437 = text::utf8ToCp437(text);
      if (!cp437) return bad("text outside CP437");
      for (char c : *cp437)
        keys.push_back({static_cast<tui::KeyCode>(static_cast<std::uint8_t>(c)), std::nullopt});
    } else if (verb == "burst") {
      int count = 0;
      std::string name;
      words >> count >> name;
      const auto key = keyFromName(name);
      if (!key || count < 1) return bad("bad burst");
      keys.insert(keys.end(), count, {*key, std::nullopt});
    } else if (const auto reports = mouseActions(verb, words); !reports.empty()) {
      int row = 0, column = 0;
      if (!(words >> row >> column)) return bad("a mouse step needs a row and a column");
      for (tui::MouseAction action : reports)
        keys.push_back({tui::keys::kNone, tui::MouseReport{action, row, column}});
    } else if (verb == "fs") {
      std::string action, name, mode;
      words >> action;
      if (action == "chmod") words >> mode;
      words >> name;
      std::replace(name.begin(), name.end(), '\\', '/');
      const std::filesystem::path path = start / name;
      const int at = static_cast<int>(keys.size());
      if (action == "chmod") {
        const auto permissions = static_cast<std::filesystem::perms>(std::stoi(mode, nullptr, 8));
        actions.emplace(at, [path, permissions] { std::filesystem::permissions(path, permissions); });
      } else if (action == "mkdir") {
        actions.emplace(at, [path] { std::filesystem::create_directory(path); });
      } else if (action == "rmdir" || action == "rm") {
        actions.emplace(at, [path] { std::filesystem::remove(path); });
      } else if (action == "ro" || action == "rw") {
        const unsigned long flags = MS_REMOUNT | (action == "ro" ? MS_RDONLY : 0);
        actions.emplace(at, [path, flags] { (void)::mount("none", path.c_str(), nullptr, flags, nullptr); });
      } else {
        return bad("unknown fs action " + action);
      }
    } else if (verb == "headless-fail-job") {
      int fault = 0, times = 0;
      words >> fault >> times;
      actions.emplace(static_cast<int>(keys.size()),
                      [&headless, fault, times] { headless.failEndPrintJob(tui::Fault{fault}, times); });
    }
  }

  // The terminal of a locale that is not UTF-8 shows ASCII stand-ins.
  const char* standIns = std::getenv("CORVANDEL_REPLAY_ASCII");
  const bool ascii = standIns != nullptr && std::string(standIns) == "1";
  for (const tui::ConsoleInput& input : keys) {
    if (input.mouse)
      headless.pushMouse({*input.mouse});
    else
      headless.pushKeys({input.key});
  }
  RecordingConsole console(headless, std::move(actions));
  const char* home = std::getenv("HOME");
  const tui::DosFileSystem fileSystem(argv[1], home != nullptr ? home : argv[1]);
  tui::Pc pc(console, fileSystem);
  const corvandel::app::RunOutcome outcome = corvandel::app::runProgram(pc);
  for (const auto& [consumed, screen] : console.waits()) {
    if (consumed > static_cast<int>(keys.size())) break;  // the way-out keys of a short script
    std::printf("wait %d\n", consumed);
    printScreen(screen, ascii);
  }
  for (const std::string& job : headless.printJobs()) {
    std::printf("job ");
    for (char c : job) std::printf("%02x", static_cast<unsigned char>(c));
    std::printf("\n");
  }
  std::printf("end %d%s\n", outcome.exitStatus, headless.scriptRanOut() ? " ran-out" : "");
  return 0;
}
