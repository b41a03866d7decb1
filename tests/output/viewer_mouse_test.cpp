// The viewer under the mouse: the wheel pages, a click on a word of the prompt
// row acts as that word's key, every other gesture does nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/harness.h"
#include "output/viewer.h"
#include "support/golden.h"
#include "support/input_script.h"

namespace corvandel::output {
namespace {

using namespace corvandel::testing;  // the script helpers
using testing::Machine;
using testing::MadeUpEntries;
namespace keys = tui::keys;

// Ends every script: a key the viewer ignores, left over once the viewer has
// ended.
constexpr tui::KeyCode kLeftOver = 'Z';

struct Viewing {
  std::vector<std::string> screens;  // each screen shown at a wait, repeats dropped
  tui::KeyCode leftOver = keys::kNone;
};

// Views a list of 30 made-up entries with the script, then kLeftOver.
Viewing view(const InputScript& script) {
  Machine machine;
  push(machine.console, script + keystrokes({kLeftOver}));
  MadeUpEntries entries;
  EXPECT_EQ(viewList(machine.pc, lists::ListKind::AllBirthdays, 30, entries.source()),
            tui::StepResult::Done);
  Viewing viewing;
  for (const tui::ScreenModel& screen : machine.console.screensAtWaits) {
    std::string shown = goldenText(screen, "");
    if (viewing.screens.empty() || viewing.screens.back() != shown)
      viewing.screens.push_back(std::move(shown));
  }
  viewing.leftOver = machine.console.pollKey();
  EXPECT_FALSE(machine.console.scriptRanOut());
  return viewing;
}

void expectSameViewing(const Viewing& byMouse, const Viewing& byKeys) {
  EXPECT_EQ(byMouse.leftOver, kLeftOver) << "the viewer ended at the right input";
  EXPECT_EQ(byKeys.leftOver, kLeftOver);
  ASSERT_EQ(byMouse.screens.size(), byKeys.screens.size());
  for (std::size_t i = 0; i < byKeys.screens.size(); ++i)
    EXPECT_EQ(byMouse.screens[i], byKeys.screens[i]) << "screen " << i;
}

// Row 25: "Select:  <Home>   <PageUp>   <PageDown>  ↑ ↓  <End>  or  <Esc> to exit".
struct Word {
  const char* text;
  int first, last;  // columns
  tui::KeyCode key;
};
const Word kWords[] = {
    {"<Home>", 10, 15, keys::kHome}, {"<PageUp>", 19, 26, keys::kPgUp},
    {"<PageDown>", 30, 39, keys::kPgDn}, {"up arrow", 42, 42, keys::kUp},
    {"down arrow", 44, 44, keys::kDown}, {"<End>", 47, 51, keys::kEnd},
    {"<Esc>", 58, 62, keys::kEsc},
};

TEST(ViewerMouse, AClickOnEachWordOfThePromptActsAsItsKey) {
  // From the middle of the list, where every paging key shows another page.
  const InputScript start = keystrokes({keys::kPgDn, keys::kUp});
  for (const Word& word : kWords) {
    SCOPED_TRACE(word.text);
    // <Esc> ends the viewer itself; the others are followed by Esc.
    const InputScript end = word.key == keys::kEsc ? InputScript{} : keystrokes({keys::kEsc});
    const Viewing byKeys = view(start + keystrokes({word.key}) + end);
    ASSERT_EQ(byKeys.screens.size(), word.key == keys::kEsc ? 3u : 4u)
        << "each key shows a page of its own";
    for (int column : {word.first, word.last}) {
      SCOPED_TRACE(column);
      expectSameViewing(view(start + click(25, column) + end), byKeys);
    }
  }
}

TEST(ViewerMouse, TheWheelPagesAsPgUpAndPgDn) {
  const Viewing byKeys = view(keystrokes({keys::kPgDn, keys::kPgDn, keys::kPgUp, keys::kEsc}));
  expectSameViewing(
      view(wheelDown(10, 10) + wheelDown(25, 80) + wheelUp(1, 1) + keystrokes({keys::kEsc})),
      byKeys);
}

TEST(ViewerMouse, OtherGesturesDoNothing) {
  InputScript nothing;
  // The cells just beside each word, and the rest of the prompt row.
  for (int column : {1, 7, 9, 16, 18, 27, 29, 40, 41, 43, 45, 46, 52, 55, 57, 63, 70, 80})
    nothing = nothing + click(25, column);
  nothing = nothing + click(2, 20) + click(24, 47) + click(1, 1);  // an entry, above <End>
  nothing = nothing + press(25, 47) + release(25, 48);             // a drag inside <End>
  nothing = nothing + press(25, 10) + release(25, 47);             // from <Home> to <End>
  nothing = nothing + release(25, 47) + rightClick(25, 47) + release(25, 47);
  nothing = nothing + click(26, 47) + click(0, 0);                 // off the screen
  const InputScript end = keystrokes({keys::kPgDn, keys::kEsc});
  expectSameViewing(view(keystrokes({keys::kPgDn}) + nothing + end),
                    view(keystrokes({keys::kPgDn}) + end));
}

}  // namespace
}  // namespace corvandel::output
