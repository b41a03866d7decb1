/*
 * Runs the list viewer against a scripted console and checks what stood on the screen at each wait
 * for a key. The keys are queued first, because viewList returns only when the viewer has ended;
 * the screens recorded in screensAtWaits are compared afterwards. Entries come from a source
 * called with the entry number, which can also return nothing to give up. The paging tests go
 * through walk(), which adds the closing Esc and returns entry numbers; tests that look at single
 * rows or at an early end set up their own Machine.
 */
#include "output/viewer.h"

#include <gtest/gtest.h>

#include "output/harness.h"

namespace corvandel::output {
namespace {

using testing::Machine;
using testing::MadeUpEntries;
using testing::range;
using testing::rowText;
using testing::shownNumbers;
using tui::KeyCode;
namespace keys = tui::keys;

constexpr auto kBirthdays = lists::ListKind::AllBirthdays;

// The numbers shown at each prompt while the keys are pressed, then Esc.
std::vector<std::vector<int>> walk(std::int32_t keptCount, std::vector<KeyCode> keyScript,
                                   MadeUpEntries& entries) {
  Machine machine;
  // Esc must come last, since it ends the viewer with Done. A script of n keys therefore gives n +
  // 1 pages: the first screen and one after each key but Esc.
  keyScript.push_back(keys::kEsc);
  machine.console.pushKeys(keyScript);
  EXPECT_EQ(viewList(machine.pc, kBirthdays, keptCount, entries.source()), tui::StepResult::Done);
  // Guards against a viewer that asks for more keys than were queued, for example one that did not
  // end at Esc.
  EXPECT_FALSE(machine.console.scriptRanOut());
  std::vector<std::vector<int>> pages;
  for (const tui::ScreenModel& screen : machine.console.screensAtWaits) {
    // Heading and prompt are checked here for each recorded screen, so the tests that call walk()
    // need to compare only entry numbers.
    EXPECT_EQ(rowText(screen, 1), columnHeading(kBirthdays));
    EXPECT_EQ(rowText(screen, 25), kViewerPrompt);
    pages.push_back(shownNumbers(screen));
  }
  return pages;
}

TEST(ViewList, ThirtyEntriesPageWithEveryKey) {
  MadeUpEntries entries;
  const std::vector<std::vector<int>> pages =
      walk(30,
           {keys::kPgDn, keys::kPgDn, keys::kHome, keys::kEnd, keys::kPgUp, keys::kEnd, keys::kUp,
            keys::kEnd, keys::kDown},
           entries);
  // A full page holds 21 one-row entries. With 30 entries the last full page starts at 30 - 21 + 1
  // = 10; Up from there starts at 9, and Down at 11, which leaves only 20 entries to show.
  const std::vector<std::vector<int>> expected = {
      range(1, 21),   // first screen
      range(22, 30),  // PgDn goes on after the last entry shown
      range(10, 30),  // PgDn at the end: the last 21
      range(1, 21),   // Home
      range(10, 30),  // End
      range(1, 21),   // PgUp from the screen that starts at entry 10
      range(10, 30),  // End
      range(9, 29),   // Up
      range(10, 30),  // End
      range(11, 30),  // Down
  };
  EXPECT_EQ(pages, expected);
}

TEST(ViewList, PagingBelowTheFirstEntryStartsAtEntryOne) {
  MadeUpEntries entries;
  // Up and PgUp on the first page stay at entry 1 and still redraw it. Down then moves the start
  // to 2, one Up brings it back to 1, and the last Up changes nothing.
  EXPECT_EQ(walk(30, {keys::kUp, keys::kPgUp, keys::kDown, keys::kUp, keys::kUp}, entries),
            (std::vector<std::vector<int>>{range(1, 21), range(1, 21), range(1, 21), range(2, 22),
                                           range(1, 21), range(1, 21)}));
  MadeUpEntries few;
  // When the whole list fits on one page, both End and PgDn start at entry 1, because 5 - 21 + 1
  // would lie below the first entry.
  EXPECT_EQ(walk(5, {keys::kEnd, keys::kPgDn}, few),
            (std::vector<std::vector<int>>{range(1, 5), range(1, 5), range(1, 5)}));
}

TEST(ViewList, DownAtTheEndShowsOnlyTheLastEntry) {
  MadeUpEntries entries;
  // Down moves the start by one even when the last entry is already in view, so the page gets
  // shorter: 21 entries from 10, then 20, 19 and 18.
  EXPECT_EQ(walk(30, {keys::kEnd, keys::kDown, keys::kDown, keys::kDown}, entries),
            (std::vector<std::vector<int>>{range(1, 21), range(10, 30), range(11, 30),
                                           range(12, 30), range(13, 30)}));
  MadeUpEntries two;
  // The start stops at the last entry. With two entries the second Down shows entry 2 again and
  // not an empty page.
  EXPECT_EQ(walk(2, {keys::kDown, keys::kDown}, two),
            (std::vector<std::vector<int>>{range(1, 2), {2}, {2}}));
}

TEST(ViewList, OtherKeysAreIgnoredAtThePrompt) {
  MadeUpEntries entries;
  const std::vector<std::vector<int>> pages =
      walk(30, {'x', keys::kLeft, keys::kEnter, keys::kF1, keys::kPgDn}, entries);
  // Each of the four ignored keys leads to another wait with the same page in view, hence five
  // equal pages before PgDn takes effect.
  EXPECT_EQ(pages, (std::vector<std::vector<int>>{range(1, 21), range(1, 21), range(1, 21),
                                                  range(1, 21), range(1, 21), range(22, 30)}));
  // The source is asked once for each entry drawn: 21 for the first page and 9 for the second. A
  // redraw after an ignored key would add 21 more.
  EXPECT_EQ(entries.calls, 30);  // an ignored key rebuilds nothing
}

TEST(ViewList, ExactlyTwentyOneEntriesReachThePromptOnce) {
  MadeUpEntries entries;
  // The script holds only Esc. A full page that is also the end of the list must not lead to a
  // second, empty page, nor may the viewer read an entry 22.
  EXPECT_EQ(walk(21, {}, entries), (std::vector<std::vector<int>>{range(1, 21)}));
  EXPECT_EQ(entries.calls, 21);
}

TEST(ViewList, AnEmptyListShowsTheHeadingAndReturnsAtOnce) {
  Machine machine;
  MadeUpEntries entries;
  EXPECT_EQ(viewList(machine.pc, lists::ListKind::LivingMarriages, 0, entries.source()),
            tui::StepResult::Done);
  // No keys are queued here, so an empty list has to return without waiting. Row 25 is blank in
  // the loop below, which means that the prompt is not written either.
  EXPECT_EQ(machine.console.keyWaits(), 0);
  EXPECT_EQ(entries.calls, 0);
  const tui::ScreenModel& screen = machine.pc.screen();
  EXPECT_EQ(rowText(screen, 1), columnHeading(lists::ListKind::LivingMarriages));
  for (int row = 2; row <= 25; ++row) EXPECT_EQ(rowText(screen, row), "") << row;
}

TEST(ViewList, GivingUpWhileAnEntryIsReadEndsTheViewer) {
  Machine machine;
  const EntrySource failing = [](std::int32_t i) -> std::optional<ListEntry> {
    // Entries 1 and 2 are delivered before the source gives up. The viewer must pass this on as
    // GaveUp without stopping at the prompt for the part of the page already drawn.
    if (i == 3) return std::nullopt;
    return testing::madeUpEntry(i);
  };
  EXPECT_EQ(viewList(machine.pc, kBirthdays, 30, failing), tui::StepResult::GaveUp);
  EXPECT_EQ(machine.console.keyWaits(), 0);
}

// An entry whose continuation is longer than 55 characters: the split row, an
// empty rest of row and the continuation from column 1, three rows in all.
ListEntry threeRowEntry(std::int32_t i) {
  ListEntry entry = testing::madeUpEntry(i);
  // The blank is the place where the text can be split. The 56 letters after it are one more than
  // the 55 that would still fit beside the indent, so they start at column 1 of a row of their
  // own.
  entry.entryText = idField(i) + std::string(53, 'a') + " " + std::string(56, 'b');
  return entry;
}

TEST(ViewList, AnEntryThatWouldScrollThePageBeginsTheNextOne) {
  MadeUpEntries entries;
  entries.make = [](std::int32_t i) {
    // Entry 21 tests the page end; entry 23 puts a second tall entry in the middle of the next
    // page, where it must not cause a break.
    return i == 21 || i == 23 ? threeRowEntry(i) : testing::madeUpEntry(i);
  };
  Machine machine;
  machine.console.pushKeys({keys::kPgDn, keys::kEsc});
  EXPECT_EQ(viewList(machine.pc, kBirthdays, 30, entries.source()), tui::StepResult::Done);
  ASSERT_EQ(machine.console.screensAtWaits.size(), 2u);
  const tui::ScreenModel& first = machine.console.screensAtWaits[0];
  EXPECT_EQ(rowText(first, 1), columnHeading(kBirthdays));
  // Entries 1 to 20 fill rows 2 to 21. Entry 21 would need rows 22 to 24, so it is left off whole
  // and row 22 stays empty.
  EXPECT_EQ(shownNumbers(first), range(1, 20));
  EXPECT_EQ(rowText(first, 22), "");
  const tui::ScreenModel& second = machine.console.screensAtWaits[1];
  EXPECT_EQ(rowText(second, 1), columnHeading(kBirthdays));
  // 21 and 23 take three rows each: 1 + 3 + 1 + 3 + 7 single rows = 15 rows.
  EXPECT_EQ(shownNumbers(second), range(21, 30));
  // Entry 21 now starts at row 2, so its continuation stands in row 4.
  EXPECT_EQ(rowText(second, 4), std::string(56, 'b'));
  EXPECT_EQ(rowText(second, 25), kViewerPrompt);
}

TEST(ViewList, LongRowsFillAPageToRow23WithoutScrolling) {
  MadeUpEntries entries;
  // Every entry takes two rows by its date text of 23 characters.
  entries.make = [](std::int32_t i) {
    ListEntry entry = testing::madeUpEntry(i);
    // The date column is 19 characters wide, so this text leaves no room beside it, and the number
    // and name go to the next row, indented by 19.
    entry.dateText = " ABT  12 Feb 1700/ 1701";
    return entry;
  };
  Machine machine;
  machine.console.pushKeys({keys::kPgDn, keys::kEsc});
  EXPECT_EQ(viewList(machine.pc, kBirthdays, 30, entries.source()), tui::StepResult::Done);
  ASSERT_EQ(machine.console.screensAtWaits.size(), 2u);
  for (const tui::ScreenModel& screen : machine.console.screensAtWaits) {
    EXPECT_EQ(rowText(screen, 1), columnHeading(kBirthdays));
    // Entry n takes rows 2n and 2n + 1, so the eleventh ends in row 23. Row 24 has to stay empty
    // above the prompt.
    EXPECT_EQ(rowText(screen, 24), "");
  }
  // Eleven entries of two rows: rows 2 to 23.
  const tui::ScreenModel& first = machine.console.screensAtWaits[0];
  EXPECT_EQ(rowText(first, 22), " ABT  12 Feb 1700/ 1701");
  EXPECT_EQ(rowText(first, 23), std::string(19, ' ') + idField(11) + "Person 11");
  // PgDn goes on from the last entry really shown, here 11, and not 21 entries further. Row 3 is
  // the second row of entry 12.
  EXPECT_EQ(rowText(machine.console.screensAtWaits[1], 3), std::string(19, ' ') + idField(12) + "Person 12");
}

TEST(ViewList, APageDrawnOverByAFaultReportIsBegunAgain) {
  MadeUpEntries plain;
  Machine undisturbed;
  undisturbed.console.pushKeys({keys::kEsc});
  // This run gives the reference screen that the disturbed run must match row by row.
  ASSERT_EQ(viewList(undisturbed.pc, kBirthdays, 30, plain.source()), tui::StepResult::Done);

  Machine machine;
  bool reported = false;
  const EntrySource entries = [&](std::int32_t i) -> std::optional<ListEntry> {
    // The flag lets the disturbance happen once only. Entry 5 is read again when the page is begun
    // anew, and that read must leave the screen alone.
    if (i == 5 && !reported) {
      // What a fault report does while a record is read: it draws over the
      // screen and paints the backdrop before the read is tried again.
      reported = true;
      machine.pc.screen().clearScreen();
      machine.pc.screen().writeText("Error number  75  has occurred.");
    }
    return testing::madeUpEntry(i);
  };
  machine.console.pushKeys({keys::kEsc});
  ASSERT_EQ(viewList(machine.pc, kBirthdays, 30, entries), tui::StepResult::Done);
  // The spoiled page must not be offered at a prompt; only the redrawn one waits for a key.
  ASSERT_EQ(machine.console.screensAtWaits.size(), 1u);
  for (int row = 1; row <= 25; ++row)
    EXPECT_EQ(rowText(machine.console.screensAtWaits[0], row), rowText(undisturbed.console.screensAtWaits[0], row))
        << row;
}

TEST(ViewList, ControlBytesInANameNeverAct) {
  MadeUpEntries entries;
  entries.make = [](std::int32_t i) {
    ListEntry entry = testing::madeUpEntry(i);
    if (i == 2) entry.entryText = idField(i) + "Ann\f\nLEE\r\x07";
    return entry;
  };
  Machine machine;
  machine.console.pushKeys({keys::kEsc});
  EXPECT_EQ(viewList(machine.pc, kBirthdays, 3, entries.source()), tui::StepResult::Done);
  ASSERT_EQ(machine.console.screensAtWaits.size(), 1u);
  const tui::ScreenModel& screen = machine.console.screensAtWaits[0];
  EXPECT_EQ(rowText(screen, 1), columnHeading(kBirthdays));
  // The bytes are kept as characters in the row. If they acted, the form feed could clear the
  // heading, the line feed could push entry 3 down and the last byte could sound the beep counted
  // below.
  EXPECT_EQ(rowText(screen, 3), " 15 Jan 1950" + std::string(7, ' ') + idField(2) + "Ann\f\nLEE\r\x07");
  EXPECT_EQ(shownNumbers(screen), range(1, 3));
  EXPECT_EQ(screen.beeps(), 0u);
}

}  // namespace
}  // namespace corvandel::output
