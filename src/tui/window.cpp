#include "tui/window.h"

#include <algorithm>
#include <array>

#include "text/ascii_case.h"

namespace corvandel::tui {

namespace {

// The six frame characters of an edge style, in code page 437.
struct EdgeSet {
  std::uint8_t topLeft, topRight, bottomLeft, bottomRight, vertical, horizontal;
};

std::optional<EdgeSet> edgeSet(int edge) {
  switch (edge) {
    case 0: return EdgeSet{32, 32, 32, 32, 32, 32};
    case 1: return EdgeSet{218, 191, 192, 217, 179, 196};
    case 2: return EdgeSet{201, 187, 200, 188, 186, 205};
    default: return std::nullopt;
  }
}

// The callers fill the descriptors with fixed colours inside the ranges; an
// out-of-range colour keeps the colours in force rather than faulting in the
// middle of a frame.
void useColours(ScreenModel& screen, int foreground, int background) {
  static_cast<void>(screen.setColours(foreground, background));
}

// Every placement in a window hides the cursor. Positions are inside the
// window, which the geometry test has put on the screen; a title wider than
// the screen starts at column 1.
void placeHidden(ScreenModel& screen, int row, int column) {
  column = std::clamp(column, 1, ScreenModel::kColumns);
  static_cast<void>(screen.locate(row, column, false));
}

std::string padded(const std::string& text, std::size_t width) {
  std::string line = text;
  if (line.size() < width) line.append(width - line.size(), ' ');
  return line;
}

// For each item in turn the first character (leading blanks dropped, a to z
// upcased) that no earlier item took; nothing when an item runs out.
std::optional<std::string> buildHotKeys(const MenuText& items) {
  std::string hotKeys;
  for (int k = items.lowerBound; k <= items.upperBound(); ++k) {
    const std::string& text = items.item(k);
    std::size_t start = text.find_first_not_of(' ');
    bool found = false;
    for (std::size_t i = (start == std::string::npos ? text.size() : start); i < text.size(); ++i) {
      const char c = text::upperCaseAscii(text[i]);
      if (hotKeys.find(c) == std::string::npos) {
        hotKeys.push_back(c);
        found = true;
        break;
      }
    }
    if (!found) return std::nullopt;
  }
  return hotKeys;
}

struct Geometry {
  int top, left, bottom, right;
  std::size_t itemWidth;
};

void drawFrame(ScreenModel& screen, const WindowSpec& window, const MenuText& items,
               const Geometry& g, const EdgeSet& e, std::string_view title,
               std::string_view footer) {
  const std::string horizontal(g.itemWidth + 2, static_cast<char>(e.horizontal));
  const std::string vertical(1, static_cast<char>(e.vertical));

  placeHidden(screen, g.top, g.left);
  useColours(screen, window.borderFg, window.borderBg);
  screen.writeText(std::string(1, static_cast<char>(e.topLeft)) + horizontal +
                   static_cast<char>(e.topRight));

  for (int k = 1; k <= items.upperBound(); ++k) {
    placeHidden(screen, g.top + k, g.left);
    useColours(screen, window.borderFg, window.borderBg);
    screen.writeText(vertical);
    useColours(screen, window.itemFg, window.itemBg);
    std::string line(1, ' ');
    line += padded(items.item(k), g.itemWidth);
    line += ' ';
    screen.writeText(line);
    useColours(screen, window.borderFg, window.borderBg);
    screen.writeText(vertical);
  }

  placeHidden(screen, g.bottom, g.left);
  useColours(screen, window.borderFg, window.borderBg);
  screen.writeText(std::string(1, static_cast<char>(e.bottomLeft)) + horizontal +
                   static_cast<char>(e.bottomRight));

  if (!title.empty()) {
    placeHidden(screen, g.top, (g.left + g.right - static_cast<int>(title.size()) + 1) / 2);
    useColours(screen, window.titleFg, window.titleBg);
    screen.writeText(title);
  }
  if (!footer.empty()) {
    placeHidden(screen, g.bottom, (g.left + g.right - static_cast<int>(footer.size()) + 1) / 2);
    useColours(screen, window.footerFg, window.footerBg);
    screen.writeText(footer);
  }
}

void drawItemLine(ScreenModel& screen, const WindowSpec& window, const MenuText& items,
                  const Geometry& g, int k, bool highlighted) {
  placeHidden(screen, g.top + k, g.left + 2);
  if (highlighted)
    useColours(screen, window.highlightFg, window.highlightBg);
  else
    useColours(screen, window.itemFg, window.itemBg);
  screen.writeText(padded(items.item(k), g.itemWidth));
}

// The item whose row a click hit inside the frame (not on its edges), 0 for none.
int clickedItem(const Input& input, const Geometry& g, int n) {
  for (int k = 1; k <= n; ++k)
    if (input.isClickIn(g.top + k, g.left + 1, g.right - 1)) return k;
  return 0;
}

// The menu loop. The highlight is drawn before the first key wait, so a key
// typed ahead only moves it. A click on an item chooses it as its hot key does,
// the wheel moves the highlight as Up and Down do, other gestures do nothing.
void runMenu(Pc& pc, WindowSpec& window, const MenuText& items, const Geometry& g,
             const std::string& hotKeys) {
  const int n = items.upperBound();
  int current = (window.result > 0 && window.result < n) ? window.result : 1;
  int shown = current > 1 ? 1 : 2;
  int result = 0;
  for (;;) {
    if (shown != current) {
      if (shown <= n) drawItemLine(pc.screen(), window, items, g, shown, false);
      drawItemLine(pc.screen(), window, items, g, current, true);
      shown = current;
    }
    if (result != 0) break;

    const Input input = pc.waitInput();
    if (const int clicked = clickedItem(input, g, n); clicked != 0) {
      result = clicked;
      current = clicked;
      continue;
    }
    int k = input.key;
    if (input.isWheel(GestureKind::WheelUp)) k = keys::kUp;
    if (input.isWheel(GestureKind::WheelDown)) k = keys::kDown;
    if (k >= 'a' && k <= 'z') k -= 32;
    if (k == keys::kUp) {
      if (current > 1) --current;
    } else if (k == keys::kDown) {
      if (current < n) ++current;
    } else if (k == keys::kEnter) {
      result = current;
    } else if (k == keys::kEsc) {
      result = -1;
    } else if (k >= 1 && k <= 255) {
      std::size_t p = hotKeys.find(static_cast<char>(k));
      if (p != std::string::npos) {
        result = static_cast<int>(p) + 1;
        current = result;
      }
    }
  }
  window.result = static_cast<std::int16_t>(result);
}

}  // namespace

std::optional<WindowError> showWindow(Pc& pc, WindowSpec& window, const MenuText& items,
                                      std::string_view title, std::string_view footer) {
  if (items.lowerBound != 1 || items.upperBound() < 1)
    return WindowError{std::string(window_errors::kBadArray)};

  Geometry g{};
  for (const std::string& text : items.items) g.itemWidth = std::max(g.itemWidth, text.size());
  g.top = window.top;
  g.left = window.left;
  g.bottom = g.top + items.upperBound() + 1;
  g.right = g.left + static_cast<int>(g.itemWidth) + 3;
  if (g.top < 1 || g.left < 1 || g.bottom > ScreenModel::kRows || g.right > ScreenModel::kColumns)
    return WindowError{std::string(window_errors::kOffScreen)};

  std::optional<EdgeSet> edges = edgeSet(window.edge);
  if (!edges) return WindowError{std::string(window_errors::kBadEdge)};

  drawFrame(pc.screen(), window, items, g, *edges, title, footer);

  if (window.mode == 1) {
    KeyCode key = keys::kNone;
    while (key == keys::kNone) key = pc.waitKey();
    window.result = key;
  } else if (window.mode == 2) {
    std::optional<std::string> hotKeys = buildHotKeys(items);
    if (!hotKeys) return WindowError{std::string(window_errors::kNoHotKey)};
    runMenu(pc, window, items, g, *hotKeys);
  } else {
    window.result = 0;
  }
  return std::nullopt;
}

void fatalWindowError(Pc& pc, const WindowError& error) {
  pc.screen().writeText(error.message);
  pc.screen().endLine();
  pc.files().closeAll();
  pc.presentNow();
}

KeyCode pollKey(Pc& pc) { return pc.pollKey(); }

}  // namespace corvandel::tui
