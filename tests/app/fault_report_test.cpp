/*
 * Shows fault reports in a headless session: a test queues one key, shows a fault number, then
 * checks both the answer returned and the screen as it stood when the report waited. The fixture
 * draws the backdrop first, so cells a report leaves alone read as byte 0xB2 and can be told from
 * blanks. The screen at the wait is the one with the report on it, while the session's live screen
 * is what remains after the answer.
 */
#include "app/fault_report.h"

#include <gtest/gtest.h>

#include <string>

#include "app/backdrop.h"
#include "app/session.h"
#include "support/golden.h"

namespace corvandel::app {
namespace {

using tui::AfterFault;
using tui::Fault;

class FaultReportTest : public ::testing::Test {
 protected:
  FaultReportTest() { drawBackdrop(session_.pc().screen()); }

  // Shows the fault, answering with key; the screen at the key wait.
  AfterFault show(int number, tui::KeyCode key) {
    // The key is queued first because show() takes it from the script at its wait.
    session_.keys({key});
    ProgramFaultReport report(session_.pc());
    return report.show(Fault{number});
  }
  // Valid only after show() has waited at least once, since back() on an empty list is undefined.
  const tui::ScreenModel& shown() { return session_.console().screensAtWaits.back(); }

  testing::Session session_;
};

TEST_F(FaultReportTest, PrinterNotOnAtRow13WithTheHint) {
  EXPECT_EQ(show(24, 'x'), AfterFault::Retry);
  const std::uint8_t alert = tui::makeAttribute(14, 4);
  EXPECT_EQ(testing::textAt(shown(), 13, 10, 63), kPrinterNotOnMessage);
  EXPECT_EQ(shown().cell(13, 10).attribute, alert);
  EXPECT_EQ(testing::textAt(shown(), 16, 10, 40), kRetryHint);
  // Column 49 is the hint's last cell: 40 characters from column 10 end at 10 + 40 - 1.
  EXPECT_EQ(shown().cell(16, 49).attribute, alert);
  // The backdrop wipes the report away.
  EXPECT_EQ(testing::rowBytes(session_.pc().screen(), 13), std::string(80, '\xB2'));
}

// From column 10 an 80-column row has 71 cells left, too few for this message's 77 characters.
TEST_F(FaultReportTest, OutOfPaperDoesNotFitRow13AndStandsAtRow14) {
  EXPECT_EQ(show(27, tui::keys::kUp), AfterFault::Retry);
  EXPECT_EQ(testing::textAt(shown(), 14, 1, 77), kOutOfPaperMessage);
  EXPECT_EQ(testing::textAt(shown(), 13, 10, 10), std::string(10, '\xB2'));
}

TEST_F(FaultReportTest, OtherFaultsShowTheirNumber) {
  EXPECT_EQ(show(61, tui::keys::kEnter), AfterFault::Retry);
  EXPECT_EQ(testing::textAt(shown(), 13, 10, 31), "Error number  61  has occurred.");
}

TEST_F(FaultReportTest, ReportsGolden) {
  static_cast<void>(show(24, 'x'));
  EXPECT_TRUE(testing::matchesGolden(shown(), "fault_24",
                                     "fault 24: the printer-not-on report and the hint"));
  static_cast<void>(show(27, 'x'));
  EXPECT_TRUE(testing::matchesGolden(shown(), "fault_27",
                                     "fault 27: out of paper, at row 14 column 1, and the hint"));
  static_cast<void>(show(61, 'x'));
  EXPECT_TRUE(testing::matchesGolden(shown(), "fault_61",
                                     "fault 61: the numbered report and the hint"));
  static_cast<void>(show(71, 'x'));
  EXPECT_TRUE(testing::matchesGolden(shown(), "fault_71",
                                     "fault 71: no retry can clear it, so no hint"));
}

TEST_F(FaultReportTest, EscGivesUp) {
  EXPECT_EQ(show(76, tui::keys::kEsc), AfterFault::GiveUp);
  EXPECT_EQ(testing::textAt(session_.pc().screen(), 16, 10, 10), std::string(10, '\xB2'));
}

TEST_F(FaultReportTest, FaultsNoRetryClearsGiveUpAfterAnyKeyWithoutTheHint) {
  for (int number : {9, 64, 71}) {
    SCOPED_TRACE(number);
    EXPECT_EQ(show(number, 'x'), AfterFault::GiveUp);
    EXPECT_EQ(testing::textAt(shown(), 13, 10, 13), "Error number ");
    EXPECT_EQ(testing::textAt(shown(), 16, 10, 40), std::string(40, '\xB2'));
  }
}

}  // namespace
}  // namespace corvandel::app
