#include <gtest/gtest.h>

#include <string>

#include "pafcal/calendar.h"
#include "pafcal/formats.h"

namespace corvandel::pafcal {
namespace {

// The CSV row of one birthday whose name and date are given.
std::string rowOf(const std::string& name, const std::string& date, bool raw) {
  Calendar calendar;
  calendar.csvRaw = raw;
  CalendarEntry entry;
  entry.month = 3;
  entry.day = 15;
  entry.record = {"1", "RIN 1"};
  entry.name = name;
  entry.date = date;
  calendar.entries.push_back(entry);
  StringSink out;
  writeCsv(calendar, out);
  const std::string& text = out.text();
  return text.substr(text.find("\r\n") + 2);
}

TEST(CsvFormat, TextThatAFormulaBeginsWithGetsAnApostropheUnlessRaw) {
  const struct {
    std::string name, guarded;
  } rows[] = {
      {"=1+2 ROE", "\"'=1+2 ROE\""},
      {"+49 ROE", "\"'+49 ROE\""},
      {"-1 ROE", "\"'-1 ROE\""},
      {"@SUM ROE", "\"'@SUM ROE\""},
      {"\tTAB", "\"'\tTAB\""},
      {"\rCR", "\"'\rCR\""},
      {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
      // Only the first character counts.
      {"Anne-Marie ROE", "\"Anne-Marie ROE\""},
      {"A=B+C", "\"A=B+C\""},
      {" =1", "\" =1\""},
      {"'=1", "\"'=1\""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string guarded = rowOf(row.name, "15 Mar 1950", false);
    EXPECT_NE(guarded.find("," + row.guarded + ","), std::string::npos) << guarded;
    std::string raw = row.guarded;
    if (raw.starts_with("\"'") && !row.name.starts_with("'")) raw.erase(1, 1);
    const std::string written = rowOf(row.name, "15 Mar 1950", true);
    EXPECT_NE(written.find("," + raw + ","), std::string::npos) << written;
  }
  // Every text field is guarded, the date too.
  EXPECT_NE(rowOf("Ann ROE", "@#DJULIAN@ 11 FEB 1731/32", false)
                .find(",\"'@#DJULIAN@ 11 FEB 1731/32\","),
            std::string::npos);
}

}  // namespace
}  // namespace corvandel::pafcal
