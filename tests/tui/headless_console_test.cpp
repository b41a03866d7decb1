/*
 * Tests the scripted console that stands in for a keyboard, a printer and a display. Keys are
 * queued beforehand and taken by waitKey or pollKey, printer lines collect until endPrintJob turns
 * them into a job, and presented screens can be kept as snapshots. Faults are scripted too, so
 * that retries can be tested without a device.
 */
#include "tui/headless_console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvandel::tui {
namespace {

// Views the characters as the unsigned bytes that printLine takes, without copying them.
std::optional<Fault> send(HeadlessConsole& console, std::string_view text) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
  return console.printLine(std::span<const std::uint8_t>(data, text.size()));
}

TEST(HeadlessConsole, KeysComeInScriptOrder) {
  HeadlessConsole console;
  console.pushKeys({keys::kUp, keys::kEnter});
  console.pushText("a\xe1");
  EXPECT_EQ(console.waitKey(), keys::kUp);
  EXPECT_EQ(console.pollKey(), keys::kEnter);
  EXPECT_EQ(console.waitKey(), 'a');
  EXPECT_EQ(console.waitKey(), 0xE1);  // a CP437 byte above 127 stays positive
  EXPECT_EQ(console.pollKey(), keys::kNone);
  EXPECT_FALSE(console.scriptRanOut());
  // Three calls of waitKey; the two calls of pollKey do not count.
  EXPECT_EQ(console.keyWaits(), 3);
}

TEST(HeadlessConsole, AnEmptyScriptAnswersAWayOut) {
  HeadlessConsole console;
  // Past the end of the script the answers go round in a circle of Esc, '0' and Enter, so the
  // fourth is Esc again.
  const std::vector<KeyCode> expected = {keys::kEsc, '0', keys::kEnter, keys::kEsc};
  for (KeyCode key : expected) EXPECT_EQ(console.waitKey(), key);
  EXPECT_TRUE(console.scriptRanOut());
}

TEST(HeadlessConsoleDeathTest, AbortsWhenTheWayOutKeysDoNotEndTheProgram) {
  EXPECT_DEATH(
      {
        HeadlessConsole console;
        for (int i = 0; i <= 200; ++i) (void)console.waitKey();
      },
      "key script ran out");
}

TEST(HeadlessConsole, ScriptedPrinterFaultsStrikeBeforeTheLine) {
  HeadlessConsole console;
  console.failPrinterLine(2, Fault{faults::kPrinterNotReady}, 2);
  console.failPrinterLine(3, Fault{faults::kOutOfPaper});
  EXPECT_FALSE(send(console, "one\r\n"));
  EXPECT_EQ(send(console, "two\r\n"), Fault{faults::kPrinterNotReady});
  EXPECT_EQ(send(console, "two\r\n"), Fault{faults::kPrinterNotReady});
  EXPECT_FALSE(send(console, "two\r\n"));
  EXPECT_EQ(send(console, "three\r\n"), Fault{faults::kOutOfPaper});
  EXPECT_FALSE(send(console, "three\r\n"));
  EXPECT_EQ(console.printerBytes(), "one\r\ntwo\r\nthree\r\n");

  console.failEndPrintJob(Fault{faults::kPrinterNotReady});
  EXPECT_EQ(console.endPrintJob(), Fault{faults::kPrinterNotReady});
  EXPECT_TRUE(console.printJobs().empty());
  EXPECT_EQ(console.printerBytes(), "one\r\ntwo\r\nthree\r\n");  // kept for the retry
  EXPECT_FALSE(console.endPrintJob());
  ASSERT_EQ(console.printJobs().size(), 1u);
  EXPECT_EQ(console.printJobs()[0], "one\r\ntwo\r\nthree\r\n");
  EXPECT_EQ(console.printerBytes(), "");
}

TEST(HeadlessConsole, DroppedJobIsForgotten) {
  HeadlessConsole console;
  EXPECT_FALSE(send(console, "half\r\n"));
  console.dropPrintJob();
  EXPECT_EQ(console.printerBytes(), "");
  // Ending a job after a drop still records one, with no bytes in it.
  EXPECT_FALSE(console.endPrintJob());
  EXPECT_EQ(console.printJobs(), std::vector<std::string>{""});
}

TEST(HeadlessConsole, SnapshotsOnlyWhenAsked) {
  HeadlessConsole console("01-02-2027");
  EXPECT_EQ(console.systemDate(), "01-02-2027");
  ScreenModel screen;
  console.present(screen);
  EXPECT_TRUE(console.snapshots().empty());
  // The console keeps the address of the screen, not a copy, so the screen has to stay alive while
  // keys are awaited.
  EXPECT_EQ(console.lastScreen(), &screen);

  console.keepSnapshots(true);
  screen.writeText("Sorting");
  console.present(screen);
  console.pushKeys({keys::kEsc, keys::kEsc});
  (void)console.waitKey();  // the same screen, unchanged since it was presented
  ASSERT_EQ(console.snapshots().size(), 1u);
  screen.clearScreen();
  (void)console.waitKey();
  // No present call came before this wait: waitKey noticed the cleared screen through the kept
  // address. Snapshots are copies, so the first still shows the 'S'.
  ASSERT_EQ(console.snapshots().size(), 2u);
  EXPECT_EQ(console.snapshots()[0].cell(1, 1).character, 'S');
  EXPECT_EQ(console.snapshots()[1].cell(1, 1).character, ' ');
}

}  // namespace
}  // namespace corvandel::tui
