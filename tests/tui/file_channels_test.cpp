/*
 * Tests numbered file channels: opening a DOS path for random, binary or output use, then moving
 * records, bytes or lines through the channel until it is closed. Success is an empty optional and
 * failure is a Fault, which the tests compare by number. The later tests provoke real kernel
 * errors with size limits, permissions and a tiny mounted disk. Those run in forked children,
 * because such changes affect a whole process, and the child reports its result through its exit
 * code.
 */
#include "tui/file_channels.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tui/host_test_support.h"

namespace corvandel::tui {
namespace {

namespace fs = std::filesystem;
using testing::TempDirectory;

class FileChannelsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(start_.ok()); }

  // Turns success into 0, so that one integer comparison covers both outcomes and a mismatch
  // prints as plain numbers.
  static int faultNumber(const std::optional<Fault>& fault) { return fault ? fault->number : 0; }

  // Declaration order is construction order: the directory must exist before files_ takes its
  // path, and channels_ is built from files_.
  TempDirectory start_;
  DosFileSystem files_{start_.path(), start_.path()};
  FileChannels channels_{files_};
};

TEST_F(FileChannelsTest, ReadRecordZeroFillsPastTheEndAndRefusesNumbersBelowOne) {
  std::string bytes;
  // Thirty bytes against a record length of 21 give one full record and a second with 9 bytes. The
  // read of record 2 must therefore add 12 zero bytes.
  for (int i = 0; i < 30; ++i) bytes += static_cast<char>('a' + i % 26);
  start_.write("PAF/NAME2.DAT", bytes);
  ASSERT_EQ(channels_.openRandom("C:\\paf\\name2.dat", 1, 21), std::nullopt);

  std::array<std::uint8_t, 21> record{};
  ASSERT_EQ(channels_.readRecord(1, 1, record), std::nullopt);
  EXPECT_EQ(std::string(record.begin(), record.end()), bytes.substr(0, 21));
  ASSERT_EQ(channels_.readRecord(1, 2, record), std::nullopt);
  EXPECT_EQ(std::string(record.begin(), record.end()), bytes.substr(21) + std::string(12, '\0'));
  // The 0xFF fill proves that the read really writes zeros. Record 2147483647 starts at 2147483646
  // * 21 = 45097156566, an offset that would wrap in 32-bit arithmetic and could land on real
  // data.
  record.fill(0xFF);
  // Record numbers are 32-bit: the offset of the last one lies far beyond 2 GiB.
  ASSERT_EQ(channels_.readRecord(1, 2147483647, record), std::nullopt);
  EXPECT_EQ(record, (std::array<std::uint8_t, 21>{}));

  // Records count from 1, so 0 and negative numbers would give an offset before the start of the
  // file. They are refused with a fault of their own.
  EXPECT_EQ(faultNumber(channels_.readRecord(1, 0, record)), faults::kBadRecordNumber);
  EXPECT_EQ(faultNumber(channels_.readRecord(1, -5, record)), faults::kBadRecordNumber);
}

TEST_F(FileChannelsTest, ReadBytesGoesOnFromWhereItStopped) {
  // The file has 16 bytes. The first read takes 11, the second asks for 21 and gets the 5 that
  // remain, and the third gets an empty string. A short or empty result means the end of the file
  // and is not a fault.
  start_.write("INDIV2.DAT", " 0000001234 rest");
  ASSERT_EQ(channels_.openBinary("indiv2.dat", 2), std::nullopt);
  Result<std::string> first = channels_.readBytes(2, 11);
  ASSERT_TRUE(first.ok());
  EXPECT_EQ(first.value(), " 0000001234");
  Result<std::string> rest = channels_.readBytes(2, 21);
  ASSERT_TRUE(rest.ok());
  EXPECT_EQ(rest.value(), " rest");
  Result<std::string> none = channels_.readBytes(2, 21);
  ASSERT_TRUE(none.ok());
  EXPECT_EQ(none.value(), "");
}

TEST_F(FileChannelsTest, AMissingFileReadsAsEmptyAndIsNotCreated) {
  // The directory has to exist: a missing file in it opens as an empty one, while a missing
  // directory is fault kPathNotFound, as the table of opening faults shows.
  start_.makeDirectory("PAF/DATA");
  ASSERT_EQ(channels_.openRandom("C:\\PAF\\DATA\\MARR2.DAT", 1, 28), std::nullopt);
  std::array<std::uint8_t, 28> record{};
  // A non-zero fill, so that the zeros compared below must come from the read.
  record.fill(7);
  ASSERT_EQ(channels_.readRecord(1, 1, record), std::nullopt);
  EXPECT_EQ(record, (std::array<std::uint8_t, 28>{}));
  ASSERT_EQ(channels_.openBinary("C:\\PAF\\DATA\\MARR2.DAT", 2), std::nullopt);
  Result<std::string> header = channels_.readBytes(2, 21);
  ASSERT_TRUE(header.ok());
  EXPECT_EQ(header.value(), "");
  EXPECT_EQ(channels_.closeChannel(1), std::nullopt);
  EXPECT_EQ(channels_.closeChannel(2), std::nullopt);
  EXPECT_FALSE(fs::exists(start_.path() / "PAF/DATA/MARR2.DAT"));
}

TEST_F(FileChannelsTest, OpeningFaultsCarryTheirNumbers) {
  start_.makeDirectory("PAF/INDIV2.DAT");
  ASSERT_EQ(::mkfifo((start_.path() / "MARR2.DAT").c_str(), 0644), 0);
  struct Row {
    std::string dos;
    int fault;
  };
  const std::vector<Row> reads = {
      {"C:\\NOPE\\INDIV2.DAT", faults::kPathNotFound},
      {"A:INDIV2.DAT", faults::kDriveNotReady},
      {"IN*.DAT", faults::kBadFileName},
      {"PAF\\INDIV2.DAT", faults::kCannotOpen},  // a directory
      {"MARR2.DAT", faults::kCannotOpen},        // a pipe: refused, never waited on
      {"/dev/zero", faults::kCannotOpen},        // a device
  };
  // Both kinds of open reuse channel 1 in row after row, which works because a failed open leaves
  // the channel free.
  for (const Row& row : reads) {
    SCOPED_TRACE(row.dos);
    EXPECT_EQ(faultNumber(channels_.openRandom(row.dos, 1, 92)), row.fault);
    EXPECT_EQ(faultNumber(channels_.openBinary(row.dos, 1)), row.fault);
  }
  // A path ending in a separator names the directory itself, so "PAF\" resolves but cannot be
  // opened for output. There is no row for a character device here, since output to one is
  // allowed.
  const std::vector<Row> writes = {
      {"C:\\NOPE\\PRINT.DAT", faults::kPathNotFound},
      {"B:PRINT.DAT", faults::kDriveNotReady},
      {"PRINT?.DAT", faults::kBadFileName},
      {"PRINT|.DAT", faults::kBadFileName},
      {"PAF\\INDIV2.DAT", faults::kCannotOpen},
      {"PAF\\", faults::kCannotOpen},
      {"MARR2.DAT", faults::kCannotOpen},  // a pipe with no reader: no hang
  };
  for (const Row& row : writes) {
    SCOPED_TRACE(row.dos);
    EXPECT_EQ(faultNumber(channels_.openOutput(row.dos, 1)), row.fault);
  }
  EXPECT_EQ(channels_.freeChannel(), 1);  // no failed open holds a channel
}

// Each read opens its file anew; what lies at the path between two reads is
// what the next read sees, as if the path had never been opened before.
TEST_F(FileChannelsTest, EachOpenSeesWhatTheNameNamesNow) {
  constexpr std::string_view kPath = R"(C:\PAF\DATA\INDIV2.DAT)";
  // Opens, reads record 1 and closes again, giving the fault number of the open and the four
  // bytes. The buffer starts as 0xFF, which tells "read as empty" (four zeros) from "not read at
  // all". Closing after a failed open is harmless, because closing a channel that is not open does
  // nothing.
  const auto readFirst = [&](std::string_view dos) {
    std::array<std::uint8_t, 4> record{};
    record.fill(0xFF);
    const int opened = faultNumber(channels_.openRandom(dos, 1, 4));
    if (opened == 0) {
      EXPECT_EQ(channels_.readRecord(1, 1, record), std::nullopt);
    }
    EXPECT_EQ(channels_.closeChannel(1), std::nullopt);
    return std::pair(opened, std::string(record.begin(), record.end()));
  };
  const fs::path file = start_.write("PAF/DATA/INDIV2.DAT", "one.");
  EXPECT_EQ(readFirst(kPath), std::pair(0, std::string("one.")));
  start_.write("PAF/DATA/INDIV2.DAT", "two.");
  EXPECT_EQ(readFirst(kPath), std::pair(0, std::string("two.")));

  fs::remove(file);  // gone: empty
  // Fault 0 with four zero bytes: the missing file opened as empty. Bytes of "two." here would
  // mean that old content had been kept.
  EXPECT_EQ(readFirst(kPath), std::pair(0, std::string(4, '\0')));
  start_.write("PAF/DATA/indiv2.dat", "low.");  // back under another case
  // The host name now differs in case from the one found before, so a remembered host path would
  // miss this file.
  EXPECT_EQ(readFirst(kPath), std::pair(0, std::string("low.")));

  fs::remove(start_.path() / "PAF/DATA/indiv2.dat");  // now a pipe: refused, no hang
  ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
  // Just the fault is compared, as a refused open leaves the buffer unread.
  EXPECT_EQ(readFirst(kPath).first, faults::kCannotOpen);
  fs::remove(file);
  start_.makeDirectory("PAF/DATA/INDIV2.DAT");  // now a directory
  EXPECT_EQ(readFirst(kPath).first, faults::kCannotOpen);
}

TEST_F(FileChannelsTest, FreeChannelIsTheLowestNotOpen) {
  start_.write("A.DAT", "a");
  EXPECT_EQ(channels_.freeChannel(), 1);
  ASSERT_EQ(channels_.openOutput("OUT.TXT", 1), std::nullopt);
  // Channel 1 is taken by OUT.TXT, so this opens channel 2 and the next free one is 3. Once 2 is
  // closed it is handed out again, although 1 is still open.
  ASSERT_EQ(channels_.openBinary("A.DAT", channels_.freeChannel()), std::nullopt);
  EXPECT_EQ(channels_.freeChannel(), 3);
  EXPECT_EQ(channels_.closeChannel(2), std::nullopt);
  EXPECT_EQ(channels_.freeChannel(), 2);
  EXPECT_EQ(channels_.closeChannel(7), std::nullopt);  // not open: nothing happens
  channels_.closeAll();
  EXPECT_EQ(channels_.freeChannel(), 1);
}

TEST_F(FileChannelsTest, OutputReplacesTheFileOfThatNameInAnyCase) {
  // The old content is longer than what replaces it, so a file that was not truncated would show
  // leftover bytes. The name is opened in lower case and must reuse PRINT.DAT instead of creating
  // a second file beside it.
  start_.write("PRINT.DAT", "an older and longer content\r\n");
  ASSERT_EQ(channels_.openOutput("print.dat", 1), std::nullopt);
  EXPECT_EQ(channels_.writeLine(1, "one\r\n"), std::nullopt);
  // Each line is in the file as soon as it is written.
  EXPECT_EQ(testing::readFile(start_.path() / "PRINT.DAT"), "one\r\n");
  // The byte 0xE9 must arrive unchanged: lines are written as raw bytes, without conversion to
  // UTF-8.
  EXPECT_EQ(channels_.writeLine(1, "two\xE9\r\n"), std::nullopt);
  EXPECT_EQ(channels_.closeChannel(1), std::nullopt);
  EXPECT_EQ(testing::readFile(start_.path() / "PRINT.DAT"), "one\r\ntwo\xE9\r\n");
  EXPECT_FALSE(fs::exists(start_.path() / "print.dat"));

  // The umask can be read here by setting it, so it is changed for a moment and put straight back.
  const mode_t mask = ::umask(022);
  ::umask(mask);
  ASSERT_EQ(channels_.openOutput("NEW.TXT", 1), std::nullopt);
  struct stat info {};
  ASSERT_EQ(::stat((start_.path() / "NEW.TXT").c_str(), &info), 0);
  // A new file asks for mode 0666 and leaves the rest to the umask; with 022 that gives 0644.
  EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
}

TEST_F(FileChannelsTest, CharacterDevicesAreWrittenAsTheyAre) {
  ASSERT_EQ(channels_.openOutput("/dev/null", 1), std::nullopt);
  EXPECT_EQ(channels_.writeLine(1, "gone\r\n"), std::nullopt);
  // On Linux, writes to /dev/full fail with ENOSPC, which gives a full disk without filling one.
  // The second write shows that the channel stays open after the fault and reports it again.
  ASSERT_EQ(channels_.openOutput("/dev/full", 2), std::nullopt);
  EXPECT_EQ(faultNumber(channels_.writeLine(2, "no room\r\n")), faults::kDiskFull);
  EXPECT_EQ(faultNumber(channels_.writeLine(2, "no room\r\n")), faults::kDiskFull);
}

TEST_F(FileChannelsTest, AFailedLineIsCutBackAndItsRetryWritesItOnce) {
  // A file size limit makes the kernel take part of a line and then refuse the
  // rest (EFBIG), as a disk that fills up in the middle of a line does.
  const fs::path out = start_.path() / "PRINT.DAT";
  // The size limit and the ignored signal hold for a whole process, so they are set in a child.
  // Without ignoring SIGXFSZ the kernel would kill the child instead of letting the write fail
  // with EFBIG. Each return code names the step that went wrong, since a failed expectation in the
  // child would not reach the parent's test result.
  const int code = testing::runInChild([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    FileChannels channels(files_);
    if (channels.openOutput("PRINT.DAT", 1)) return 1;
    if (channels.writeLine(1, "12345\r\n")) return 2;
    // The file already has 7 bytes, so a limit of 10 lets 3 bytes of the next line in before the
    // refusal. The hard limit stays unlimited, so that the soft one can be raised again for the
    // retry.
    rlimit limit{10, RLIM_INFINITY};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
    const std::optional<Fault> fault = channels.writeLine(1, "abcdefgh\r\n");
    if (!fault || fault->number != faults::kDeviceFailure) return 4;
    // The 3 bytes that got in must be gone again. If they stayed, the retry would leave "abc" in
    // front of the full line.
    if (testing::readFile(out) != "12345\r\n") return 5;
    limit.rlim_cur = RLIM_INFINITY;
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
    if (channels.writeLine(1, "abcdefgh\r\n")) return 6;
    return 0;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(testing::readFile(out), "12345\r\nabcdefgh\r\n");
}

TEST_F(FileChannelsTest, RefusedPermissionIsFault75) {
  // Permission bits do not hold root back, so these checks mean something just for an ordinary
  // user. That is why the body runs through runUnprivileged.
  const fs::path secret = start_.write("SECRET.DAT", "s");
  ::chmod(secret.c_str(), 0);
  const fs::path locked = start_.makeDirectory("LOCKED");
  ::chmod(locked.c_str(), 0555);
  std::optional<int> code = testing::runUnprivileged([&] {
    FileChannels channels(files_);
    std::optional<Fault> read = channels.openRandom("secret.dat", 1, 21);
    if (!read || read->number != faults::kCannotOpen) return 1;
    std::optional<Fault> overwrite = channels.openOutput("SECRET.DAT", 1);
    if (!overwrite || overwrite->number != faults::kCannotOpen) return 2;
    std::optional<Fault> create = channels.openOutput("LOCKED\\PRINT.DAT", 1);
    if (!create || create->number != faults::kCannotOpen) return 3;
    return 0;
  });
  // No value means that the child could not give up its privileges or did not exit normally, so
  // there is nothing to judge.
  if (!code) GTEST_SKIP() << "cannot run as an unprivileged user here";
  EXPECT_EQ(*code, 0);
  ::chmod(secret.c_str(), 0600);
  // The refused openOutput must not have emptied the file. The mode is restored first so that the
  // test itself can read it.
  EXPECT_EQ(testing::readFile(secret), "s");
}

// A small tmpfs in a mount namespace of a child's own: it fills up, and it can
// be made read-only. Needs the right to mount; skipped without it.
TEST_F(FileChannelsTest, AFullOrReadOnlyDiskGivesItsFaultAndLeavesWholeLines) {
  // Lies outside the codes 1 to 8 that the child uses for failed steps, and still fits into an
  // exit code.
  constexpr int kCannotMount = 200;
  const fs::path disk = start_.makeDirectory("DISK");
  // A line is 1002 bytes, which does not divide evenly into memory pages, so the disk can fill up
  // in the middle of a line.
  const std::string line = std::string(1000, 'x') + "\r\n";
  const int code = testing::runInChild([&]() -> int {
    // The child gets a mount namespace of its own, and its mounts are made private before the
    // tmpfs is added. Otherwise the new mount could spread back to the host. The namespace and its
    // tmpfs go away with the child.
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("corvandel", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
      return kCannotMount;
    FileChannels channels(files_);
    // The filler takes 16 of the 64 KiB and is deleted later to make room for the retry. At most
    // 49 lines fit into the remaining 48 KiB.
    if (channels.openOutput("disk\\filler.dat", 2)) return 1;
    if (channels.writeLine(2, std::string(16 * 1024, 'f'))) return 1;
    if (channels.closeChannel(2)) return 1;
    if (channels.openOutput("DISK\\PRINT.DAT", 1)) return 1;
    std::optional<Fault> fault;
    int written = 0;
    // The bound of 1000 ends the loop even if no fault comes; the next check then returns 2.
    while (!fault && written < 1000) {
      fault = channels.writeLine(1, line);
      if (!fault) ++written;
    }
    if (!fault || fault->number != faults::kDiskFull) return 2;
    // Compares the whole content, so part of the failed line left at the end would be noticed.
    if (testing::readFile(disk / "PRINT.DAT") != [&] {
          std::string whole;
          for (int i = 0; i < written; ++i) whole += line;
          return whole;
        }())
      return 3;
    // Room again: the retry writes the failed line once, after the whole ones.
    fs::remove(disk / "filler.dat");
    if (channels.writeLine(1, line)) return 4;
    if (fs::file_size(disk / "PRINT.DAT") != (written + 1) * line.size()) return 5;
    // The channel must be closed before the remount, because the kernel refuses to make a file
    // system read-only while a file on it is open for writing.
    if (channels.closeChannel(1)) return 1;

    // A database on read-only media is read; nothing can be written there.
    if (::mount("none", disk.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
      return kCannotMount;
    const std::optional<Fault> readOnly = channels.openOutput("DISK\\NEW.DAT", 1);
    if (!readOnly || readOnly->number != faults::kWriteProtected) return 6;
    // This succeeds just if opening for reading asks for no write access and does not try to
    // create anything.
    if (channels.openRandom("DISK\\PRINT.DAT", 1, 92)) return 7;
    if (channels.openBinary("DISK\\MARR2.DAT", 2)) return 8;  // missing: empty
    return 0;
  });
  if (code == kCannotMount) GTEST_SKIP() << "no right to mount a file system here";
  EXPECT_EQ(code, 0);
}

}  // namespace
}  // namespace corvandel::tui
