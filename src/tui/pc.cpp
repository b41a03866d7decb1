#include "tui/pc.h"

#include <vector>

namespace corvandel::tui {

namespace {

constexpr std::size_t kMaxLineLength = 127;
constexpr int kLastScrollRow = 24;

struct Position {
  int row;
  int column;
};

}  // namespace

Pc::Pc(Console& console, const DosFileSystem& fileSystem)
    : console_(console), fileSystem_(fileSystem), files_(fileSystem) {}

KeyCode Pc::pollKey() {
  const KeyCode key = console_.pollKey();
  if (key != keys::kNone) gestures_.keyCame();
  return key;
}

KeyCode Pc::waitKey() {
  for (;;)
    if (const Input input = waitInput(); !input.mouse) return input.key;
}

Input Pc::waitInput() {
  for (;;) {
    console_.present(screen_);
    const ConsoleInput input = console_.waitInput();
    if (!input.mouse) {
      gestures_.keyCame();
      return {input.key, std::nullopt};
    }
    if (std::optional<MouseGesture> gesture = gestures_.read(*input.mouse))
      return {keys::kNone, gesture};
  }
}

std::string Pc::readLine(std::string_view prompt) {
  screen_.writeText(prompt);
  screen_.setCursorVisible(true);
  std::string line;
  // Where each echoed character stands, so that Backspace can take it back
  // even when the echo wrapped onto the next row (and that row scrolled).
  std::vector<Position> echoes;
  for (;;) {
    const KeyCode key = waitKey();
    if (key == keys::kEnter) break;
    if (key == keys::kBackspace) {
      if (line.empty()) continue;
      const Position last = echoes.back();
      echoes.pop_back();
      line.pop_back();
      (void)screen_.locate(last.row, last.column);
      screen_.writeLiteral(" ");
      (void)screen_.locate(last.row, last.column);
      continue;
    }
    if (key < 32 || key > 255 || line.size() >= kMaxLineLength) continue;
    // A character written at column 81 first ends the row; from row 24 or 25
    // that scrolls rows 1 to 24, and the echoes there move up with them.
    if (screen_.cursorColumn() > ScreenModel::kColumns && screen_.cursorRow() >= kLastScrollRow)
      for (Position& echo : echoes)
        if (echo.row <= kLastScrollRow) --echo.row;
    const char character = static_cast<char>(static_cast<std::uint8_t>(key));
    screen_.writeLiteral(std::string_view(&character, 1));
    echoes.push_back({screen_.cursorRow(), screen_.cursorColumn() - 1});
    line += character;
  }
  screen_.endLine();
  screen_.setCursorVisible(false);
  return line;
}

std::optional<Fault> Pc::printLine(std::string_view bytes) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  return console_.printLine(std::span<const std::uint8_t>(data, bytes.size()));
}

}  // namespace corvandel::tui
