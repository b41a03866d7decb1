// The PAF folder and its GEDCOM export must give the lists the same dates:
// every date the export writes reads back as the date PAF's own reading gives,
// save what the export cannot carry (a second year other than the next, a day
// without a month).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "gedcom/date_reading.h"
#include "paf/date_encoder.h"
#include "paf/gedcom.h"
#include "pafcal/paf_folder_records.h"

namespace corvandel::gedcom {
namespace {

TEST(ReadGedcomDate, ReadsEveryDateThePafExportWrites) {
  int written = 0;
  for (const int year : {0, 1, 2, 99, 100, 1699, 1700, 1899, 1900, 1999, 2000, 2024, 4095}) {
    for (int month = 0; month < 32; ++month) {
      for (int day = 0; day < 32; ++day) {
        for (int qualifier = 0; qualifier < 4; ++qualifier) {
          for (const int offset : {0, 1, 2}) {
            const paf::PafDate bytes = paf::encodeDate(day, month, year, qualifier, offset);
            const std::optional<std::string> text = paf::gedcomDate(bytes);
            if (!text) continue;
            ++written;
            SCOPED_TRACE(*text);
            const lists::EventDate expected = pafcal::pafEventDate(
                paf::encodeDate(month == 0 ? 0 : day, month, year, qualifier, offset == 1 ? 1 : 0));
            const DateReading reading = readGedcomDate(*text);
            ASSERT_TRUE(reading.isDate) << (reading.problem ? reading.problem->english() : "");
            EXPECT_EQ(reading.date.month, expected.month);
            EXPECT_EQ(reading.date.day, expected.day);
            EXPECT_EQ(reading.date.year, expected.year);
            EXPECT_EQ(reading.date.countedYear, expected.countedYear);
            EXPECT_EQ(reading.date.qualifier, expected.qualifier);
            EXPECT_EQ(reading.date.approximate, expected.approximate);
          }
        }
      }
    }
  }
  EXPECT_GT(written, 10000);  // the loops reach the export
}

}  // namespace
}  // namespace corvandel::gedcom
