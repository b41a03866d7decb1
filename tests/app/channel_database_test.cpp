/*
 * Reads individuals, marriages and name texts from real files in a temporary directory and checks
 * the values, the faults shown and the channels left free. A read goes from the database through
 * the file channels and the DOS file system to that directory, and a fault goes to a scripted
 * report that answers retry or give up. Two outcomes are kept apart throughout: a record that is
 * not there reads as zeros or empty text with no fault shown, while a file that cannot be opened
 * shows a fault and yields an empty optional once the report gives up.
 */
#include "app/channel_database.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "paf/date.h"
#include "paf/display_name.h"
#include "support/fixture_database.h"
#include "support/scripted_report.h"
#include "tui/dos_file_system.h"
#include "tui/file_channels.h"

namespace corvandel::app {

using namespace paf;  // the records and dates the reader gives
namespace {

// Members are built in the order declared and each uses earlier ones, so that order matters. SetUp
// runs after all of them are built, so database_ exists before the files it reads are written.
class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::writeDatabase(testing::fixtureText("reader.txt"), dir_.path()); }

  testing::TempDirectory dir_;
  tui::DosFileSystem fileSystem_{dir_.path(), dir_.path()};
  tui::FileChannels files_{fileSystem_};
  // Gives up once its script runs out.
  testing::ScriptedReport report_{{}, tui::AfterFault::GiveUp};
  ChannelDatabase database_{files_, report_, dir_.dbPath()};

  // Turns a read given up at either step, the person or the name texts, into "(gave up)", which
  // keeps it distinct from a person whose name is truly empty.
  std::string name(std::int32_t rin) {
    const std::optional<IndividualRecord> person = database_.readIndividual(rin);
    if (!person) return "(gave up)";
    return paf::formatName(database_, *person, paf::kCp437Names).value_or("(gave up)");
  }
};

TEST_F(DatabaseTest, ReadsEveryFieldTheWriterLaid) {
  const std::optional<IndividualRecord> ann = database_.readIndividual(2);
  ASSERT_TRUE(ann.has_value());
  EXPECT_EQ(ann->statusFlag, 'd');
  EXPECT_EQ(decodeDate(ann->birthDate).text, " ABT  ___ ____ 1850");
  EXPECT_EQ(decodeDate(ann->deathDate).text, "  3 Jan 1900");
  const std::optional<IndividualRecord> third = database_.readIndividual(3);
  ASSERT_TRUE(third.has_value());
  EXPECT_EQ(third->statusFlag, 'D');
  EXPECT_EQ(decodeDate(third->birthDate).text, " 12 Feb 1700/ 1701");
  EXPECT_EQ(third->deathDate, kEmptyDate);

  const std::optional<MarriageRecord> first = database_.readMarriage(1);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->spouse1Rin, 1);
  EXPECT_EQ(first->spouse2Rin, 2);
  EXPECT_EQ(decodeDate(first->marriageDate).text, " 12 Jun 1975");
  EXPECT_EQ(first->statusFlag, 'Y');
  const std::optional<MarriageRecord> second = database_.readMarriage(2);
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(second->spouse1Rin, 0);
  EXPECT_EQ(second->marriageDate, kEmptyDate);
  EXPECT_EQ(second->statusFlag, 'D');
  const std::optional<MarriageRecord> third3 = database_.readMarriage(3);
  ASSERT_TRUE(third3.has_value());
  // References are signed 16-bit words: the stored word 0x8234 is 33332 unsigned and reads as
  // 33332 - 65536 = -32204. Negative values come back as they are, not as zero.
  EXPECT_EQ(third3->spouse1Rin, -1);
  EXPECT_EQ(third3->spouse2Rin, -32204);
  EXPECT_TRUE(report_.shown.empty());
  EXPECT_EQ(files_.freeChannel(), 1);  // nothing stays open
}

// The header is decoded with the same layout as any other record. Words are stored low byte first,
// so NUL followed by a blank gives 0x2000 and two blanks give 0x2020.
TEST_F(DatabaseTest, RinZeroReadsTheHeader) {
  const std::optional<IndividualRecord> header = database_.readIndividual(0);
  ASSERT_TRUE(header.has_value());
  // Byte 1 is NUL, bytes 2-11 the count "        10" right-aligned.
  EXPECT_EQ(header->surnameRef, 0x2000);
  EXPECT_EQ(header->givenNameRef1, 0x2020);
  EXPECT_EQ(header->statusFlag, '0');
  const std::optional<MarriageRecord> marriageHeader = database_.readMarriage(0);
  ASSERT_TRUE(marriageHeader.has_value());
  EXPECT_EQ(marriageHeader->spouse1Rin, 0x2000);
  EXPECT_EQ(database_.readNameText(0), "");
}

TEST_F(DatabaseTest, SixteenBitWordsAndOutOfRangeNumbersReadAsZero) {
  const std::optional<IndividualRecord> odd = database_.readIndividual(10);
  ASSERT_TRUE(odd.has_value());
  // These three words are the edges of the signed range: 0x7FFF, 0xFFFF and 0x8000.
  EXPECT_EQ(odd->surnameRef, 32767);
  EXPECT_EQ(odd->givenNameRef1, -1);
  EXPECT_EQ(odd->givenNameRef2, -32768);
  EXPECT_EQ(odd->givenNameRef3, 42);
  // References -1, -32,768, 32,767 and 42 (past the end) all read as empty
  // names, without the file services ever being asked for record 0 or less.
  EXPECT_EQ(paf::formatName(database_, *odd, paf::kCp437Names), "");

  // 11 is the first number past the ten individuals. The 32-bit extremes need a range check before
  // any arithmetic, since even adding one to the maximum would overflow.
  for (std::int32_t rin : {-1, -32768, std::numeric_limits<std::int32_t>::min(),
                           std::numeric_limits<std::int32_t>::max(), 11, 5000}) {
    SCOPED_TRACE(rin);
    const std::optional<IndividualRecord> zero = database_.readIndividual(rin);
    ASSERT_TRUE(zero.has_value());
    EXPECT_EQ(zero->surnameRef, 0);
    EXPECT_EQ(zero->statusFlag, 0);
    EXPECT_EQ(zero->birthDate, kEmptyDate);
    const std::optional<MarriageRecord> marriage = database_.readMarriage(rin);
    ASSERT_TRUE(marriage.has_value());
    EXPECT_EQ(marriage->spouse1Rin, 0);
  }
  for (std::int16_t reference : {std::int16_t{-1}, std::int16_t{-32768}, std::int16_t{32767}})
    EXPECT_EQ(database_.readNameText(reference), "");
  EXPECT_TRUE(report_.shown.empty());
}

// Given names come first and the surname follows in capitals. A missing part leaves no separator
// behind, so a person with one part only gives "Anna" or "LEE". The capitals come from formatting:
// text 32 reads as "Smith" and is displayed as "SMITH".
TEST_F(DatabaseTest, NameTextsAndDisplayNames) {
  EXPECT_EQ(name(1), "John Henry MILLER");
  EXPECT_EQ(name(2), "Ann MILLER");
  EXPECT_EQ(name(3), "Anna");
  EXPECT_EQ(name(4), "LEE");
  EXPECT_EQ(name(5), "J\x81rgen M\x81LLER");  // the u-umlaut byte 0x81 stays as it is
  EXPECT_EQ(name(6), " Anna Mary   SMITH");    // leading blanks kept, trailing removed
  EXPECT_EQ(name(7), "Paul GRAY");
  // No NUL in positions 3-21: empty; blanks only: empty; "Smith   ": Smith.
  EXPECT_EQ(database_.readNameText(30), "");
  EXPECT_EQ(database_.readNameText(31), "");
  EXPECT_EQ(database_.readNameText(32), "Smith");
  EXPECT_EQ(name(8), "SMITH");
  // A NUL at position 21 ends an 18-letter name; surname -1 is empty.
  EXPECT_EQ(database_.readNameText(33), "ABCDEFGHIJKLMNOPQR");
  EXPECT_EQ(name(9), "ABCDEFGHIJKLMNOPQR");
  EXPECT_TRUE(report_.shown.empty());
}

TEST_F(DatabaseTest, BytesPastTheEndOfTheFileReadAsZero) {
  // INDIV2.DAT cut in the middle of RIN 1's birth date: 79 E1 BE 00 becomes 79 E1 00 00.
  std::filesystem::resize_file(dir_.path() / "INDIV2.DAT", kIndividualRecordLength + 13);
  const std::optional<IndividualRecord> john = database_.readIndividual(1);
  ASSERT_TRUE(john.has_value());
  EXPECT_EQ(john->surnameRef, 1);
  EXPECT_EQ(john->birthDate, (PafDate{0x79, 0xE1, 0x00, 0x00}));
  EXPECT_EQ(john->deathDate, kEmptyDate);
  EXPECT_EQ(paf::formatName(database_, *john, paf::kCp437Names), "John Henry MILLER");
  EXPECT_TRUE(report_.shown.empty());
}

// With channel 1 taken by the print file, reads must work on channel 2 and release it, and channel
// 1 must still accept output afterwards.
TEST_F(DatabaseTest, UsesTheLowestFreeChannelAndLeavesOthersOpen) {
  // An empty optional means success for these channel calls, the reverse of the database reads,
  // where it means the read was given up.
  ASSERT_FALSE(files_.openOutput(dir_.dbPath() + "PRINT.DAT", 1).has_value());
  EXPECT_EQ(name(1), "John Henry MILLER");
  EXPECT_EQ(files_.freeChannel(), 2);
  ASSERT_FALSE(files_.writeLine(1, "still open\r\n").has_value());
  ASSERT_FALSE(files_.closeChannel(1).has_value());
}

TEST_F(DatabaseTest, ThePathIsAPrefixOfTheFileNames) {
  testing::writeDatabase(testing::fixtureText("reader.txt"), dir_.path() / "PAF" / "DATA");
  ChannelDatabase onDriveC(files_, report_, "C:\\PAF\\DATA\\");
  const std::optional<IndividualRecord> john = onDriveC.readIndividual(1);
  ASSERT_TRUE(john.has_value());
  EXPECT_EQ(paf::formatName(onDriveC, *john, paf::kCp437Names), "John Henry MILLER");
  // "C:" names the start directory itself, with the names appended directly.
  ChannelDatabase startDirectory(files_, report_, "C:");
  EXPECT_EQ(startDirectory.readNameText(1), "Miller");
  EXPECT_TRUE(report_.shown.empty());
}

TEST_F(DatabaseTest, ADirectoryNamedMarr2IsFault75RetriedUntilGivenUp) {
  std::filesystem::remove(dir_.path() / "MARR2.DAT");
  std::filesystem::create_directory(dir_.path() / "MARR2.DAT");
  // The first attempt shows 75 and is retried, the second shows 75 and is given up, hence two
  // entries in shown. The channel must be free again after the failure.
  report_.answers = {tui::AfterFault::Retry, tui::AfterFault::GiveUp};
  EXPECT_FALSE(database_.readMarriage(1).has_value());
  EXPECT_EQ(report_.shown, (std::vector<int>{75, 75}));
  EXPECT_EQ(files_.freeChannel(), 1);
}

TEST_F(DatabaseTest, ARetryAfterTheFaultIsClearedReadsTheRecord) {
  const auto marriages = dir_.path() / "MARR2.DAT";
  std::filesystem::rename(marriages, dir_.path() / "saved");
  std::filesystem::create_directory(marriages);
  report_.answers = {tui::AfterFault::Retry};
  // Runs while the fault is being shown, so the real file is back before the retry opens it. The
  // directory has to go first, as a file cannot be renamed over it.
  report_.onShow = [&] {
    std::filesystem::remove(marriages);
    std::filesystem::rename(dir_.path() / "saved", marriages);
  };
  const std::optional<MarriageRecord> marriage = database_.readMarriage(1);
  ASSERT_TRUE(marriage.has_value());
  EXPECT_EQ(marriage->spouse2Rin, 2);
  EXPECT_EQ(report_.shown, (std::vector<int>{75}));
  EXPECT_EQ(files_.freeChannel(), 1);
}

// On POSIX a plain open of a FIFO for reading waits until a writer appears, so a reader that did
// not guard against this would hang here instead of failing. The script is empty, so the report
// gives up at the first fault.
TEST_F(DatabaseTest, AFifoNamedName2DoesNotBlock) {
  const auto names = dir_.path() / "NAME2.DAT";
  std::filesystem::remove(names);
  ASSERT_EQ(::mkfifo(names.c_str(), 0600), 0);
  EXPECT_FALSE(database_.readNameText(1).has_value());
  EXPECT_EQ(report_.shown, (std::vector<int>{75}));
  const std::optional<IndividualRecord> john = database_.readIndividual(1);
  ASSERT_TRUE(john.has_value());
  // The individual's own record is still readable, but the name needs NAME2.DAT, so the failed
  // text read must make the whole name empty-handed rather than blank.
  EXPECT_FALSE(paf::formatName(database_, *john, paf::kCp437Names).has_value());
}

// Absence is not a fault, unlike a directory or FIFO of that name: the text is empty and the name
// is "", not "(gave up)". The last check on the file matters because an open that creates what it
// does not find would leave an empty NAME2.DAT behind.
TEST_F(DatabaseTest, AMissingName2ReadsEmptyAndIsNotCreated) {
  const auto names = dir_.path() / "NAME2.DAT";
  std::filesystem::remove(names);
  EXPECT_EQ(database_.readNameText(1), "");
  EXPECT_EQ(name(1), "");
  EXPECT_FALSE(std::filesystem::exists(names));
  EXPECT_TRUE(report_.shown.empty());
}

}  // namespace
}  // namespace corvandel::app
