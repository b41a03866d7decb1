// Whole headless sessions of the program with the real list step.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/run_program.h"
#include "app/session.h"
#include "support/fixture_database.h"

namespace corvandel::app {
namespace {

using testing::Session;
using testing::textAt;
namespace keys = tui::keys;

const std::string kOutputMenuTitle = " What is the location of the output?";

// Places the worked example where the program looks for its data. A test queues its whole key
// script before run(), because nothing can be added while the program runs.
class ListSessionTest : public ::testing::Test {
 protected:
  ListSessionTest() {
    testing::writeDatabase(testing::fixtureText("worked_example.txt"),
                                session_.root() / "PAF" / "DATA");
  }
  RunOutcome run() {
    RunOutcome outcome = runProgram(session_.pc());
    // Without this check, a run cut short by a missing key could pass for a normal exit.
    EXPECT_FALSE(session_.console().scriptRanOut()) << "the key script did not end the run";
    return outcome;
  }
  // The first key wait from `from` on whose screen row holds text at column.
  std::size_t waitShowing(std::size_t from, int row, int column, const std::string& text) {
    // When nothing matches, the result equals waits(), which is no valid index, so callers compare
    // it with waits() before using atWait().
    for (std::size_t i = from; i < session_.waits(); ++i)
      if (textAt(session_.atWait(i), row, column, text.size()) == text) return i;
    return session_.waits();
  }
  Session session_;
};

TEST_F(ListSessionTest, AFullDiskReports61AndTheOutputMenuComesBack) {
  // This device opens normally but refuses writes for lack of space, so the fault comes from
  // writing the list and not from opening the file.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  session_.keys({'3', '3'});
  session_.line("/dev/full");
  // In order: overwrite the existing file, plain style, the first list, give up at the report,
  // leave the program.
  session_.keys({'y', 'N', '1', keys::kEsc, '0'});
  EXPECT_EQ(run().exitStatus, 0);
  const std::size_t report = waitShowing(0, 13, 10, "Error number  61  has occurred.");
  ASSERT_LT(report, session_.waits()) << "no report of fault 61";
  // The output menu was also on screen before the fault, so the search starts after the report.
  const std::size_t menu = waitShowing(report + 1, 11, 21, kOutputMenuTitle);
  ASSERT_LT(menu, session_.waits()) << "the output menu did not come back";
  EXPECT_EQ(session_.pc().files().freeChannel(), 1) << "the output file is closed";
}

TEST_F(ListSessionTest, PrinterListIsOneJobWithTheClosingLine) {
  session_.keys({'3', '2', '3', '0'});
  EXPECT_EQ(run().exitStatus, 0);
  ASSERT_EQ(session_.console().printJobs().size(), 1u);
  const std::string& job = session_.console().printJobs()[0];
  EXPECT_EQ(job.substr(0, 4), "\r\n\r\n");
  EXPECT_NE(job.find("  46 Unknown and Mary Ann ROE (124)\r\n"), std::string::npos);
  EXPECT_EQ(job.substr(job.size() - 4), "\x12\x0c\r\n");
}

TEST_F(ListSessionTest, ScreenListEndsWithEscBackAtTheOutputMenu) {
  session_.keys({'3', '1', '1', keys::kPgDn, keys::kEsc, '0'});
  EXPECT_EQ(run().exitStatus, 0);
  const std::size_t list = waitShowing(0, 1, 1, "  Date               RIN   Name");
  ASSERT_LT(list, session_.waits());
  EXPECT_EQ(textAt(session_.atWait(list), 2, 1, 39), " 15 Jan 1950         123 John Henry DOE");
  EXPECT_EQ(textAt(session_.atWait(list), 25, 1, 8), "Select: ");
  // PgDn is read at wait `list` and Esc at `list + 1`, so `list + 2` is the first wait that can
  // show the menu again.
  EXPECT_LT(waitShowing(list + 2, 11, 21, kOutputMenuTitle), session_.waits());
}

// Uses its own session because the fixture would fill the directory with the worked example.
TEST(ListSession, ACountBeyondTheArraysReports9AndAnyKeyGivesUp) {
  Session session;
  testing::writeDatabase(session.root() / "PAF" / "DATA", 16'384, 0);
  session.keys({'3', '1', '1', 'x', '0'});
  EXPECT_EQ(runProgram(session.pc()).exitStatus, 0);
  EXPECT_FALSE(session.console().scriptRanOut());
  std::size_t report = 0;
  while (report < session.waits() &&
         textAt(session.atWait(report), 13, 10, 30) != "Error number  9  has occurred.")
    ++report;
  ASSERT_LT(report, session.waits()) << "no report of fault 9";
  // The key x is enough to give up here, so the menu has to stand at the very next wait.
  ASSERT_LT(report + 1, session.waits());
  EXPECT_EQ(textAt(session.atWait(report + 1), 11, 21, kOutputMenuTitle.size()), kOutputMenuTitle);
}

}  // namespace
}  // namespace corvandel::app
