/*
 * Tests the line-width rules for text going to a printer of 80 columns or to a file, for which
 * width 0 means no limit. The methods append to a string the caller owns, while the rules object
 * keeps the count of the current line. Clearing the string between steps therefore does not reset
 * the position.
 */
#include "tui/line_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace corvandel::tui {
namespace {

TEST(LineRules, PrinterEndsTheLineItselfAtThe80thCharacter) {
  LineRules printer(LineRules::kPrinterWidth);
  std::string out;
  printer.writeText(out, std::string(80, 'x'));
  EXPECT_EQ(out, std::string(80, 'x') + "\r\n");
  EXPECT_EQ(printer.count(), 0);
  printer.endLine(out);  // the line end after it leaves an empty line
  EXPECT_EQ(out, std::string(80, 'x') + "\r\n\r\n");
}

TEST(LineRules, PrinterControlBytesDoNotCount) {
  LineRules printer(LineRules::kPrinterWidth);
  std::string out;
  printer.writeText(out, "\x12\x0c");
  EXPECT_EQ(printer.count(), 0);
  printer.writeText(out, std::string(80, 'y'));
  EXPECT_EQ(out, "\x12\x0c" + std::string(80, 'y') + "\r\n");
}

TEST(LineRules, PrinterItemThatDoesNotFitEndsTheLineFirst) {
  LineRules printer(LineRules::kPrinterWidth);
  std::string out;
  printer.writeText(out, std::string(70, 'a'));
  // 70 + 10 = 80 still fits, and the full line is ended at once. Below, 70 + 11 = 81 does not, so
  // the line end comes first and the item starts the next line whole.
  printer.writeText(out, std::string(10, 'b'));  // fits exactly, then the 80th ends it
  EXPECT_EQ(out, std::string(70, 'a') + std::string(10, 'b') + "\r\n");

  out.clear();
  printer.writeText(out, std::string(70, 'a'));
  printer.writeText(out, std::string(11, 'b'));
  EXPECT_EQ(out, std::string(70, 'a') + "\r\n" + std::string(11, 'b'));
  EXPECT_EQ(printer.count(), 11);

  out.clear();
  LineRules fresh(LineRules::kPrinterWidth);
  // On an empty line an early line end would gain nothing, so the text is split at 80 instead.
  fresh.writeText(out, std::string(100, 'c'));  // on an empty line it wraps
  EXPECT_EQ(out, std::string(80, 'c') + "\r\n" + std::string(20, 'c'));
}

TEST(LineRules, FileHasNoWidth) {
  LineRules file(0);
  std::string out;
  file.writeText(out, std::string(200, 'f'));
  file.writeText(out, "\x0c");
  EXPECT_EQ(out, std::string(200, 'f') + "\x0c");
  EXPECT_EQ(file.count(), 201);  // every byte counts
  file.endLine(out);
  EXPECT_EQ(out.substr(201), "\r\n");
  EXPECT_EQ(file.count(), 0);
}

TEST(LineRules, TabTo) {
  struct Case {
    int width;
    int column;
    int n;
    std::string written;
  };
  // Columns count from 1. From column 25 a tab to 20 lies behind, so it takes a new line and 19
  // blanks. At width 80, 85 becomes 5, where the line already stands; at width 0 it needs 85 - 5 =
  // 80 blanks.
  const Case cases[] = {
      {80, 25, 20, "\r\n" + std::string(19, ' ')},
      {80, 20, 20, ""},
      {80, 5, 20, std::string(15, ' ')},
      {80, 5, 85, ""},                   // modulo 80
      {80, 5, -3, "\r\n"},               // below 1 counts as 1
      {0, 5, 85, std::string(80, ' ')},  // a file takes n itself
      {0, 100, 20, "\r\n" + std::string(19, ' ')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("width " + std::to_string(c.width) + " column " + std::to_string(c.column) +
                 " n " + std::to_string(c.n));
    LineRules rules(c.width);
    std::string out;
    // Writing column - 1 characters puts the next one at the wanted column.
    rules.writeText(out, std::string(static_cast<std::size_t>(c.column - 1), 'x'));
    out.clear();
    rules.tabTo(out, c.n);
    EXPECT_EQ(out, c.written);
  }
}

TEST(LineRules, LiteralTurnsControlBytesIntoBlanks) {
  for (int width : {80, 0}) {
    SCOPED_TRACE(width);
    LineRules rules(width);
    std::string out;
    // Bytes below 0x20 become blanks and so count even at printer width, while 0x7F and 0xB2 pass
    // unchanged.
    rules.writeLiteral(out, std::string("A\x0c\n\rB\x1f\x7f\xb2", 8));
    EXPECT_EQ(out, "A   B \x7f\xb2");
    EXPECT_EQ(rules.count(), 8);
  }
}

}  // namespace
}  // namespace corvandel::tui
