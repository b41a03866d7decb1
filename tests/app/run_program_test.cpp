#include "app/run_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/program_state.h"
#include "app/session.h"
#include "support/golden.h"

namespace corvandel::app {
namespace {

using output::OutputTarget;
using testing::Session;
using testing::textAt;
using tui::KeyCode;
namespace keys = tui::keys;

// The database path is shown between these two pieces. They are 35 and 27 characters long, which
// decides whether a notice starting at column 5 fits the 80-column row.
const std::string kNoticeStart = "The PAF data files do not exist in ";
const std::string kNoticeEnd = ".  Hit any key to continue.";

// A session with the database at C:\PAF\DATA (3 individuals, 2 marriages).
class RunProgramTest : public ::testing::Test {
 protected:
  // session_ is a member, so its temporary directory already exists when this body writes the
  // files into it.
  RunProgramTest() { testing::writeDatabase(dataDirectory(), 3, 2); }
  [[nodiscard]] std::filesystem::path dataDirectory() const {
    return session_.root() / "PAF" / "DATA";
  }
  Session session_;
};

// Keys 3 and 3 choose the fixed database path and output to a file. The 29 characters of the name
// and Enter take waits 2 to 31, the style menu is wait 32 and the list menu wait 33, which is 2 +
// 29 + 2.
TEST_F(RunProgramTest, FileListFromTheFixedDatabasePath) {
  const std::string name = "a_rather_long_output_name.txt";
  session_.keys({'3', '3'});
  session_.line(name);
  session_.keys({'y', '1', '0'});
  RunOutcome outcome = session_.run();
  EXPECT_EQ(outcome.exitStatus, 0);
  EXPECT_EQ(outcome.fatalMessage, "");

  // The list menu covers the notice but for the tail of the long name.
  EXPECT_EQ(textAt(session_.atWait(2 + name.size() + 2), 12, 59, 7), "AME.TXT");

  ASSERT_EQ(session_.requests.size(), 1u);
  const ListRequest& request = session_.requests[0];
  EXPECT_EQ(request.listKind, lists::ListKind::AllBirthdays);
  EXPECT_EQ(request.outputTarget, OutputTarget::File);
  EXPECT_TRUE(request.csvMode);
  EXPECT_EQ(request.dbPath, "C:\\PAF\\DATA\\");
  EXPECT_EQ(request.individualCount, 3);
  EXPECT_EQ(request.marriageCount, 2);
  // Session gives its console no date, so this year comes from the recording console's default.
  EXPECT_EQ(request.currentYear, 2026);
  EXPECT_EQ(request.outputChannel, kOutputChannel);
  // The file is created under the name as typed, in lower case, although the notice shows it in
  // capitals.
  EXPECT_TRUE(std::filesystem::exists(session_.root() / name));
  EXPECT_EQ(session_.pc().files().freeChannel(), 1) << "the output file is closed";
}

// wait walks through the script in step with the keys, so adding or removing a key means changing
// the sums between the checks too.
TEST_F(RunProgramTest, ScreensGolden) {
  const std::string name = "a_rather_long_output_name.txt";
  session_.keys({'3', '3'});
  session_.line(name);
  session_.keys({'Y', '1', '3'});
  session_.line(name);
  session_.keys({'n', '4', keys::kEsc});
  session_.text("C:\\NO\\SUCH\\PLACE");
  session_.keys({keys::kEnter, 'x', '0'});
  static_cast<void>(session_.run());
  std::size_t wait = 0;
  EXPECT_TRUE(testing::matchesGolden(session_.atWait(wait++), "database_menu", "the first screen"));
  EXPECT_TRUE(testing::matchesGolden(session_.atWait(wait++), "output_menu",
                                     "after the database check"));
  // Skips the 29 characters of the name and Enter, from wait 2 to wait 32.
  wait += name.size() + 1;
  EXPECT_TRUE(testing::matchesGolden(session_.atWait(wait++), "file_style_menu",
                                     "after the output file's name"));
  EXPECT_TRUE(testing::matchesGolden(session_.atWait(wait++), "list_menu",
                                     "over the \"Writing to file: \" notice of a long name"));
  wait += 1 + name.size() + 1;
  EXPECT_TRUE(testing::matchesGolden(session_.atWait(wait++), "overwrite_question",
                                     "the name of the last list again: it exists now, and the long name pushes the question to row 19"));
  // Skips the output menu (4), the database menu (Esc) and the 16 characters of the path: 66 + 2 +
  // 16 = 84. That screen shows the full path while Enter is still to come.
  wait += 2 + 16;
  EXPECT_TRUE(testing::matchesGolden(session_.atWait(wait++), "database_prompt",
                                     "Esc at the database menu, C:\\NO\\SUCH\\PLACE typed"));
  EXPECT_TRUE(testing::matchesGolden(session_.atWait(wait++), "missing_files_notice",
                                     "a 17-character dbPath: the closing text wraps to row 19"));
  // One wait is left after the notice, the database menu where 0 leaves. A larger total would mean
  // that the flow asked for a key not accounted for here.
  EXPECT_EQ(wait + 1, session_.waits());
}

TEST_F(RunProgramTest, ExitClearsTheScreenInTheColoursInForce) {
  session_.keys({'0'});
  RunOutcome outcome = session_.run();
  EXPECT_EQ(outcome.exitStatus, 0);
  EXPECT_EQ(outcome.fatalMessage, "");
  const tui::ScreenModel& screen = session_.pc().screen();
  // The menu left its highlight colours, 15 on 0.
  EXPECT_EQ(screen.cell(1, 1), (tui::Cell{' ', tui::makeAttribute(15, 0)}));
  // The opposite corner, so that clearing only part of the screen would fail.
  EXPECT_EQ(screen.cell(25, 80), (tui::Cell{' ', tui::makeAttribute(15, 0)}));
  EXPECT_EQ(session_.waits(), 1u);
}

// A backslash is added only if the typed path does not end in one, so an empty answer becomes a
// lone backslash, which here leads to the start directory. The last case shows that the lookup
// ignores case while the request keeps the path as typed.
TEST_F(RunProgramTest, TypedDatabasePathGetsItsBackslash) {
  struct Case {
    std::vector<KeyCode> choose;  // "4.  Other" or Esc
    std::string typed;
    std::string dbPath;
    std::filesystem::path where;  // under the start directory
  };
  const Case cases[] = {
      {{'4'}, "C:\\PAF", "C:\\PAF\\", "PAF"},
      {{keys::kEsc}, "C:\\PAF\\", "C:\\PAF\\", "PAF"},
      {{keys::kEsc}, "", "\\", "."},
      {{'4'}, "paf\\data", "paf\\data\\", "PAF/DATA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Each case needs its own console script and drive. The fixture's session_ stays unused here.
    Session session;
    // Five individuals instead of the fixture's three, so the count checked below comes from this
    // database.
    testing::writeDatabase(session.root() / c.where, 5, 1);
    session.keys(c.choose);
    session.line(c.typed);
    session.keys({'1', '1', '0'});
    static_cast<void>(session.run());
    ASSERT_EQ(session.requests.size(), 1u);
    EXPECT_EQ(session.requests[0].dbPath, c.dbPath);
    EXPECT_EQ(session.requests[0].individualCount, 5);
  }
}

TEST_F(RunProgramTest, EscAtTheDatabaseMenuPromptsForThePathInTheHighlightColours) {
  session_.keys({keys::kEsc});
  session_.text("C:\\PAF");
  session_.keys({keys::kEnter, 'x', '0'});
  static_cast<void>(session_.run());
  // Waits: the menu, six typed characters, Enter, the missing-files notice.
  const tui::ScreenModel& prompt = session_.atWait(7);
  EXPECT_EQ(textAt(prompt, 18, 25, 32), "Location of PAF database: C:\\PAF");
  // The typed path shares the row with the prompt: 26 characters of prompt and 6 of path make the
  // 32 compared above.
  EXPECT_EQ(prompt.cell(18, 25).attribute, tui::makeAttribute(15, 0));
  EXPECT_EQ(textAt(session_.atWait(8), 18, 5, kNoticeStart.size() + 7 + kNoticeEnd.size()),
            kNoticeStart + "C:\\PAF\\" + kNoticeEnd);
}

// From column 5 there is room for 76 characters. A 7-character path gives 35 + 7 + 27 = 69 and
// stays on one row; this one, 17 with its added backslash, gives 79, so the closing text moves as
// a whole to column 1 of the next row.
TEST_F(RunProgramTest, MissingFilesNoticeWrapsALongPathsClosingTextToRow19) {
  session_.keys({keys::kEsc});
  session_.line("C:\\NO\\SUCH\\PLACE");
  session_.keys({keys::kRight, '0'});
  static_cast<void>(session_.run());
  // The menu, 16 typed characters and Enter come before the notice, which makes it wait 18.
  const std::size_t noticeWait = 1 + 16 + 1;
  ASSERT_EQ(session_.waits(), noticeWait + 2) << "a key at the notice, then the menu again";
  const tui::ScreenModel& notice = session_.atWait(noticeWait);
  EXPECT_EQ(textAt(notice, 18, 5, 52), kNoticeStart + "C:\\NO\\SUCH\\PLACE\\");
  EXPECT_EQ(textAt(notice, 19, 1, kNoticeEnd.size()), kNoticeEnd);
  EXPECT_EQ(notice.cell(19, 1).attribute, tui::makeAttribute(14, 4));
  EXPECT_TRUE(session_.requests.empty());
}

// The path of this menu item is shown as A: with no backslash, unlike a typed path. Key x only
// dismisses the notice; the following 3 is read by the database menu and leads on to the output
// menu.
TEST_F(RunProgramTest, DriveAWithoutADiskLeadsToTheNoticeAndTheMenuAgain) {
  session_.keys({'1', 'x', '3', '0'});
  static_cast<void>(session_.run());
  ASSERT_EQ(session_.waits(), 4u);
  EXPECT_EQ(textAt(session_.atWait(1), 18, 5, kNoticeStart.size() + 2 + kNoticeEnd.size()),
            kNoticeStart + "A:" + kNoticeEnd);
  EXPECT_EQ(textAt(session_.atWait(2), 11, 20, 38), textAt(session_.atWait(0), 11, 20, 38))
      << "the database menu again";
  EXPECT_EQ(textAt(session_.atWait(3), 11, 20, 39), "\xC9 What is the location of the output?\xCD\xBB");
}

// The existence check accepts a directory of that name, so the missing-files notice does not
// appear and the failure comes when the count is read. Key x tries again and meets the same fault;
// Esc gives up and returns to the database menu.
TEST_F(RunProgramTest, DirectoryNamedIndiv2DatPassesTheCheckAndFaultsAtTheCount) {
  std::filesystem::remove(dataDirectory() / "INDIV2.DAT");
  std::filesystem::create_directory(dataDirectory() / "INDIV2.DAT");
  session_.keys({'3', 'x', keys::kEsc, '0'});
  static_cast<void>(session_.run());
  ASSERT_EQ(session_.waits(), 4u) << "two reports, then the database menu";
  EXPECT_EQ(textAt(session_.atWait(1), 13, 10, 31), "Error number  75  has occurred.");
  EXPECT_EQ(textAt(session_.atWait(2), 13, 10, 31), "Error number  75  has occurred.");
  EXPECT_EQ(textAt(session_.atWait(3), 12, 22, 35), "1.  A:                             ");
}

TEST_F(RunProgramTest, MissingMarriagesFileCountsNoMarriages) {
  std::filesystem::remove(dataDirectory() / "MARR2.DAT");
  session_.keys({'3', '1', '3', '0'});
  static_cast<void>(session_.run());
  ASSERT_EQ(session_.requests.size(), 1u);
  EXPECT_EQ(session_.requests[0].marriageCount, 0);
  EXPECT_EQ(session_.requests[0].listKind, lists::ListKind::AllMarriages);
  // Reading the count must not create the missing file as a side effect.
  EXPECT_FALSE(std::filesystem::exists(dataDirectory() / "MARR2.DAT"));
}

// The first list step rewrites the database with new counts. Key 4 at the output menu then returns
// to the database menu, and choosing the same path again must not reuse the old counts.
TEST_F(RunProgramTest, ChangeDirectoryReadsTheCountsAgain) {
  session_.keys({'3', '1', '2', '4', '3', '1', '4', '0'});
  // Session stores the request before it calls this work, so the first request still holds 3
  // individuals.
  static_cast<void>(session_.run(tui::StepResult::Done, [&](tui::Pc&, const ListRequest&) {
    testing::writeDatabase(dataDirectory(), 7, 4);
  }));
  ASSERT_EQ(session_.requests.size(), 2u);
  EXPECT_EQ(session_.requests[0].individualCount, 3);
  EXPECT_EQ(session_.requests[1].individualCount, 7);
  EXPECT_EQ(session_.requests[1].marriageCount, 4);
  EXPECT_EQ(session_.requests[1].listKind, lists::ListKind::LivingMarriages);
}

// One Down and Enter select item 2 in both the output and the list menu, which holds only if each
// opens on item 1. The last Enter takes item 1 of the output menu, and 0 at the list menu leaves
// without a second request.
TEST_F(RunProgramTest, EveryMenuStartsOnItsFirstItemAndEscRepeatsTheOutputMenu) {
  session_.keys({'3', keys::kEsc, keys::kDown, keys::kEnter, keys::kDown, keys::kEnter,
                 keys::kEnter, '0'});
  static_cast<void>(session_.run());
  ASSERT_EQ(session_.requests.size(), 1u);
  EXPECT_EQ(session_.requests[0].outputTarget, OutputTarget::Printer);
  EXPECT_EQ(session_.requests[0].listKind, lists::ListKind::LivingBirthdays);
  // After the list the output menu comes back with item 1 highlighted.
  EXPECT_EQ(session_.atWait(6).cell(12, 22).attribute, tui::makeAttribute(15, 0));
}

// The first file asks for comma-delimited output with Y. Neither the Esc at the next style menu
// nor the printer, which has no style menu, may inherit that choice.
TEST_F(RunProgramTest, CommaDelimitedHoldsForOneListOnly) {
  session_.keys({'3', '3'});
  session_.line("a.csv");
  session_.keys({'Y', '1', '3'});
  session_.line("b.txt");
  session_.keys({keys::kEsc, '2', '2', '1', '0'});
  static_cast<void>(session_.run());
  ASSERT_EQ(session_.requests.size(), 3u);
  EXPECT_TRUE(session_.requests[0].csvMode);
  EXPECT_FALSE(session_.requests[1].csvMode) << "Esc at the style menu gives a plain file";
  EXPECT_EQ(session_.requests[1].listKind, lists::ListKind::LivingBirthdays);
  EXPECT_FALSE(session_.requests[2].csvMode);
  EXPECT_EQ(session_.requests[2].outputTarget, OutputTarget::Printer);
}

TEST_F(RunProgramTest, OverwriteQuestionOnlyYesReplacesTheFile) {
  struct Case {
    KeyCode key;
    bool replaced;
  };
  const Case cases[] = {{'Y', true},      {'y', true},       {'n', false},
                        {'N', false},     {keys::kEnter, false}, {keys::kEsc, false},
                        {keys::kUp, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Session session;
    testing::writeDatabase(session.root() / "PAF" / "DATA", 1, 1);
    testing::writeFile(session.root() / "OLD.TXT", "precious\r\n");
    session.keys({'3', '3'});
    session.line("old.txt");
    session.keys({c.key});
    // Only an accepted overwrite goes on to the style and list menus. After a refusal the output
    // menu is next and takes the 0 directly, so extra keys here would be read by the wrong menu.
    if (c.replaced) session.keys({'N', '1'});
    session.keys({'0'});
    static_cast<void>(session.run());
    const tui::ScreenModel& question = session.atWait(2 + 7 + 1);
    EXPECT_EQ(textAt(question, 18, 15, 45), "old.txt already exists.  Overwrite it? (Y/N) ");
    EXPECT_EQ(question.cell(18, 15).attribute, tui::makeAttribute(7, 1));
    EXPECT_EQ(session.requests.size(), c.replaced ? 1u : 0u);
    EXPECT_EQ(testing::readFile(session.root() / "OLD.TXT"), c.replaced ? "" : "precious\r\n");
  }
}

// Session passes its temporary directory as the home directory as well, so ~ leads to the file
// written here.
TEST_F(RunProgramTest, HiddenOutputFileIsAskedAboutToo) {
  testing::writeFile(session_.root() / ".profile", "settings\n");
  session_.keys({'3', '3'});
  session_.line("~/.profile");
  session_.keys({'n', '0'});
  static_cast<void>(session_.run());
  EXPECT_EQ(textAt(session_.atWait(2 + 10 + 1), 18, 15, 26), "~/.profile already exists.");
  EXPECT_EQ(testing::readFile(session_.root() / ".profile"), "settings\n");
}

// The pattern fits A.TXT, yet it must not count as an existing file. The name is rejected only
// when the file is opened, after the style menu and before the list menu.
TEST_F(RunProgramTest, WildcardOutputNameIsNoMatchAndABadNameGivesUpAfterAnyKey) {
  testing::writeFile(session_.root() / "A.TXT", "kept");
  session_.keys({'3', '3'});
  session_.line("*.TXT");
  session_.keys({'N', 'x', '0'});
  static_cast<void>(session_.run());
  // No question: the style menu follows the name, then the report of 64.
  const tui::ScreenModel& report = session_.atWait(2 + 5 + 2);
  EXPECT_EQ(textAt(report, 13, 10, 31), "Error number  64  has occurred.");
  EXPECT_EQ(textAt(report, 16, 10, 3), "\xB2\xB2\xB2") << "no hint";
  // The waits are two menus, five characters, Enter, the style menu, the report and the output
  // menu, 11 in all. A retry after x would add another report.
  EXPECT_EQ(session_.waits(), 2u + 5 + 4) << "one key leaves for the output menu";
  EXPECT_EQ(testing::readFile(session_.root() / "A.TXT"), "kept");
  EXPECT_TRUE(session_.requests.empty());
}

// An empty name takes a single Enter, so the question is already wait 3. The first round refuses
// and returns to the output menu; the second accepts and empties the file.
TEST_F(RunProgramTest, EmptyOutputNameIsPrintDatAndAsksBeforeReplacingIt) {
  testing::writeFile(session_.root() / "PRINT.DAT", "keep\r\n");
  session_.keys({'3', '3'});
  session_.line("");
  session_.keys({'n', '3'});
  session_.line("");
  session_.keys({'y', 'N', '1', '0'});
  static_cast<void>(session_.run());
  EXPECT_EQ(textAt(session_.atWait(3), 18, 15, 26), "PRINT.DAT already exists. ");
  ASSERT_EQ(session_.requests.size(), 1u);
  EXPECT_EQ(testing::readFile(session_.root() / "PRINT.DAT"), "");
}

TEST_F(RunProgramTest, EmptyOutputNameWithoutPrintDatCreatesIt) {
  session_.keys({'3', '3'});
  session_.line("");
  session_.keys({'N', '1', '0'});
  static_cast<void>(session_.run());
  ASSERT_EQ(session_.requests.size(), 1u);
  EXPECT_EQ(testing::readFile(session_.root() / "PRINT.DAT"), "");
  EXPECT_TRUE(std::filesystem::exists(session_.root() / "PRINT.DAT"));
}

// The file is opened, and so emptied, before the list menu appears. Esc there ends the run without
// a list, but the old content is gone and the channel must still be released.
TEST_F(RunProgramTest, LeavingAtTheListMenuLeavesTheOutputFileEmpty) {
  testing::writeFile(session_.root() / "OUT.TXT", "old");
  session_.keys({'3', '3'});
  session_.line("OUT.TXT");
  session_.keys({'Y', 'N', keys::kEsc});
  static_cast<void>(session_.run());
  EXPECT_TRUE(session_.requests.empty());
  EXPECT_EQ(testing::readFile(session_.root() / "OUT.TXT"), "");
  EXPECT_EQ(session_.pc().files().freeChannel(), 1);
}

// Agreeing to overwrite is not enough: opening a database file for output fails with 75, on the
// retry as well. The second name uses other slashes and lower case to show that the spelling does
// not get round the refusal.
TEST_F(RunProgramTest, DatabaseFileAsOutputIsRefusedAndLeftAlone) {
  const std::string before = testing::readFile(dataDirectory() / "INDIV2.DAT");
  session_.keys({'3'});
  for (const char* name : {"PAF\\DATA\\INDIV2.DAT", "paf/data/marr2.dat"}) {
    session_.keys({'3'});
    session_.line(name);
    // The overwrite question, the style menu, then two reports of 75.
    session_.keys({'Y', 'N', 'x', keys::kEsc});
  }
  session_.keys({'0'});
  static_cast<void>(session_.run());
  int refusals = 0;
  // Counting over all screens avoids working out wait numbers for two names of different form: two
  // names with two reports each give 4.
  for (std::size_t i = 0; i < session_.waits(); ++i)
    if (textAt(session_.atWait(i), 13, 10, 31) == "Error number  75  has occurred.") ++refusals;
  EXPECT_EQ(refusals, 4);
  EXPECT_TRUE(session_.requests.empty());
  EXPECT_EQ(testing::readFile(dataDirectory() / "INDIV2.DAT"), before);
  // The header and two marriage records of 28 bytes each make 84 bytes, so the file was not
  // emptied.
  EXPECT_EQ(testing::readFile(dataDirectory() / "MARR2.DAT").size(), 28u * 3);
}

TEST_F(RunProgramTest, OutputInAMissingDirectoryReports76AndGoesBackToTheOutputMenu) {
  session_.keys({'3', '3'});
  session_.line("NODIR\\X.TXT");
  session_.keys({'N', keys::kEsc, '0'});
  static_cast<void>(session_.run());
  // Two menus, 11 characters, Enter and the style menu come before the report, which makes it wait
  // 15.
  const tui::ScreenModel& report = session_.atWait(2 + 11 + 2);
  EXPECT_EQ(textAt(report, 13, 10, 31), "Error number  76  has occurred.");
  EXPECT_EQ(textAt(report, 16, 10, 40), "Esc gives up; any other key tries again.");
  EXPECT_EQ(textAt(session_.atWait(2 + 11 + 3), 11, 20, 39),
            "\xC9 What is the location of the output?\xCD\xBB")
      << "the output menu again";
  EXPECT_TRUE(session_.requests.empty());
}

// The first list prints nothing and the second one line. Both jobs must end with the same closing
// bytes, and each list must give a job of its own.
TEST_F(RunProgramTest, PrinterListEndsWithTheClosingLineEvenWhenEmpty) {
  session_.keys({'3', '2', '1', '2', '3', '0'});
  static_cast<void>(session_.run(tui::StepResult::Done, [](tui::Pc& pc, const ListRequest& r) {
    if (r.listKind == lists::ListKind::AllMarriages)
      static_cast<void>(pc.printLine("entry\r\n"));
  }));
  auto& console = session_.console();
  ASSERT_EQ(console.printJobs().size(), 2u);
  EXPECT_EQ(console.printJobs()[0], "\x12\x0C\r\n");
  EXPECT_EQ(console.printJobs()[1], "entry\r\n\x12\x0C\r\n");
}

TEST_F(RunProgramTest, PrinterFaultAtTheEndOfTheJobRetriesTheWholeJobOrDropsIt) {
  struct Case {
    const char* what;
    std::vector<KeyCode> answers;
    std::size_t jobs;
  };
  const Case cases[] = {
      {"a key hands the job over again", {'x'}, 1},
      {"two faults, two keys", {'x', keys::kDown}, 1},
      {"Esc drops it", {keys::kEsc}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session session;
    testing::writeDatabase(session.root() / "PAF" / "DATA", 1, 1);
    // The fault is raised once per scripted answer. With two answers the first two attempts fail
    // and the third goes through.
    session.console().failEndPrintJob(tui::Fault{24}, static_cast<int>(c.answers.size()));
    session.keys({'3', '2', '1'});
    session.keys(c.answers);
    session.keys({'0'});
    static_cast<void>(session.run());
    const tui::ScreenModel& report = session.atWait(3);
    EXPECT_EQ(textAt(report, 13, 10, 22), "The printer is not on.");
    EXPECT_EQ(session.console().printJobs().size(), c.jobs);
    if (c.jobs == 1) {
      // The closing line appears once however many attempts were needed, so a retry hands over the
      // same job and does not print the line again.
      EXPECT_EQ(session.console().printJobs()[0], "\x12\x0C\r\n");
    }
    // Nothing may stay behind in the printer, neither after a completed job nor after a dropped
    // one, or it would run into the next list.
    EXPECT_EQ(session.console().printerBytes(), "");
  }
}

TEST_F(RunProgramTest, OutOfPaperAtTheClosingLineSendsItOnceAfterTheKey) {
  // The list step prints nothing here, so the first line sent is the closing one, and that is
  // where the fault strikes.
  session_.console().failPrinterLine(1, tui::Fault{27});
  session_.keys({'3', '2', '1', 'x', '0'});
  static_cast<void>(session_.run());
  EXPECT_EQ(textAt(session_.atWait(3), 14, 1, 28), "The printer is out of paper.");
  ASSERT_EQ(session_.console().printJobs().size(), 1u);
  EXPECT_EQ(session_.console().printJobs()[0], "\x12\x0C\r\n");
}

// A list that gives up has already written a line in both cases. The print job is discarded whole,
// while the file keeps what it received and is closed.
TEST_F(RunProgramTest, GivingUpAListDropsThePrintJobOrClosesTheFileAsWritten) {
  session_.keys({'3', '2', '1', '3'});
  session_.line("part.txt");
  session_.keys({'N', '1', '0'});
  static_cast<void>(session_.run(tui::StepResult::GaveUp, [](tui::Pc& pc, const ListRequest& r) {
    if (r.outputTarget == OutputTarget::Printer)
      static_cast<void>(pc.printLine("first\r\n"));
    else
      static_cast<void>(pc.files().writeLine(r.outputChannel, "first\r\n"));
  }));
  ASSERT_EQ(session_.requests.size(), 2u);
  EXPECT_TRUE(session_.console().printJobs().empty());
  EXPECT_EQ(session_.console().printerBytes(), "");
  EXPECT_EQ(testing::readFile(session_.root() / "part.txt"), "first\r\n");
  EXPECT_EQ(session_.pc().files().freeChannel(), 1);
}

// Sets up the console itself because Session offers no way to choose the date. Esc and Enter give
// an empty path, so the database lies directly in the start directory.
TEST(RunProgram, YearIsReadOnceFromTheSystemDate) {
  testing::TempDirectory directory;
  testing::writeDatabase(directory.path(), 1, 0);
  testing::RecordingConsole console("07-04-1999");
  tui::DosFileSystem fileSystem(directory.path(), directory.path());
  tui::Pc pc(console, fileSystem);
  console.pushKeys({keys::kEsc, keys::kEnter, '1', '1', '0'});
  std::vector<int> years;
  static_cast<void>(runProgram(pc, [&](tui::Pc&, tui::FaultReport&, const ListRequest& r) {
    years.push_back(r.currentYear);
    return tui::StepResult::Done;
  }));
  // The last four digits of the date are the year; a single entry also shows that exactly one list
  // ran.
  EXPECT_EQ(years, std::vector<int>{1999});
}

}  // namespace
}  // namespace corvandel::app
