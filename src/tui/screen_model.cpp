// The screen model keeps 25 rows of 80 cells in row-major order, indexed from 0
// inside and from 1 at the interface (row 1, column 1 the top left). Every
// output rule of the console services is settled here before a backend looks:
// an item that does not fit the rest of a row, the control codes that act,
// column 81, and the scroll of rows 1 to 24 while row 25 stays put.
#include "tui/screen_model.h"

#include <algorithm>
#include <cassert>

namespace corvandel::tui {

namespace {

constexpr int kScrollRows = 24;  // rows 1 to 24 scroll; row 25 never does
constexpr int kFullColumn = ScreenModel::kColumns + 1;

}  // namespace

std::uint8_t makeAttribute(int foreground, int background) {
  const int blink = foreground >= 16 ? 0x80 : 0;
  return static_cast<std::uint8_t>(blink | ((background & 7) << 4) | (foreground & 15));
}

std::string numberText(long value) {
  std::string text = value < 0 ? std::string() : std::string(1, ' ');
  text.append(std::to_string(value));
  return text;
}

ScreenModel::ScreenModel() = default;

const Cell& ScreenModel::cell(int row, int column) const {
  assert(row >= 1 && row <= kRows && column >= 1 && column <= kColumns &&
         "cell outside the screen");
  return cells_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
}

void ScreenModel::clearScreen() {
  for (auto& row : cells_) row.fill(Cell{' ', attribute_});
  cursorRow_ = 1;
  cursorColumn_ = 1;
  touch();
}

std::optional<Fault> ScreenModel::setColours(int foreground, std::optional<int> background) {
  if (foreground < 0 || foreground > 31) return Fault{faults::kOutOfRange};
  if (background && (*background < 0 || *background > 15)) return Fault{faults::kOutOfRange};
  const int keptBackground = (attribute_ >> 4) & 7;
  attribute_ = makeAttribute(foreground, background.value_or(keptBackground));
  touch();
  return std::nullopt;
}

std::optional<Fault> ScreenModel::locate(int row, int column, std::optional<bool> visible) {
  if (row < 1 || row > kRows || column < 1 || column > kColumns) return Fault{faults::kOutOfRange};
  cursorRow_ = row;
  cursorColumn_ = column;
  if (visible) cursorVisible_ = *visible;
  touch();
  return std::nullopt;
}

void ScreenModel::setCursorVisible(bool visible) {
  cursorVisible_ = visible;
  touch();
}

void ScreenModel::writeText(std::string_view text) {
  wrapIfTooLong(text.size());
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t to = from;
    while (to < text.size() && !actsAsControl(static_cast<std::uint8_t>(text[to]))) ++to;
    putRun(text.substr(from, to - from));
    if (to < text.size()) actOnControl(static_cast<std::uint8_t>(text[to++]));
    from = to;
  }
}

void ScreenModel::writeLiteral(std::string_view text) {
  wrapIfTooLong(text.size());
  putRun(text);
}

void ScreenModel::endLine() {
  if (cursorRow_ < kScrollRows) {
    ++cursorRow_;
  } else {
    // Row 24 scrolls in place: rows 1 to 24 move up, row 25 is left as it is,
    // and the cursor comes back to row 24.
    scrollUp();
    cursorRow_ = kScrollRows;
  }
  cursorColumn_ = 1;
  touch();
}

void ScreenModel::tabTo(int n) {
  if (n < 1) n = 1;
  const int target = ((n - 1) % kColumns) + 1;
  if (cursorColumn_ > target) {
    endLine();
    for (int i = 1; i < target; ++i) putCharacter(' ');
    return;
  }
  while (cursorColumn_ < target) putCharacter(' ');
}

void ScreenModel::writeNumber(long value) {
  std::string item = numberText(value);
  item.push_back(' ');
  writeLiteral(item);
}

void ScreenModel::formatCount(long value) {
  // Five places, right-aligned, and a blank; a number too wide for its field
  // is written whole after a "%", so that no digit is lost.
  const std::string digits = std::to_string(value);
  std::string item = digits.size() > 5 ? std::string(1, '%') : std::string(5 - digits.size(), ' ');
  item.append(digits);
  item.push_back(' ');
  writeLiteral(item);
}

bool ScreenModel::actsAsControl(std::uint8_t code) {
  // 7 beep, 9 tab, 10 and 13 line end, 11 home, 12 clear, 28 to 31 cursor moves.
  constexpr std::uint32_t kActing = (1u << 7) | (1u << 9) | (1u << 10) | (1u << 11) |
                                    (1u << 12) | (1u << 13) | (0xFu << 28);
  return code < 32 && ((kActing >> code) & 1u) != 0;
}

void ScreenModel::putRun(std::string_view characters) {
  // Character by character as putCharacter, a row's share at a time.
  while (!characters.empty()) {
    if (cursorColumn_ >= kFullColumn) endLine();
    const std::size_t room = static_cast<std::size_t>(kFullColumn - cursorColumn_);
    const std::size_t count = std::min(room, characters.size());
    auto& row = cells_[static_cast<std::size_t>(cursorRow_ - 1)];
    for (std::size_t i = 0; i < count; ++i)
      row[static_cast<std::size_t>(cursorColumn_ - 1) + i] =
          Cell{static_cast<std::uint8_t>(characters[i]), attribute_};
    cursorColumn_ += static_cast<int>(count);
    characters.remove_prefix(count);
    touch();
  }
}

void ScreenModel::putCharacter(std::uint8_t character) {
  if (cursorColumn_ >= kFullColumn) endLine();
  cells_[static_cast<std::size_t>(cursorRow_ - 1)][static_cast<std::size_t>(cursorColumn_ - 1)] =
      Cell{character, attribute_};
  ++cursorColumn_;
  touch();
}

void ScreenModel::actOnControl(std::uint8_t code) {
  switch (code) {
    case 7:
      ++beeps_;
      break;
    case 9:
      // At least one blank, then on to the next column 1 + 8k.
      do {
        putCharacter(' ');
      } while ((cursorColumn_ - 1) % 8 != 0);
      break;
    case 10:
    case 13:
      endLine();
      break;
    case 11:
      cursorRow_ = 1;
      cursorColumn_ = 1;
      break;
    case 12:
      for (int row = 0; row < kScrollRows; ++row)
        cells_[static_cast<std::size_t>(row)].fill(Cell{' ', attribute_});
      cursorRow_ = 1;
      cursorColumn_ = 1;
      break;
    case 28:
      if (cursorColumn_ < kColumns) ++cursorColumn_;
      break;
    case 29:
      if (cursorColumn_ > 1) --cursorColumn_;
      break;
    case 30:
      if (cursorRow_ > 1) --cursorRow_;
      break;
    case 31:
      // Down stops at row 24: row 25 is reached only by positioning.
      if (cursorRow_ < kScrollRows) ++cursorRow_;
      break;
    default:
      assert(false && "not a control code that acts");
  }
  touch();
}

void ScreenModel::scrollUp() {
  for (int row = 0; row + 1 < kScrollRows; ++row)
    cells_[static_cast<std::size_t>(row)] = cells_[static_cast<std::size_t>(row + 1)];
  cells_[kScrollRows - 1].fill(Cell{' ', attribute_});
}

void ScreenModel::wrapIfTooLong(std::size_t length) {
  const int columnsLeft = kColumns - (cursorColumn_ - 1);
  if (cursorColumn_ > 1 && length > static_cast<std::size_t>(columnsLeft)) endLine();
}

}  // namespace corvandel::tui
