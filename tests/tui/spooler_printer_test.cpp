/*
 * Runs the printer against a small shell script named lp, so the tests see exactly what a real
 * spooler would be handed. Lines gather in the SpoolerPrinter, and endPrintJob starts lp, feeds it
 * the job and turns any failure into a fault. The script leaves its findings as files in a
 * temporary directory, which the tests read back. PATH decides which lp is found, so each test
 * that ends a job sets it before calling endPrintJob. A job that failed stays in the printer and
 * can be ended again, while success or dropPrintJob empties it.
 */
#include "tui/spooler_printer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "tui/host_test_support.h"

namespace corvandel::tui {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Stand-ins for `lp` in a directory put first on PATH; PATH comes back after.
class SpoolerPrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.ok());
    const char* path = std::getenv("PATH");
    // The old value must be copied now, before a test changes the variable. The fallback keeps cat
    // and readlink within reach of the scripts when PATH isn't set.
    oldPath_ = path != nullptr ? path : "/usr/bin:/bin";
  }
  void TearDown() override {
    ::setenv("PATH", oldPath_.c_str(), 1);
    ::unsetenv("CORVANDEL_PROBE");
  }

  // Makes `lp` the shell script body, first on PATH.
  void useLp(const std::string& body) {
    const fs::path bin = dir_.path() / "bin";
    // Clearing the directory lets a test call this twice and replace a failing lp with a working
    // one.
    fs::remove_all(bin);
    const fs::path lp = dir_.write("bin/lp", "#!/bin/sh\n" + body + "\n");
    ::chmod(lp.c_str(), 0755);
    ::setenv("PATH", (bin.string() + ":" + oldPath_).c_str(), 1);
  }
  // An `lp` that records its arguments, its standard input and output, the
  // environment and the job.
  void useRecordingLp() {
    // The directory stands between single quotes in the script, so its path must not contain one.
    const std::string d = dir_.path().string();
    // Inside $(...) the standard output is a pipe, but $$ still names the main shell, so readlink
    // reports where lp itself writes. The job is appended with >>, so handing it over twice would
    // show as doubled text.
    useLp("printf '%s\\n' \"$@\" > '" + d + "/argv'\n" +
          "out=$(readlink /proc/$$/fd/1) err=$(readlink /proc/$$/fd/2)\n" +
          "printf '%s %s' \"$out\" \"$err\" > '" + d + "/output'\n" +
          "printf '%s' \"$CORVANDEL_PROBE\" > '" + d + "/probe'\n" +
          "cat >> '" + d + "/job'\necho 'request id is PDF-1'\nexit 0");
  }
  static void sendLine(SpoolerPrinter& printer, std::string_view bytes) {
    // The length is passed along, so zero bytes in a line arrive as well. The result of printLine
    // is not looked at.
    printer.printLine({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  }
  [[nodiscard]] std::string recorded(const std::string& name) const {
    return testing::readFile(dir_.path() / name);
  }

  testing::TempDirectory dir_;
  std::string oldPath_;
};

TEST_F(SpoolerPrinterTest, HandsTheJobToLpAsPlainTextWithoutControlBytes) {
  useRecordingLp();
  ::setenv("CORVANDEL_PROBE", "passed on", 1);
  SpoolerPrinter printer;
  // The high bytes are code page 437 and must come out as UTF-8: 0x82 as é, 0x81 as ü, 0x7F as the
  // house sign and 0xFF as a no-break space.
  sendLine(printer, "Caf\x82 M\x81ller \xDA\xC4\xBF \x7F\xFF!\r\n");
  sendLine(printer, "bell\x07 esc\x1B tab\t nul");
  // The explicit length is needed because the literal begins with a zero byte, at which a plain C
  // string would end.
  sendLine(printer, std::string("\0\x01\x11\r\n", 5));
  sendLine(printer, "\x0C");
  sendLine(printer, "\x12\x0C\r\n");  // the closing line
  ASSERT_EQ(printer.endPrintJob(), std::nullopt);

  EXPECT_EQ(recorded("job"),
            "Caf\xC3\xA9 M\xC3\xBCller \xE2\x94\x8C\xE2\x94\x80\xE2\x94\x90 "
            "\xE2\x8C\x82\xC2\xA0!\r\n"
            "bell esc tab nul\r\n\f\f");  // no line end after the last form feed
  EXPECT_EQ(recorded("argv"), "-s\n-o\ndocument-format=text/plain\n");
  EXPECT_EQ(recorded("output"), "/dev/null /dev/null");  // nothing reaches the screen
  EXPECT_EQ(recorded("probe"), "passed on");
  // A job that was accepted is forgotten, so ending again wouldn't print it twice.
  EXPECT_EQ(printer.job(), "");
}

TEST_F(SpoolerPrinterTest, AFailingLpKeepsTheJobForTheRetry) {
  // This lp reads the whole job before it fails, so the exit status alone must decide.
  useLp("cat > /dev/null\nexit 1");
  SpoolerPrinter printer;
  sendLine(printer, "line one\r\n");
  sendLine(printer, "line two\r\n\x0C");
  const std::optional<Fault> fault = printer.endPrintJob();
  ASSERT_TRUE(fault.has_value());
  EXPECT_EQ(fault->number, faults::kPrinterNotReady);
  EXPECT_EQ(printer.job(), "line one\r\nline two\r\n\x0C");

  useRecordingLp();
  // The lines are not sent again; the retry works from the job the printer kept.
  ASSERT_EQ(printer.endPrintJob(), std::nullopt);
  EXPECT_EQ(recorded("job"), "line one\r\nline two\r\n\f");  // whole, and once
}

TEST_F(SpoolerPrinterTest, AMissingLpIsFault24) {
  // PATH is replaced, not extended, so an lp installed on the machine can't be found either.
  dir_.makeDirectory("empty");
  ::setenv("PATH", (dir_.path() / "empty").c_str(), 1);
  SpoolerPrinter printer;
  sendLine(printer, "x\r\n");
  const std::optional<Fault> fault = printer.endPrintJob();
  ASSERT_TRUE(fault.has_value());
  EXPECT_EQ(fault->number, faults::kPrinterNotReady);
  EXPECT_EQ(printer.job(), "x\r\n");
}

TEST_F(SpoolerPrinterTest, AnLpThatNeverFinishesIsEndedAndIsFault24) {
  // Once without reading the job (it stalls in the pipe), once after reading it.
  for (const std::string body : {"exec sleep 1000", "cat > /dev/null\nexec sleep 1000"}) {
    SCOPED_TRACE(body);
    useLp(body);
    SpoolerPrinter printer(200ms);
    // One mebibyte is more than a pipe holds by default. With the first script the write stalls,
    // so the time limit must cover writing as well as waiting for the exit.
    sendLine(printer, std::string(1 << 20, 'x') + "\r\n");
    const std::optional<Fault> fault = printer.endPrintJob();
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->number, faults::kPrinterNotReady);
    EXPECT_EQ(printer.job().size(), (1u << 20) + 2);
  }
}

// Writing to a pipe whose reader has gone raises SIGPIPE, which by default would end the whole
// test program before any fault could be returned.
TEST_F(SpoolerPrinterTest, AnLpThatExitsWithoutReadingIsFault24NotSigpipe) {
  useLp("exit 1");
  SpoolerPrinter printer;
  sendLine(printer, std::string(1 << 20, 'x') + "\r\n");  // more than a pipe holds
  const std::optional<Fault> fault = printer.endPrintJob();
  ASSERT_TRUE(fault.has_value());
  EXPECT_EQ(fault->number, faults::kPrinterNotReady);
}

TEST_F(SpoolerPrinterTest, DropForgetsTheJobAndAnEmptyJobNeedsNoLp) {
  dir_.makeDirectory("empty");
  ::setenv("PATH", (dir_.path() / "empty").c_str(), 1);
  SpoolerPrinter printer;
  sendLine(printer, "gone\r\n");
  printer.dropPrintJob();
  EXPECT_EQ(printer.job(), "");
  EXPECT_EQ(printer.endPrintJob(), std::nullopt);
  // With the control byte filtered out nothing is left to print, so lp isn't needed, and its
  // absence from PATH causes no fault.
  sendLine(printer, "\x12");  // nothing printable at all
  EXPECT_EQ(printer.endPrintJob(), std::nullopt);
  EXPECT_EQ(printer.job(), "");
}

}  // namespace
}  // namespace corvandel::tui
