// Whole headless sessions with the mouse: each is run beside the same session
// made with keys, and both must show the same screens and ask the same of the
// list step.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/backdrop.h"
#include "app/fault_report.h"
#include "app/menus.h"
#include "app/session.h"
#include "support/golden.h"
#include "support/input_script.h"

namespace corvandel::app {
namespace {

using namespace corvandel::testing;  // the script helpers
using tui::KeyCode;
namespace keys = tui::keys;

// What a session showed and did.
struct Trace {
  // Repeats are dropped because a click waits twice, for the press and the release, where a key
  // waits once. Without that, equal sessions would differ in length.
  std::vector<std::string> screens;  // each screen shown at a wait, repeats dropped
  std::vector<std::string> requests;
  int exitStatus = -1;
  // Tells apart sessions that ended at different depths, even when their screens agree.
  int keysLeft = 0;  // of the keys that walk out
  int waitsShowingFault75 = 0;
};

// Runs the program over a database at C:\PAF\DATA (after `prepare` has made
// what else the session needs under C:) with the script, then keys that walk
// out of any screen.
Trace runSession(const InputScript& script,
                 const std::function<void(const std::filesystem::path&)>& prepare = {}) {
  Session session;
  writeDatabase(session.root() / "PAF" / "DATA", 3, 2);
  // Runs before the program starts, so files it makes are already there when the script reaches
  // them.
  if (prepare) prepare(session.root());
  push(session.console(), script);
  // Five rounds give 15 keys, more than a session should need. What is left over is counted after
  // the run, so this must not be mixed with reading keys earlier.
  for (int i = 0; i < 5; ++i) session.keys({keys::kEsc, '0', keys::kEnter});
  Trace trace;
  trace.exitStatus = session.run().exitStatus;
  while (session.console().pollKey() != keys::kNone) ++trace.keysLeft;
  for (const tui::ScreenModel& screen : session.console().screensAtWaits) {
    std::string shown = goldenText(screen, "");
    // Counted before repeats are dropped, so two waits at an unchanged report count as two.
    if (shown.find("Error number  75  has occurred.") != std::string::npos)
      ++trace.waitsShowingFault75;
    if (trace.screens.empty() || trace.screens.back() != shown)
      trace.screens.push_back(std::move(shown));
  }
  for (const ListRequest& request : session.requests)
    trace.requests.push_back(std::to_string(static_cast<int>(request.listKind)) + " to " +
                             std::to_string(static_cast<int>(request.outputTarget)) +
                             (request.csvMode ? " as CSV" : " as text"));
  return trace;
}

void expectSameTrace(const Trace& byMouse, const Trace& byKeys) {
  EXPECT_EQ(byMouse.exitStatus, byKeys.exitStatus);
  EXPECT_EQ(byMouse.keysLeft, byKeys.keysLeft);
  EXPECT_EQ(byMouse.requests, byKeys.requests);
  // A fatal check, because the loop below indexes both lists and would run past the shorter one.
  ASSERT_EQ(byMouse.screens.size(), byKeys.screens.size());
  for (std::size_t i = 0; i < byKeys.screens.size(); ++i)
    EXPECT_EQ(byMouse.screens[i], byKeys.screens[i]) << "screen " << i;
}

// A menu of the program, how to reach it, and its hot keys in item order.
struct Menu {
  const char* name;
  InputScript reach;
  tui::MenuText items;
  int top, left;
  std::string hotKeys;

  // Items count from 1, as the frame's top edge takes row `top` itself.
  [[nodiscard]] int itemRow(int k) const { return top + k; }
  [[nodiscard]] int insideLeft() const { return left + 1; }
  // The inside is two cells wider than the longest item. With left 20 and a longest item of 10 it
  // runs from column 21 to 32, and column 33 is the frame's right edge.
  [[nodiscard]] int insideRight() const {
    std::size_t width = 0;
    for (const std::string& item : items.items) width = std::max(width, item.size());
    return left + static_cast<int>(width) + 2;
  }
  // With five items the rows are top + 1 to top + 5, and the bottom edge is top + 6.
  [[nodiscard]] int bottom() const { return top + items.upperBound() + 1; }
};

// `reach` is the script that leads from the first screen to the menu. The hot keys must stay in
// the order of the items, since a test pairs item k with character k - 1.
std::vector<Menu> programMenus() {
  return {
      {"database", {}, databaseMenuText(), kMenuTop, kMenuLeft, "12340"},
      {"output", keystrokes({'3'}), outputMenuText(), kMenuTop, kMenuLeft, "12340"},
      {"file style", keystrokes({'3', '3'}) + typing("LIST.TXT") + keystrokes({keys::kEnter}),
       fileStyleMenuText(), kMenuTop, kMenuLeft, "NY"},
      {"list", keystrokes({'3', '1'}), listMenuText(), kListMenuTop, kListMenuLeft, "12340"},
  };
}

TEST(MouseSession, AClickOnEachItemOfEachMenuGoesWhereItsHotKeyGoes) {
  for (const Menu& menu : programMenus()) {
    for (int k = 1; k <= menu.items.upperBound(); ++k) {
      SCOPED_TRACE(std::string(menu.name) + " menu, item " + std::to_string(k));
      const KeyCode hotKey = menu.hotKeys[static_cast<std::size_t>(k - 1)];
      const Trace byKeys = runSession(menu.reach + keystrokes({hotKey}));
      // The first and last columns inside the frame are tried, so the whole row has to answer and
      // not just the item's text.
      for (int column : {menu.insideLeft(), menu.insideRight()}) {
        SCOPED_TRACE(column);
        expectSameTrace(runSession(menu.reach + click(menu.itemRow(k), column)), byKeys);
      }
    }
  }
}

TEST(MouseSession, TheWheelMovesEachMenusHighlightAsUpAndDown) {
  for (const Menu& menu : programMenus()) {
    SCOPED_TRACE(menu.name);
    const KeyCode down = keys::kDown, up = keys::kUp, enter = keys::kEnter;
    // The pointer is outside the menu for some turns and on an item for another, which shows that
    // its position does not matter. In the file style menu, with two items, two steps down also
    // run past an end.
    expectSameTrace(runSession(menu.reach + wheelDown(2, 2) + wheelDown(menu.itemRow(1), 30) +
                               wheelUp(25, 80) + wheelDown(1, 1) + keystrokes({enter})),
                    runSession(menu.reach + keystrokes({down, down, up, down, enter})));
  }
}

TEST(MouseSession, GesturesWithoutAMeaningChangeNothingAtAnyMenu) {
  for (const Menu& menu : programMenus()) {
    SCOPED_TRACE(menu.name);
    const int row = menu.itemRow(2);
    // A click needs press and release on the same cell. After a drag that ended on another cell, a
    // late release on the first cell must not complete the old press, nor may a release after a
    // right click. Rows 0 and 26 and column 81 lie outside the 25 by 80 screen.
    const InputScript nothing =
        click(2, 2) + click(25, 80) + click(menu.top, 30) + click(menu.bottom(), 30) +
        click(row, menu.left) + click(row, menu.insideRight() + 1) +  // the frame's edges
        press(row, 30) + release(row, 31) + press(row, 30) + release(row + 1, 30) +  // drags
        release(row, 30) + rightClick(row, 30) + release(row, 30) +
        click(0, 0) + click(row, 81) + click(26, 30);  // off the screen
    // Enter comes last to expose a highlight that a gesture has moved.
    expectSameTrace(runSession(menu.reach + nothing + keystrokes({keys::kEnter})),
                    runSession(menu.reach + keystrokes({keys::kEnter})));
  }
}

TEST(MouseSession, TheLineInputTheQuestionAndTheNoticeIgnoreTheMouse) {
  const auto listFile = [](const std::filesystem::path& root) {
    // The file has to exist already, or the overwrite question would not come up.
    std::ofstream(root / "LIST.TXT") << "kept\r\n";
  };
  struct Case {
    const char* what;
    InputScript withMouse, withKeys;
  };
  const InputScript clicks = click(18, 30) + click(12, 25) + wheelUp(18, 30) + click(25, 1);
  // The clicks fall before, between and after the typed parts, so a lost character or a moved
  // cursor would change the screens. At the notice they must not count as a key: x still has to be
  // there to answer it.
  const Case cases[] = {
      {"the database path", keystrokes({'4'}) + clicks + typing("PAF") + clicks +
                                typing("\\DATA") + keystrokes({keys::kEnter}),
       keystrokes({'4'}) + typing("PAF\\DATA") + keystrokes({keys::kEnter})},
      {"the output name and the overwrite question",
       keystrokes({'3', '3'}) + clicks + typing("LIST.TXT") + clicks + keystrokes({keys::kEnter}) +
           clicks + keystrokes({'n'}),
       keystrokes({'3', '3'}) + typing("LIST.TXT") + keystrokes({keys::kEnter, 'n'})},
      {"the notice of missing files", keystrokes({'1'}) + clicks + keystrokes({'x'}),
       keystrokes({'1', 'x'})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expectSameTrace(runSession(c.withMouse, listFile), runSession(c.withKeys, listFile));
  }
}

TEST(MouseSession, AClickAtAFaultReportTriesAgain) {
  // A directory as the output file: fault 75 at every attempt to open it.
  const auto directoryAsOutput = [](const std::filesystem::path& root) {
    std::filesystem::create_directory(root / "OUT.TXT");
  };
  // The directory counts as an existing file, so y answers the overwrite question before N picks
  // the style.
  const InputScript toTheReport =
      keystrokes({'3', '3'}) + typing("OUT.TXT") + keystrokes({keys::kEnter, 'y', 'N'});
  const Trace byKeys =
      runSession(toTheReport + keystrokes({'x', keys::kEsc}), directoryAsOutput);
  EXPECT_EQ(byKeys.waitsShowingFault75, 2) << "the key tried again, Esc gave up";
  // The press and the release wait at the first report, Esc at the second.
  const Trace byClick =
      runSession(toTheReport + click(13, 20) + keystrokes({keys::kEsc}), directoryAsOutput);
  EXPECT_EQ(byClick.waitsShowingFault75, 3);
  // The extra wait disappears here because the report looks the same at press and release.
  expectSameTrace(byClick, byKeys);
}

TEST(MouseSession, AtAFaultReportAClickIsAnyKeyButEsc) {
  struct Case {
    const char* what;
    InputScript answer;
    int fault;
    tui::AfterFault expected;
  };
  // In the third case Esc ends a run of gestures. If one of them were taken as an answer, the
  // result would be Retry instead of GiveUp.
  const Case cases[] = {
      {"a click tries again", click(13, 20), tui::faults::kCannotOpen, tui::AfterFault::Retry},
      {"anywhere on the screen", click(25, 80), tui::faults::kDiskFull, tui::AfterFault::Retry},
      {"other gestures are no answer",
       wheelUp(13, 20) + wheelDown(13, 20) + press(13, 20) + release(13, 21) + release(13, 20) +
           rightClick(13, 20) + click(26, 1) + keystrokes({keys::kEsc}),
       tui::faults::kCannotOpen, tui::AfterFault::GiveUp},
      {"a fault no retry clears gives up", click(1, 1), tui::faults::kBadFileName,
       tui::AfterFault::GiveUp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session session;
    drawBackdrop(session.pc().screen());
    ProgramFaultReport report(session.pc());
    // Z stands behind the answer as a marker. Finding it next shows that the release was consumed
    // with the press and that nothing further was read.
    push(session.console(), c.answer + keystrokes({'Z'}));
    EXPECT_EQ(report.show(tui::Fault{c.fault}), c.expected);
    EXPECT_EQ(session.console().pollKey(), 'Z') << "the answer was the last input taken";
  }
}

TEST(MouseSession, ScreensReachedByClicksGolden) {
  // The walk of the program's golden screens, every menu choice made by a click.
  Session session;
  writeDatabase(session.root() / "PAF" / "DATA", 3, 2);
  const std::string name = "a_rather_long_output_name.txt";
  // The clicks choose item 3, item 3 again, item 2 after the name, and finally item 5, which
  // matches hot key 0 and leaves the list menu.
  push(session.console(), click(kMenuTop + 3, 30) + click(kMenuTop + 3, 30) + typing(name) +
                              keystrokes({keys::kEnter}) + click(kMenuTop + 2, 30) +
                              click(kListMenuTop + 5, 30));
  EXPECT_EQ(session.run().exitStatus, 0);
  // Two waits for each click: the press, then the release.
  EXPECT_TRUE(matchesGolden(session.atWait(0), "database_menu", "the first screen"));
  EXPECT_TRUE(matchesGolden(session.atWait(2), "output_menu", "after the database check"));
  // The two clicks use waits 0 to 3, the 29 characters of the name 4 to 32 and Enter 33, so this
  // menu first shows at wait 34. Its own click takes two waits, which puts the list menu at 36.
  EXPECT_TRUE(matchesGolden(session.atWait(4 + name.size() + 1), "file_style_menu",
                            "after the output file's name"));
  EXPECT_TRUE(matchesGolden(session.atWait(4 + name.size() + 3), "list_menu",
                            "over the \"Writing to file: \" notice of a long name"));
  // Leaving from the list menu asks for no list, yet the output file has already been created.
  ASSERT_EQ(session.requests.size(), 0u);
  EXPECT_TRUE(std::filesystem::exists(session.root() / name));
}

}  // namespace
}  // namespace corvandel::app
