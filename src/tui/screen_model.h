// The PC's 80x25 colour text screen, the truth that every backend mirrors.
//
// 25 rows of 80 cells, each a CP437 byte and a CGA attribute byte (foreground in
// bits 0-3, background 0-7 in bits 4-6, blink in bit 7), a cursor at row 1..25
// and column 1..81 (81: the row is full and the next character ends the line
// first), its visibility, and the colours in force. The output rules of the
// console services live here: the wrap of an item that does not fit the rest of
// its row, the control codes that act, the scroll of rows 1 to 24 (row 25 never
// scrolls), tabTo, and the number formats.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tui/fault.h"

namespace corvandel::tui {

/// One screen cell: a CP437 character and its attribute.
struct Cell {
  std::uint8_t character = ' ';
  std::uint8_t attribute = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

/// The attribute byte for foreground 0..31 (16..31 blink) and background 0..15
/// (shown modulo 8).
[[nodiscard]] std::uint8_t makeAttribute(int foreground, int background);

/// A blank or a minus sign, then the digits: 5 gives " 5", -12 gives "-12".
[[nodiscard]] std::string numberText(long value);

/// The screen, its cursor and colours, and the output rules that change them.
class ScreenModel {
 public:
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;

  /// A blank screen in 7 on 0, the cursor hidden at row 1, column 1.
  ScreenModel();

  /// The cell at row 1..25, column 1..80.
  [[nodiscard]] const Cell& cell(int row, int column) const;
  /// Where the next character goes: row 1..25, column 1..81.
  [[nodiscard]] int cursorRow() const { return cursorRow_; }
  [[nodiscard]] int cursorColumn() const { return cursorColumn_; }
  /// Whether the cursor is shown.
  [[nodiscard]] bool cursorVisible() const { return cursorVisible_; }
  /// The attribute that writing and clearing use now.
  [[nodiscard]] std::uint8_t attribute() const { return attribute_; }
  /// Grows with every change of cells, cursor or colours, so a backend can tell
  /// whether anything is new.
  [[nodiscard]] std::uint64_t version() const { return version_; }
  /// Grows with every beep (code 7); the terminal sounds the bell for each.
  [[nodiscard]] std::uint64_t beeps() const { return beeps_; }

  /// All 25 rows blank in the current colours; cursor to row 1, column 1.
  void clearScreen();
  /// Fault 5 when foreground is outside 0..31 or background outside 0..15;
  /// an omitted background stays as it is.
  [[nodiscard]] std::optional<Fault> setColours(int foreground,
                                                std::optional<int> background = std::nullopt);
  /// Fault 5 outside rows 1..25 and columns 1..80; visible 0 hides the cursor, 1
  /// shows it, nothing leaves it as it is.
  [[nodiscard]] std::optional<Fault> locate(int row, int column,
                                            std::optional<bool> visible = std::nullopt);
  /// Shows or hides the cursor where it stands (column 81 included).
  void setCursorVisible(bool visible);
  /// Writes one text item at the cursor, the row left open. An item longer than
  /// the columns left on a row that already holds characters ends the row first.
  /// Codes 7, 9, 10, 11, 12, 13 and 28 to 31 act; every other code shows its glyph.
  void writeText(std::string_view text);
  /// As writeText, but every byte shows as its glyph: for texts from a database,
  /// whose control bytes must never act.
  void writeLiteral(std::string_view text);
  /// Cursor to column 1 of the next row; on row 24 rows 1 to 24 scroll up and the
  /// new row 24 is blank in the current colours; on row 25 the cursor goes to row
  /// 24 with the same scroll and row 25 stays as it is.
  void endLine();
  /// Moves to column ((n - 1) mod 80) + 1 (n below 1 counts as 1) with blanks;
  /// past it, ends the row first and writes target - 1 blanks.
  void tabTo(int n);
  /// numberText of value, then one blank, as one item.
  void writeNumber(long value);
  /// value right-aligned in five places and one blank, as one item ("##### ").
  void formatCount(long value);

 private:
  [[nodiscard]] static bool actsAsControl(std::uint8_t code);
  void putRun(std::string_view characters);
  void putCharacter(std::uint8_t character);
  void actOnControl(std::uint8_t code);
  void scrollUp();
  void wrapIfTooLong(std::size_t length);
  void touch() { ++version_; }

  std::array<std::array<Cell, kColumns>, kRows> cells_{};
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  bool cursorVisible_ = false;
  std::uint8_t attribute_ = 0x07;
  std::uint64_t version_ = 0;
  std::uint64_t beeps_ = 0;
};

}  // namespace corvandel::tui
