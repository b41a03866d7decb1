#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pafcal/calendar_words.h"
#include "pafcal/html_month.h"
#include "pafcal/html_print_fit.h"
#include "pafcal/html_text.h"

namespace corvandel::pafcal {
namespace {

namespace chrono = std::chrono;

TEST(HtmlText, EscapesMarkupAndBlanksControls) {
  const struct {
    std::string text, escaped;
  } rows[] = {
      {"Ann LEE", "Ann LEE"},
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"Tom & \"Jerry\" O'Hara", "Tom &amp; \"Jerry\" O&#39;Hara"},
      {",;\\", ",;\\"},
      {"a\x01" "b\tc\nd\x7f" "e", "a b c d e"},
      {"\xC2\x85", " "},                          // NEXT LINE, a C1 control
      {"MÜLLER \xE2\x8C\x82", "MÜLLER \xE2\x8C\x82"},  // the house of CP437's 127
      {"bad \xFF byte", "bad \xEF\xBF\xBD byte"},
      {"&amp;", "&amp;amp;"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    std::string expected = row.escaped;
    // Double quotes are escaped too; the table shows them bare for reading.
    for (std::size_t at = expected.find('"'); at != std::string::npos; at = expected.find('"', at))
      expected.replace(at, 1, "&quot;");
    EXPECT_EQ(htmlEscaped(row.text), expected);
  }
}

std::string weekText(const MonthWeek& week) {
  std::string text;
  for (const auto& day : week)
    text += day ? std::to_string(static_cast<unsigned>(day->day())) + " " : std::string("- ");
  return text;
}

TEST(HtmlMonth, WeeksStartOnTheChosenDayWithOtherMonthsBlank) {
  using chrono::year, chrono::month;
  const struct {
    int year;
    unsigned month;
    chrono::weekday start;
    std::size_t weeks;
    std::string first, last;
  } rows[] = {
      // February 2027 begins on a Monday and fills four weeks exactly.
      {2027, 2, chrono::Monday, 4, "1 2 3 4 5 6 7 ", "22 23 24 25 26 27 28 "},
      {2027, 2, chrono::Sunday, 5, "- 1 2 3 4 5 6 ", "28 - - - - - - "},
      // March 2026 begins on a Sunday: six weeks from Monday, five from Sunday.
      {2026, 3, chrono::Monday, 6, "- - - - - - 1 ", "30 31 - - - - - "},
      {2026, 3, chrono::Sunday, 5, "1 2 3 4 5 6 7 ", "29 30 31 - - - - "},
      {2028, 2, chrono::Monday, 5, "- 1 2 3 4 5 6 ", "28 29 - - - - - "},
      {2026, 12, chrono::Monday, 5, "- 1 2 3 4 5 6 ", "28 29 30 31 - - - "},
      // A language whose week begins on Saturday.
      {2027, 2, chrono::Saturday, 5, "- - 1 2 3 4 5 ", "27 28 - - - - - "},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.year) + "-" + std::to_string(row.month));
    const auto weeks = monthWeeks(year(row.year) / month(row.month), row.start);
    ASSERT_EQ(weeks.size(), row.weeks);
    EXPECT_EQ(weekText(weeks.front()), row.first);
    EXPECT_EQ(weekText(weeks.back()), row.last);
    const auto columns = weekColumns(row.start);
    for (const MonthWeek& week : weeks) {
      for (std::size_t i = 0; i < 7; ++i) {
        if (!week[i]) continue;
        EXPECT_EQ(chrono::weekday{chrono::sys_days{*week[i]}}, columns[i]);
      }
    }
  }
  EXPECT_EQ(weekColumns(chrono::Sunday)[0], chrono::Sunday);
  EXPECT_EQ(weekColumns(chrono::Monday)[6], chrono::Sunday);
  EXPECT_EQ(weekColumns(chrono::Saturday)[6], chrono::Friday);
}

std::vector<PrintedEntry> entries(std::size_t count, const std::string& words, bool bold = false) {
  return std::vector<PrintedEntry>(count, PrintedEntry{words, bold});
}

TEST(HtmlPrintFit, FontsShrinkAsEntriesGrowAndTheRestIsCounted) {
  const double row = printRowMm(6);
  EXPECT_EQ(fitDayCell({}, 1, row).fontStep, 0u);
  EXPECT_EQ(fitDayCell(entries(1, "Ann LEE turns 50"), 31, row).fontStep, 0u);
  // More entries, or longer ones, or bold ones never take a larger step.
  const std::string words = "Margaret Ann WHITCOMBE turns 50";
  std::size_t last = 0;
  for (std::size_t count = 1; count <= 12; ++count) {
    SCOPED_TRACE(count);
    const CellFit plain = fitDayCell(entries(count, words), 25, row);
    const CellFit bold = fitDayCell(entries(count, words, true), 25, row);
    EXPECT_GE(plain.fontStep, last);
    EXPECT_GE(bold.fontStep, plain.fontStep);
    EXPECT_EQ(plain.printed, count);
    last = plain.fontStep;
  }
  // A name with no blank to wrap at is broken across lines, not left to run out.
  const std::string unbroken(60, 'W');
  EXPECT_GT(fitDayCell(entries(3, unbroken), 9, row).fontStep,
            fitDayCell(entries(3, "Wendy WEST"), 9, row).fontStep);
  // Far too many for the cell: the smallest step, and as many as fit.
  const CellFit crowded = fitDayCell(entries(60, words), 25, row);
  EXPECT_EQ(crowded.fontStep, kPrintFontSteps.size() - 1);
  EXPECT_GT(crowded.printed, 3u);
  EXPECT_LT(crowded.printed, 60u);
  // Given the height it needs, a cell prints everything.
  const auto many = entries(20, words);
  EXPECT_EQ(fitDayCell(many, 25, fullPrintMm(many, 25)).printed, 20u);
}

TEST(HtmlPrintFit, BusyWeeksTakeRoomFromQuietOnes) {
  const double share = printRowMm(5);
  const double grid = 5 * share;
  const auto sum = [](const std::vector<double>& heights) {
    double total = 0;
    for (double h : heights) total += h;
    return total;
  };
  const struct {
    std::vector<double> needs, heights;
  } rows[] = {
      // All fit: equal shares.
      {{10, 20, share, 5, 0}, {share, share, share, share, share}},
      // One busy week takes what it needs from the quiet ones, alike.
      {{share + 8, 0, 0, 0, 0}, {share + 8, share - 2, share - 2, share - 2, share - 2}},
      // Quiet weeks keep their own need, and at least their minimum share.
      {{share * 3, 0, 0, 0, share},
       {share + 3 * share * (1 - kPrintQuietRowShare), share * kPrintQuietRowShare,
        share * kPrintQuietRowShare, share * kPrintQuietRowShare, share}},
  };
  for (const auto& row : rows) {
    const std::vector<double> heights = weekRowHeights(row.needs);
    ASSERT_EQ(heights.size(), row.heights.size());
    for (std::size_t i = 0; i < heights.size(); ++i) EXPECT_NEAR(heights[i], row.heights[i], 1e-9);
    EXPECT_NEAR(sum(heights), grid, 1e-9);
  }
}

}  // namespace
}  // namespace corvandel::pafcal
