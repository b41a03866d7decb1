// Damaged and hostile databases, each run through whole headless sessions of
// every list kind to every output: the program ends normally, opens no file but
// the database's three and the chosen output (decoys lie beside them), changes
// nothing else, and never lets a byte of a name act as a control code.
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hostile/raw_database.h"
#include "hostile/session.h"

namespace corvandel::testing {
namespace {
// Bytes below 32 that may stand in a printout: CR, LF, the form feed of a page
// break and the closing 18. Each LF follows a CR and each form feed stands alone
// before a line end.
void expectSanePrintout(const std::string& bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b >= 32) continue;
    SCOPED_TRACE("printer byte " + std::to_string(i));
    ASSERT_TRUE(b == '\r' || b == '\n' || b == '\f' || b == 18) << "control byte " << int(b);
    if (b == '\n') {
      ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare line feed";
    }
    if (b == '\f') {
      ASSERT_EQ(bytes.compare(i + 1, 2, "\r\n"), 0) << "form feed inside a line";
    }
  }
}

// A file holds whole CR LF lines and no other byte below 32.
void expectSaneFile(const std::string& bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b >= 32) continue;
    SCOPED_TRACE("file byte " + std::to_string(i));
    if (b == '\r') {
      ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "CR without LF";
    } else {
      ASSERT_TRUE(b == '\n' && i > 0 && bytes[i - 1] == '\r') << "control byte " << int(b);
    }
  }
  if (!bytes.empty()) {
    ASSERT_EQ(bytes.back(), '\n') << "the file ends inside a line";
  }
}

// The only files a session may open: the database's three and the output.
const std::set<std::string> kMayOpen = {"start/PAF/DATA/INDIV2.DAT", "start/PAF/DATA/MARR2.DAT",
                                        "start/PAF/DATA/NAME2.DAT", "start/OUT.TXT"};

// Runs every list kind to every output and checks what each session left.
void expectSurvivesEverySession(const TempTree& tree, const std::vector<int>& kinds = {1, 2, 3, 4}) {
  for (int kind : kinds) {
    for (Output output : kOutputs) {
      SCOPED_TRACE("list kind " + std::to_string(kind) + " to the " + outputName(output));
      const SessionResult r = runSession(tree, sessionKeys(kind, output));
      EXPECT_EQ(r.outcome.exitStatus, 0);
      EXPECT_EQ(r.outcome.fatalMessage, "");
      EXPECT_EQ(r.after, r.before) << "something outside the output was changed";
      for (const std::string& file : r.opened) {
        EXPECT_TRUE(kMayOpen.count(file)) << "opened " << file;
      }
      expectSanePrintout(r.printed);
      if (r.file) expectSaneFile(*r.file);
      if (output != Output::PlainFile && output != Output::CsvFile) {
        EXPECT_FALSE(r.file);
      }
      if (output != Output::Printer) {
        EXPECT_EQ(r.printed, "");
      }
      if (::testing::Test::HasFailure()) return;
    }
  }
}

// Writes the database's files, and beside them files that no session may open.
void write(const TempTree& tree, const RawDatabase& db) {
  tree.put("NOTES.TXT", "not part of the database");
  std::ofstream(tree.start() / "SECRET.DAT") << "not part of the database";
  std::ofstream(tree.home() / ".profile") << "not part of the database";
  tree.put("INDIV2.DAT", db.individuals);
  tree.put("MARR2.DAT", db.marriages);
  tree.put("NAME2.DAT", db.names);
}

TEST(HostileDatabase, SoundDatabaseGivesItsListsToEveryOutput) {
  TempTree tree;
  write(tree, soundDatabase());
  expectSurvivesEverySession(tree);
  const SessionResult r = runSession(tree, sessionKeys(1, Output::PlainFile));
  ASSERT_TRUE(r.file);
  EXPECT_NE(r.file->find("Anna SMITH"), std::string::npos) << *r.file;
  EXPECT_FALSE(r.scriptRanOut);
  // The watch of opened files sees the files a list reads and writes.
  EXPECT_TRUE(r.opened.count("start/PAF/DATA/INDIV2.DAT") && r.opened.count("start/PAF/DATA/NAME2.DAT") &&
              r.opened.count("start/OUT.TXT"))
      << r.opened.size() << " files seen opened";
}

TEST(HostileDatabase, TruncatedFilesOfEveryLengthFrom0To200Bytes) {
  const RawDatabase sound = soundDatabase();
  struct Target {
    const char* name;
    std::string bytes;
    std::vector<int> kinds;
  };
  // A long enough file of each kind to cut anywhere in its first 200 bytes.
  std::string individuals = sound.individuals;
  individuals += individualRecord(2, 3, 0, 0, packedDate(1999, 12, 31));
  std::string names = sound.names + nameRecord("Longer name text 17");
  for (int i = 0; i < 5; ++i) names += nameRecord("Filler");
  std::string marriages = sound.marriages;
  for (int i = 0; i < 6; ++i) marriages += marriageRecord(2, 3, packedDate(1980, 4, i + 1));
  const Target targets[] = {{"INDIV2.DAT", individuals, {1, 2, 3}},
                            {"MARR2.DAT", marriages, {3, 4}},
                            {"NAME2.DAT", names, {1, 3}}};
  for (const Target& target : targets) {
    ASSERT_GE(target.bytes.size(), 200u);
    TempTree tree;
    write(tree, sound);
    for (std::size_t length = 0; length <= 200; ++length) {
      SCOPED_TRACE(std::string(target.name) + " cut to " + std::to_string(length) + " bytes");
      tree.put(target.name, target.bytes.substr(0, length));
      expectSurvivesEverySession(tree, target.kinds);
      if (HasFailure()) return;
    }
  }
}

TEST(HostileDatabase, RandomBytesAndAllOnesBytes) {
  std::mt19937 random(20261222);
  std::uniform_int_distribution<int> byte(0, 255);
  auto randomBytes = [&](std::size_t n) {
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(byte(random));
    return s;
  };
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE("random database " + std::to_string(round));
    TempTree tree;
    // Odd rounds keep a sound header, so the random records are really read.
    const bool header = round % 2 == 1;
    const int count = 1 + round * 3;
    std::string individuals = header ? headerRecord(std::to_string(count), 92) : randomBytes(92);
    std::string marriages = header ? headerRecord(std::to_string(count), 28) : randomBytes(28);
    individuals += randomBytes(92 * count + round);
    marriages += randomBytes(28 * count + round);
    tree.put("INDIV2.DAT", individuals);
    tree.put("MARR2.DAT", marriages);
    tree.put("NAME2.DAT", randomBytes(21 * 40 + round));
    expectSurvivesEverySession(tree);
    if (HasFailure()) return;
  }
  for (bool soundHeader : {false, true}) {
    SCOPED_TRACE(soundHeader ? "0xFF records behind sound headers" : "every byte 0xFF");
    TempTree tree;
    tree.put("INDIV2.DAT", (soundHeader ? headerRecord("5", 92) : std::string(92, '\xFF')) +
                               std::string(92 * 5, '\xFF'));
    tree.put("MARR2.DAT", (soundHeader ? headerRecord("5", 28) : std::string(28, '\xFF')) +
                              std::string(28 * 5, '\xFF'));
    tree.put("NAME2.DAT", std::string(21 * 5, '\xFF'));
    expectSurvivesEverySession(tree);
  }
}

TEST(HostileDatabase, NamesWithoutNulAndReferencesPointingAnywhere) {
  TempTree tree;
  RawDatabase db = soundDatabase();
  // Names that fill all 19 bytes (no NUL at all), and one of 18 bytes.
  db.names += field(word(0) + std::string(19, 'X'), 21) + field(word(0) + std::string(18, 'Y'), 21) +
              std::string(21, 'Z');
  const int refs[] = {-1, -32768, 32767, 32766, 9, 10, 11, 500, 0};
  db.individuals = headerRecord(std::to_string(std::size(refs) + 1), 92);
  for (int ref : refs) db.individuals += individualRecord(ref, 7, 8, ref, packedDate(1960, 2, 3));
  db.individuals += individualRecord(1, 6, 8, 9, packedDate(1960, 2, 4));
  const int rins[] = {-1, -32768, 32767, 0, 11, 12, 100, 1};
  db.marriages = headerRecord(std::to_string(std::size(rins) * std::size(rins)), 28);
  for (int a : rins)
    for (int b : rins) db.marriages += marriageRecord(a, b, packedDate(1970, 5, 6));
  write(tree, db);
  expectSurvivesEverySession(tree);
}

TEST(HostileDatabase, HeaderCountsWithSignsBlanksAndGarbage) {
  struct Case {
    const char* field;
    bool fault9;  // the count is beyond the list arrays: reported, then given up
  };
  const Case cases[] = {
      {"+3", false},        {"  3  ", false},     {"\t3\n", false},     {"3abc", false},
      {"abc", false},       {"", false},          {"-3", true},         {"-1", true},
      {"- 2", true},        {"+-2", false},       {"16383", false},     {"16384", true},
      {"9999999999", true}, {"-999999999", true}, {"1E3", false},       {"\xFF\xFF", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("count field \"") + c.field + "\"");
    TempTree tree;
    RawDatabase db = soundDatabase();
    db.individuals.replace(0, 92, headerRecord(c.field, 92));
    db.marriages.replace(0, 28, headerRecord(c.field, 28));
    write(tree, db);
    expectSurvivesEverySession(tree);
    const SessionResult r = runSession(tree, sessionKeys(1, Output::Screen), true);
    const bool sawFault9 = std::find(r.reportedFaults.begin(), r.reportedFaults.end(), 9) !=
                           r.reportedFaults.end();
    EXPECT_EQ(sawFault9, c.fault9);
  }
}

TEST(HostileDatabase, SymlinkLoopAndPipesAndDirectoriesInPlaceOfFiles) {
  struct Case {
    const char* what;
    const char* name;
    enum { Loop, Fifo, Directory, Missing } kind;
  };
  const Case cases[] = {
      {"INDIV2.DAT a symlink loop", "INDIV2.DAT", Case::Loop},
      {"MARR2.DAT a symlink loop", "MARR2.DAT", Case::Loop},
      {"MARR2.DAT a FIFO", "MARR2.DAT", Case::Fifo},
      {"NAME2.DAT a FIFO", "NAME2.DAT", Case::Fifo},
      {"INDIV2.DAT a FIFO", "INDIV2.DAT", Case::Fifo},
      {"MARR2.DAT a directory", "MARR2.DAT", Case::Directory},
      {"NAME2.DAT a directory", "NAME2.DAT", Case::Directory},
      {"MARR2.DAT missing", "MARR2.DAT", Case::Missing},
      {"NAME2.DAT missing", "NAME2.DAT", Case::Missing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempTree tree;
    write(tree, soundDatabase());
    tree.put(c.name, std::nullopt);
    const auto path = tree.data() / c.name;
    switch (c.kind) {
      case Case::Loop: std::filesystem::create_symlink(c.name, path); break;
      case Case::Fifo: ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); break;
      case Case::Directory: std::filesystem::create_directory(path); break;
      case Case::Missing: break;
    }
    expectSurvivesEverySession(tree);
  }
}

TEST(HostileDatabase, ControlBytesInNamesNeverAct) {
  TempTree tree;
  RawDatabase db = soundDatabase();
  db.names = nameRecord("") + nameRecord("Form\fFeed") + nameRecord("Line\nFeed") +
             nameRecord("Esc\x1b[2JX") + nameRecord("Cr\rTab\tBell\a");
  db.individuals = headerRecord("2", 92) + individualRecord(1, 2, 0, 0, packedDate(1950, 1, 15)) +
                   individualRecord(3, 4, 0, 0, packedDate(1951, 1, 16));
  db.marriages = headerRecord("1", 28) + marriageRecord(1, 2, packedDate(1975, 6, 20));
  write(tree, db);
  expectSurvivesEverySession(tree);

  for (int kind : {1, 3}) {
    SCOPED_TRACE("list kind " + std::to_string(kind));
    const SessionResult file = runSession(tree, sessionKeys(kind, Output::PlainFile));
    ASSERT_TRUE(file.file);
    // The heading line and one line per entry: no name split a line.
    const auto lines = std::count(file.file->begin(), file.file->end(), '\n');
    EXPECT_EQ(lines, kind == 1 ? 3 : 2) << *file.file;
    const SessionResult printed = runSession(tree, sessionKeys(kind, Output::Printer));
    // The closing form feed is the only one: no name ejected a page.
    EXPECT_EQ(std::count(printed.printed.begin(), printed.printed.end(), '\f'), 1) << printed.printed;
  }

  // On the screen the bytes show as their glyphs: the heading stays on row 1 and
  // the form feed and escape stand in the entry rows.
  tui::HeadlessConsole console;
  console.keepSnapshots(true);
  console.pushKeys(sessionKeys(1, Output::Screen));
  const tui::DosFileSystem fileSystem(tree.start(), tree.home());
  tui::Pc pc(console, fileSystem);
  (void)app::runProgram(pc);
  bool sawList = false;
  for (const tui::ScreenModel& s : console.snapshots()) {
    std::string rows[4];
    for (int r = 1; r <= 3; ++r)
      for (int c = 1; c <= 80; ++c) rows[r] += static_cast<char>(s.cell(r, c).character);
    if (rows[1].find("Date") == std::string::npos || rows[1].find("RIN") == std::string::npos) continue;
    if (rows[2].find("Feed") == std::string::npos) continue;
    sawList = true;
    EXPECT_NE(rows[2].find("Line\nFeed FORM\fFEED"), std::string::npos) << rows[2];
    EXPECT_NE(rows[3].find("ESC\x1b[2JX"), std::string::npos) << rows[3];
  }
  EXPECT_TRUE(sawList) << "the list never showed";
}

}  // namespace
}  // namespace corvandel::testing
