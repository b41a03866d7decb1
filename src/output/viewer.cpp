#include "output/viewer.h"

#include <cassert>
#include <cstdint>
#include <optional>

namespace corvandel::output {

namespace {

constexpr std::size_t kOneRowLength = 60;
constexpr int kContinuationColumn = 26;

void startPage(tui::ScreenModel& screen, lists::ListKind kind) {
  screen.clearScreen();
  screen.writeText(columnHeading(kind));
  screen.endLine();
}

// The first entry of the next screen, less one, for a paging key; nothing for
// any other key.
[[nodiscard]] std::optional<std::int32_t> pageKeyTarget(tui::KeyCode key, std::int32_t i,
                                                        std::int32_t pageStart,
                                                        std::int32_t keptCount) {
  const std::int32_t backOnePage = kLinesPerScreen - 1;
  switch (key) {
    case tui::keys::kPgUp:
      return pageStart - backOnePage;
    case tui::keys::kPgDn:
      return i < keptCount ? i : keptCount - backOnePage;
    case tui::keys::kDown:
      return pageStart + 1 >= keptCount ? keptCount - 1 : pageStart + 1;
    case tui::keys::kUp:
      return pageStart - 1;
    case tui::keys::kHome:
      return 0;
    case tui::keys::kEnd:
      return keptCount - backOnePage;
    default:
      return std::nullopt;
  }
}

// The words of the prompt that a click presses, and their keys.
struct PromptWord {
  std::string_view text;
  tui::KeyCode key;
};
constexpr PromptWord kPromptWords[] = {
    {"<Home>", tui::keys::kHome}, {"<PageUp>", tui::keys::kPgUp}, {"<PageDown>", tui::keys::kPgDn},
    {"\x18", tui::keys::kUp},     {"\x19", tui::keys::kDown},    {"<End>", tui::keys::kEnd},
    {"<Esc>", tui::keys::kEsc},
};
constexpr int kPromptRow = 25;

constexpr bool everyWordInThePrompt() {
  for (const PromptWord& word : kPromptWords)
    if (kViewerPrompt.find(word.text) == std::string_view::npos) return false;
  return true;
}
static_assert(everyWordInThePrompt());

// The key an input at the prompt stands for: the wheel pages (up as PgUp, down
// as PgDn), a click on a word of the prompt row is that word's key, any other
// gesture is no key.
[[nodiscard]] tui::KeyCode promptKey(const tui::Input& input) {
  if (!input.mouse) return input.key;
  if (input.isWheel(tui::GestureKind::WheelUp)) return tui::keys::kPgUp;
  if (input.isWheel(tui::GestureKind::WheelDown)) return tui::keys::kPgDn;
  for (const PromptWord& word : kPromptWords) {
    const int first = static_cast<int>(kViewerPrompt.find(word.text)) + 1;
    if (input.isClickIn(kPromptRow, first, first + static_cast<int>(word.text.size()) - 1))
      return word.key;
  }
  return tui::keys::kNone;
}

}  // namespace

void writeScreenEntry(tui::ScreenModel& screen, const ListEntry& entry) {
  const std::string& text = entry.entryText;
  screen.writeText(entry.dateText);
  screen.tabTo(20);
  if (text.size() <= kOneRowLength) {
    screen.writeLiteral(text);
    screen.endLine();
    return;
  }
  // The blank of the number column (position 6) guarantees a split point.
  const std::size_t blank = text.rfind(' ', kOneRowLength - 1);
  assert(blank != std::string::npos && "every entryText holds the blank of its number column");
  screen.writeLiteral(std::string_view(text).substr(0, blank + 1));
  screen.endLine();
  screen.tabTo(kContinuationColumn);
  screen.writeLiteral(std::string_view(text).substr(blank + 1));
  screen.endLine();
}

int screenRows(const ListEntry& entry) {
  tui::ScreenModel scratch;
  writeScreenEntry(scratch, entry);
  return scratch.cursorRow() - 1;
}

tui::StepResult viewList(tui::Pc& pc, lists::ListKind kind, std::int32_t keptCount,
                         const EntrySource& entries) {
  tui::ScreenModel& screen = pc.screen();
  startPage(screen, kind);
  int lineCount = 1;
  std::int32_t pageStart = 0;
  std::int32_t i = 0;
  if (keptCount < 1) {
    pc.present();
    return tui::StepResult::Done;
  }
  // The screen as the viewer last left it: a fault report while an entry is
  // read draws over the page, which is then begun again.
  std::uint64_t drawn = screen.version();
  for (;;) {
    // Fill the page: stop when it is full, at the last entry, or before an
    // entry whose rows would pass the last entry row.
    while (i < keptCount && lineCount < kLinesPerScreen) {
      std::optional<ListEntry> entry = entries(i + 1);
      if (!entry) return tui::StepResult::GaveUp;
      if (screen.version() != drawn) {
        startPage(screen, kind);
        i = pageStart;
        lineCount = 1;
        drawn = screen.version();
        continue;
      }
      const int rows = screenRows(*entry);
      if (lineCount > 1 && lineCount + rows > kLastEntryRow) break;
      writeScreenEntry(screen, *entry);
      drawn = screen.version();
      lineCount += rows;
      ++i;
    }
    [[maybe_unused]] const auto fault = screen.locate(kPromptRow, 1);
    assert(!fault && "row 25 is on the screen");
    screen.writeText(kViewerPrompt);
    std::optional<std::int32_t> target;
    while (!target) {
      const tui::KeyCode key = promptKey(pc.waitInput());
      if (key == tui::keys::kEsc) return tui::StepResult::Done;
      target = pageKeyTarget(key, i, pageStart, keptCount);
    }
    startPage(screen, kind);
    drawn = screen.version();
    i = *target < 0 ? 0 : *target;
    pageStart = i;
    lineCount = 1;
  }
}

}  // namespace corvandel::output
