// Giving up a list at a fault report, with the real list step: what is left
// behind must not leak into the next list.
#include <gtest/gtest.h>

#include <string>

#include "app/run_program.h"
#include "app/session.h"
#include "support/fixture_database.h"

namespace corvandel::app {
namespace {

namespace keys = tui::keys;

void writeWorkedExample(testing::Session& session) {
  testing::writeDatabase(testing::fixtureText("worked_example.txt"),
                              session.root() / "PAF" / "DATA");
}

TEST(GiveUpSession, APrinterListGivenUpLeavesNothingForTheNextJob) {
  testing::Session clean;
  writeWorkedExample(clean);
  clean.keys({'3', '2', '3', '0'});
  static_cast<void>(runProgram(clean.pc()));
  ASSERT_EQ(clean.console().printJobs().size(), 1u);

  testing::Session session;
  writeWorkedExample(session);
  session.console().failPrinterLine(3, tui::Fault{tui::faults::kPrinterNotReady});
  session.keys({'3', '2', '3', keys::kEsc, '2', '3', '0'});
  static_cast<void>(runProgram(session.pc()));
  EXPECT_FALSE(session.console().scriptRanOut());
  bool reported = false;
  for (std::size_t i = 0; i < session.waits(); ++i)
    reported = reported || testing::textAt(session.atWait(i), 13, 10, 22) == "The printer is not on.";
  EXPECT_TRUE(reported);
  // The first list's job was dropped; the second is whole, as on a clean run.
  ASSERT_EQ(session.console().printJobs().size(), 1u);
  EXPECT_EQ(session.console().printJobs()[0], clean.console().printJobs()[0]);
  EXPECT_EQ(session.console().printerBytes(), "");
}

}  // namespace
}  // namespace corvandel::app
