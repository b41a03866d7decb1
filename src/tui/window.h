// Framed windows and menus, drawn on the screen model.
//
// One descriptor (WindowSpec) and one list of item texts (MenuText) describe a
// box: a frame in one of three edge styles, one item per line padded to the
// longest, a title centred on the top edge and a footer on the bottom edge.
// Depending on `mode` the routine returns at once, waits for one key, or runs a
// menu with a highlight bar and one hot key per item (a click on an item's row
// chooses it too, and the mouse wheel moves the bar). Nothing under the window
// is saved; the caller repaints the screen to remove it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tui/key_code.h"
#include "tui/pc.h"

namespace corvandel::tui {

/// The fifteen fields of a window descriptor. `result` is the only one that
/// showWindow writes.
struct WindowSpec {
  std::int16_t mode = 0;  // 1: wait for a key; 2: run the menu; other: draw only
  std::int16_t edge = 0;  // 0 blanks, 1 single lines, 2 double lines
  std::int16_t top = 1;
  std::int16_t left = 1;
  std::int16_t borderFg = 7;
  std::int16_t borderBg = 0;
  std::int16_t itemFg = 7;
  std::int16_t itemBg = 0;
  std::int16_t highlightFg = 0;
  std::int16_t highlightBg = 7;
  std::int16_t titleFg = 7;
  std::int16_t titleBg = 0;
  std::int16_t footerFg = 7;
  std::int16_t footerBg = 0;
  // In (mode 2): the item the highlight starts on. Out: 0 (draw only), the key
  // (mode 1), the chosen item 1..n or -1 for Esc (mode 2).
  std::int16_t result = 0;
};

/// Item texts indexed from lowerBound; a window needs lowerBound 1 and at least
/// one item.
struct MenuText {
  int lowerBound = 1;
  std::vector<std::string> items;

  /// The index of the last item (lowerBound - 1 when there is none).
  [[nodiscard]] int upperBound() const {
    return lowerBound + static_cast<int>(items.size()) - 1;
  }
  /// Item k, counted from lowerBound.
  [[nodiscard]] const std::string& item(int k) const {
    return items[static_cast<std::size_t>(k - lowerBound)];
  }
};

/// A configuration error of a window: the program ends with this message.
struct WindowError {
  std::string message;
  friend bool operator==(const WindowError&, const WindowError&) = default;
};

namespace window_errors {
inline constexpr std::string_view kBadArray = "Error: Windows - text array dimensioned incorrectly";
inline constexpr std::string_view kOffScreen = "Error: Windows - part of window is off screen";
inline constexpr std::string_view kBadEdge = "Error: Windows - Edge line type incorrect";
inline constexpr std::string_view kNoHotKey = "Error: Windows - No unique character";
}  // namespace window_errors

/// Draws the window and, by mode, returns, waits for a key or runs the menu;
/// the outcome is in window.result. A configuration error comes back as a value
/// (the array before anything is drawn, then the geometry, then the edge
/// style; a missing hot key after the window is drawn), window.result untouched.
/// Leaves the cursor hidden just after the last text drawn, in that text's
/// colours.
[[nodiscard]] std::optional<WindowError> showWindow(Pc& pc, WindowSpec& window,
                                                    const MenuText& items,
                                                    std::string_view title,
                                                    std::string_view footer);

/// Ends the run after a window configuration error: writes the message at the
/// cursor in the colours in force, ends the line, and closes every file.
void fatalWindowError(Pc& pc, const WindowError& error);

/// The next key without waiting: 0 for none, the character code of an ordinary
/// key, the scan code times 256 of an extended key.
[[nodiscard]] KeyCode pollKey(Pc& pc);

}  // namespace corvandel::tui
