/*
 * Tests how DosFileSystem maps DOS-style paths onto a case-sensitive host file system. A fixture
 * builds a small tree of awkward entries, and tables of DOS spellings then go through resolve,
 * findFirst, entryExists and sameFile. The tables share that one tree, so an entry added for one
 * test can change what a wildcard or a case-blind lookup finds in another. The last test needs no
 * files: it checks the translation from errno values to fault numbers.
 */
#include "tui/dos_file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <vector>

#include "tui/host_test_support.h"

namespace corvandel::tui {
namespace {

namespace fs = std::filesystem;
using testing::TempDirectory;

// A start directory with a database in upper case, and a home directory.
class DosFileSystemTest : public ::testing::Test {
 protected:
  // Several entries are traps for one lookup rule: a directory named like a data file, a name with
  // a leading dot, and a pipe. The relative names keep their exact case, because the tests check
  // which host spelling a lookup arrives at.
  void SetUp() override {
    ASSERT_TRUE(start_.ok() && home_.ok());
    start_.write("PAF/DATA/INDIV2.DAT", "1");
    start_.write("PAF/DATA/MARR2.DAT", "2");
    start_.write("M\xC3\xBCller.txt", "u");  // Müller.txt
    start_.makeDirectory("DIRDB/INDIV2.DAT");
    start_.write("HIDDEN/.INDIV2.DAT", "h");
    start_.makeDirectory("PIPEDB");
    ASSERT_EQ(::mkfifo((start_.path() / "PIPEDB/INDIV2.DAT").c_str(), 0644), 0);
    // Two names that differ in case alone. A third spelling such as print.dat matches both without
    // an exact hit, and PRINT.DAT then wins because 'R' (0x52) sorts before 'r' (0x72).
    start_.write("TWO/Print.dat", "lower");
    start_.write("TWO/PRINT.DAT", "upper");
    home_.write(".profile", "p");
    home_.write("notes.txt", "n");
  }

  // The order of these members matters: files_ is built from the paths of the two directories, so
  // they must be declared before it.
  TempDirectory start_;
  TempDirectory home_;
  DosFileSystem files_{start_.path(), home_.path()};
};

TEST_F(DosFileSystemTest, ResolvesDosPathsOntoTheHost) {
  const fs::path s = start_.path();
  const fs::path data = s / "PAF" / "DATA";
  struct Row {
    std::string dos;
    fs::path host;
  };
  // Drive letter, case, slash kind and doubled separators make no difference to the result. Going
  // up from the root stays at the root, so "..\..\PAF" is still PAF in the start directory. A
  // tilde means the home directory when it stands alone or before a separator; "~foo" is an
  // ordinary name.
  const std::vector<Row> rows = {
      {"C:\\PAF\\DATA\\INDIV2.DAT", data / "INDIV2.DAT"},
      {"paf\\data\\indiv2.dat", data / "INDIV2.DAT"},
      {"c:paf/Data//indiv2.DAT", data / "INDIV2.DAT"},
      {"\\PAF\\DATA\\", data},
      {"C:\\PAF\\DATA\\NEW.TXT", data / "NEW.TXT"},  // the last name need not exist
      {"\\", s},
      {"C:", s},
      {"", s},
      {"..\\..\\PAF", s / "PAF"},
      {"\\PAF\\..\\..\\..\\PAF\\.\\DATA\\MARR2.DAT", data / "MARR2.DAT"},
      {"~", home_.path()},
      {"~/notes.txt", home_.path() / "notes.txt"},
      {"~\\NOTES.TXT", home_.path() / "notes.txt"},
      {data.string() + "/indiv2.dat", data / "INDIV2.DAT"},  // a host absolute path
      {"M\x81ller.txt", s / "M\xC3\xBCller.txt"},            // CP437 ü is UTF-8 ü
      {"M\x81LLER.TXT", s / "M\xC3\xBCller.txt"},
      {"K\x94nig.txt", s / "K\xC3\xB6nig.txt"},  // missing: König.txt as typed
      {"two\\print.dat", s / "TWO" / "PRINT.DAT"},  // first in byte order
      {"TWO\\Print.dat", s / "TWO" / "Print.dat"},  // an exact match wins
      {"~foo", s / "~foo"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.dos);
    Result<fs::path> resolved = files_.resolve(row.dos);
    ASSERT_TRUE(resolved.ok()) << resolved.fault().number;
    // Normalising works on the text alone and does not touch the disk, so rows whose last name
    // does not exist, such as NEW.TXT, compare like the others.
    EXPECT_EQ(resolved.value().lexically_normal(), row.host.lexically_normal());
  }
}

TEST_F(DosFileSystemTest, RefusesPathsWithTheirFaultNumbers) {
  struct Row {
    std::string dos;
    int fault;
  };
  // A missing last name is no fault for resolve, but a missing directory before it is. The string
  // with a NUL is built with its length, 5, since a plain literal would end at the NUL and test
  // just "nul". The last row holds two faults and fixes their order: the bad character is
  // reported, not the missing directory.
  const std::vector<Row> rows = {
      {"A:INDIV2.DAT", faults::kDriveNotReady},
      {"b:\\PAF\\INDIV2.DAT", faults::kDriveNotReady},
      {"Z:", faults::kDriveNotReady},
      {"C:\\NOPE\\INDIV2.DAT", faults::kPathNotFound},
      {"PAF\\DATA\\INDIV2.DAT\\X", faults::kPathNotFound},  // a file is no directory
      {"PAF\\NOPE\\", faults::kPathNotFound},
      {"PRINT*.DAT", faults::kBadFileName},
      {"PRINT?.DAT", faults::kBadFileName},
      {"a<b", faults::kBadFileName},
      {"a>b", faults::kBadFileName},
      {"a|b", faults::kBadFileName},
      {"a\"b", faults::kBadFileName},
      {"tab\there", faults::kBadFileName},
      {std::string("nul\0x", 5), faults::kBadFileName},
      {"del\x7F", faults::kBadFileName},
      {std::string(300, 'N'), faults::kBadFileName},
      {"NOPE\\PRINT|.DAT", faults::kBadFileName},  // before the missing directory
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.dos);
    Result<fs::path> resolved = files_.resolve(row.dos);
    ASSERT_FALSE(resolved.ok());
    EXPECT_EQ(resolved.fault().number, row.fault);
  }
}

TEST_F(DosFileSystemTest, FindFirstFindsFilesAndDirectoriesAsDosDoes) {
  struct Row {
    std::string dos;
    bool found;
  };
  // The name and its extension are matched as separate parts. A '?' may stand for nothing at the
  // end of a part, so INDIV2?.DAT finds INDIV2.DAT, but ?INDIV2.DAT fails because its '?' takes
  // the 'I' and the rest no longer fits. INDIV2.D? fails too: '?' takes one character and the
  // final 'T' is left over.
  const std::vector<Row> rows = {
      {"C:\\PAF\\DATA\\INDIV2.DAT", true},
      {"paf\\data\\indiv2.dat", true},
      {"DIRDB\\INDIV2.DAT", true},     // a directory of that name
      {"PAF", true},
      {"HIDDEN\\.INDIV2.DAT", false},  // a leading dot hides it
      {"HIDDEN\\*.*", false},
      {"PIPEDB\\INDIV2.DAT", false},   // a pipe is a system entry
      {"/dev/null", false},            // so is a device
      {"~/.profile", false},
      {"PAF\\DATA\\NAME2.DAT", false},
      {"A:INDIV2.DAT", false},
      {"NOPE\\INDIV2.DAT", false},
      {"", false},
      {"\\", false},
      {"PAF\\DATA\\", false},
      {"PAF\\DATA\\*.DAT", true},
      {"PAF\\DATA\\*.*", true},
      {"PAF\\DATA\\*", false},  // `*` alone matches names without an extension
      {"PAF\\*", true},         // DATA has none
      {"PAF\\DATA\\indiv?.dat", true},
      {"PAF\\DATA\\INDIV2?.DAT", true},  // `?` matches nothing at a part's end
      {"PAF\\DATA\\?NDIV2.DAT", true},
      {"PAF\\DATA\\?INDIV2.DAT", false},
      {"PAF\\DATA\\INDIV2.D?", false},
      {"PAF\\DATA\\INDIV2.DA?", true},
      {"PAF\\DATA\\IN*.D*", true},
      {"PAF\\DATA\\X*.DAT", false},
      {"PAF\\DATA\\NAME2.*", false},
      {"P*\\DATA\\INDIV2.DAT", false},  // wildcards only in the last name
      {"PAF\\DATA\\a<b", false},
      {"M\x81*.TXT", true},
      {"M?LLER.TXT", true},  // `?` takes the whole character
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.dos);
    EXPECT_EQ(files_.findFirst(row.dos), row.found);
  }
}

TEST_F(DosFileSystemTest, EntryExistsCountsEveryEntryOfExactlyThatName) {
  struct Row {
    std::string dos;
    bool exists;
  };
  // The first, third and fourth rows name entries that findFirst does not report. A caller that
  // must not collide with an existing entry needs this answer, not the one from findFirst.
  const std::vector<Row> rows = {
      {"~/.profile", true},  // hidden
      {"~/.PROFILE", true},  // looked up without regard to case
      {"/dev/null", true},   // a device
      {"PIPEDB\\INDIV2.DAT", true},
      {"DIRDB\\INDIV2.DAT", true},
      {"two\\print.dat", true},
      {"PAF\\DATA\\*.DAT", false},  // no wildcards
      {"PAF\\DATA\\NAME2.DAT", false},
      {"PAF\\DATA\\", false},
      {"", false},
      {"A:PRINT.DAT", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.dos);
    EXPECT_EQ(files_.entryExists(row.dos), row.exists);
  }
}

TEST_F(DosFileSystemTest, SameFileComparesTheHostFiles) {
  // A hard link gives one file two unrelated names, so comparing resolved paths would not be
  // enough to pass the second check.
  fs::create_hard_link(start_.path() / "PAF/DATA/INDIV2.DAT", start_.path() / "LINKED.DAT");
  EXPECT_TRUE(files_.sameFile("PAF\\DATA\\INDIV2.DAT", "c:\\paf\\data\\indiv2.dat"));
  EXPECT_TRUE(files_.sameFile("LINKED.DAT", "PAF\\DATA\\INDIV2.DAT"));
  EXPECT_TRUE(files_.sameFile((start_.path() / "PAF/DATA/INDIV2.DAT").string(),
                              "PAF/DATA/INDIV2.DAT"));
  EXPECT_FALSE(files_.sameFile("PAF\\DATA\\INDIV2.DAT", "PAF\\DATA\\MARR2.DAT"));
  // Identical spellings are not enough: a file that does not exist is not the same as itself. A
  // path that cannot be resolved, as in the next check, also gives false.
  EXPECT_FALSE(files_.sameFile("PAF\\DATA\\NAME2.DAT", "PAF\\DATA\\NAME2.DAT"));
  EXPECT_FALSE(files_.sameFile("A:INDIV2.DAT", "A:INDIV2.DAT"));
}

TEST(FaultFromErrno, MapsHostErrorsToFaultNumbers) {
  struct Row {
    int error;
    int fault;
  };
  // The expected numbers are written out, so a changed constant shows up here as a failure. Errors
  // without a closer match, and even 0, come out as 57.
  const std::vector<Row> rows = {
      {ENOENT, 76}, {ENOTDIR, 76}, {EACCES, 75}, {EPERM, 75},       {EISDIR, 75},
      {EROFS, 70},  {ENOSPC, 61},  {EDQUOT, 61}, {ENAMETOOLONG, 64}, {EIO, 57},
      {EBADF, 57},  {ELOOP, 57},   {0, 57},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.error);
    EXPECT_EQ(faultFromErrno(row.error).number, row.fault);
  }
}

}  // namespace
}  // namespace corvandel::tui
