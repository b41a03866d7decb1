#include <gtest/gtest.h>

#include <string>

#include "pafcal/calendar.h"
#include "pafcal/formats.h"
#include "pafcal/paf_folder_records.h"
#include "support/fixture_database.h"

namespace corvandel::pafcal {
namespace {

namespace chrono = std::chrono;
using lists::ListKind;

std::string textOf(Options options) {
  paf::Snapshot snapshot(testing::imageOf(testing::fixtureText("calendar_small.txt")));
  StringSink out;
  PafFolderRecords records(snapshot, "0123456789abcdef");
  writeText(makeCalendar(options, records), out);
  return out.text();
}

Options small() {
  Options options;
  options.year = 2026;
  options.lists = {ListKind::AllBirthdays, ListKind::AllMarriages};
  return options;
}

TEST(TextFormat, EachListByMonthWithTheDaylessAtTheEnd) {
  EXPECT_EQ(textOf(small()),
            "Birthdays and anniversaries\n"
            "2026: All birthdays; All marriages\n"
            "\n"
            "All birthdays\n"
            "\n"
            "January\n"
            "  Wed  7  Ida NOYEAR\n"
            "\n"
            "December\n"
            "  Thu 24  Hans MÜLLER    turns 50\n"
            "  Fri 25  Marie LEFÈVRE  about 75\n"
            "\n"
            "No day in the calendar\n"
            "  31 Apr 1950  Apr THIRTYONE  turns 76\n"
            "\n"
            "All marriages\n"
            "\n"
            "December\n"
            "  Sat 26  Hans MÜLLER and Marie LEFÈVRE  51 years married\n"
            "\n");
}

TEST(TextFormat, UpcomingDaysSayHowSoon) {
  Options options = small();
  options.upcoming = Upcoming{chrono::year(2026) / chrono::December / 24, 15};
  EXPECT_EQ(textOf(options),
            "Birthdays and anniversaries\n"
            "The 15 days from Thursday 24 December 2026: All birthdays; All marriages\n"
            "\n"
            "today       Thu 24 Dec  Hans MÜLLER                    turns 50\n"
            "tomorrow    Fri 25 Dec  Marie LEFÈVRE                  about 75\n"
            "in 2 days   Sat 26 Dec  Hans MÜLLER and Marie LEFÈVRE  51 years married\n"
            "in 14 days  Thu  7 Jan  Ida NOYEAR\n");
}

TEST(TextFormat, NothingAtAllWhenNothingFallsInTheDays) {
  Options options = small();
  options.upcoming = Upcoming{chrono::year(2026) / chrono::June / 1, 30};
  EXPECT_EQ(textOf(options), "");
  options.upcoming.reset();
  options.lists = {ListKind::LivingMarriages};
  options.year = 2100;
  EXPECT_EQ(textOf(options),
            "Birthdays and anniversaries\n2100: Marriages only for those living\n\n"
            "Marriages only for those living\n\n  (none)\n\n");
}

}  // namespace
}  // namespace corvandel::pafcal
