// A small program for the real-terminal tests: it shows every key the terminal
// console reads as its KeyCode in hex and every mouse report as its action and
// cell ("press@ROW,COLUMN"), all 256 CP437 glyphs and a few colours,
// and ends at the key Q; the key B also sounds the bell. With the argument
// "cursor" the cursor shows.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "tui/screen_model.h"
#include "tui/terminal_console.h"

namespace {

const char* actionName(corvandel::tui::MouseAction action) {
  using corvandel::tui::MouseAction;
  switch (action) {
    case MouseAction::LeftPress: return "press";
    case MouseAction::LeftRelease: return "release";
    case MouseAction::OtherPress: return "other";
    case MouseAction::WheelUp: return "wheelup";
    case MouseAction::WheelDown: return "wheeldown";
  }
  return "?";
}

}  // namespace

int main(int argc, char** argv) {
  using corvandel::tui::KeyCode;
  using corvandel::tui::ScreenModel;
  std::string whyNot;
  std::unique_ptr<corvandel::tui::TerminalConsole> console =
      corvandel::tui::TerminalConsole::open(whyNot);
  if (!console) {
    std::fprintf(stderr, "%s\n", whyNot.c_str());
    return 1;
  }
  ScreenModel screen;
  (void)screen.setColours(7, 1);
  screen.clearScreen();
  std::string glyphs;
  for (int code = 0; code < 256; ++code) glyphs += static_cast<char>(code);
  (void)screen.locate(20, 1);
  screen.writeLiteral(glyphs);
  (void)screen.setColours(14, 4);
  (void)screen.locate(25, 1);
  screen.writeText("yellow on red");
  (void)screen.setColours(31, 1);
  screen.writeText(" blinking white on blue");
  (void)screen.setColours(7, 1);
  (void)screen.locate(1, 1);
  screen.writeText("probe ready:");
  if (argc > 1 && std::string_view(argv[1]) == "cursor") (void)screen.locate(1, 13, true);
  for (;;) {
    console->present(screen);
    const corvandel::tui::ConsoleInput input = console->waitInput();
    if (input.mouse) {
      char report[40];
      std::snprintf(report, sizeof report, " %s@%d,%d", actionName(input.mouse->action),
                    input.mouse->row, input.mouse->column);
      screen.writeText(report);
      continue;
    }
    const KeyCode key = input.key;
    if (key == 'Q') break;
    char text[8];
    std::snprintf(text, sizeof text, " %04X", static_cast<unsigned>(static_cast<std::uint16_t>(key)));
    screen.writeText(text);
    if (key == 'B') screen.writeText("\a");
  }
  return 0;
}
