// Whole headless sessions over a database directory of the test's own making,
// with a check that nothing outside the database's files and the chosen output
// was created, changed or removed.
#pragma once

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/run_program.h"
#include "tui/dos_file_system.h"
#include "tui/headless_console.h"
#include "tui/pc.h"

namespace corvandel::testing {

enum class Output { Screen, Printer, PlainFile, CsvFile };
inline constexpr Output kOutputs[] = {Output::Screen, Output::Printer, Output::PlainFile,
                                      Output::CsvFile};
inline const char* outputName(Output output) {
  switch (output) {
    case Output::Screen: return "screen";
    case Output::Printer: return "printer";
    case Output::PlainFile: return "plain file";
    case Output::CsvFile: return "comma-delimited file";
  }
  return "?";
}

/// Every file opened under a tree while it is watched, by its path from the
/// tree's root (directories left out: listing one to find a name is no read).
class OpenedFiles {
 public:
  explicit OpenedFiles(const std::filesystem::path& root) : root_(root), fd_(::inotify_init1(IN_NONBLOCK)) {
    for (auto it = std::filesystem::recursive_directory_iterator(root);
         it != std::filesystem::recursive_directory_iterator(); ++it)
      if (it->symlink_status().type() == std::filesystem::file_type::directory) watch(it->path());
    watch(root);
  }
  ~OpenedFiles() { ::close(fd_); }
  OpenedFiles(const OpenedFiles&) = delete;
  OpenedFiles& operator=(const OpenedFiles&) = delete;

  [[nodiscard]] bool working() const { return fd_ >= 0; }

  /// The files opened since the watch began.
  [[nodiscard]] std::set<std::string> take() {
    std::set<std::string> opened;
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
      const ssize_t n = ::read(fd_, buffer, sizeof buffer);
      if (n <= 0) break;
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if ((event->mask & IN_OPEN) && !(event->mask & IN_ISDIR) && event->len > 0)
          opened.insert((dirs_[event->wd] / event->name).lexically_relative(root_).string());
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return opened;
  }

 private:
  void watch(const std::filesystem::path& dir) {
    const int wd = ::inotify_add_watch(fd_, dir.c_str(), IN_OPEN | IN_DONT_FOLLOW | IN_ONLYDIR);
    if (wd >= 0) dirs_[wd] = dir;
  }

  std::filesystem::path root_;
  int fd_;
  std::map<int, std::filesystem::path> dirs_;
};

/// A temporary tree: the program's start directory (C:) with PAF/DATA in it,
/// and a home directory beside it. Removed at the end.
class TempTree {
 public:
  TempTree() {
    std::string pattern = (std::filesystem::temp_directory_path() / "corvandel-hostile.XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
    std::filesystem::create_directories(data());
    std::filesystem::create_directories(home());
  }
  ~TempTree() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  [[nodiscard]] std::filesystem::path start() const { return root_ / "start"; }
  [[nodiscard]] std::filesystem::path home() const { return root_ / "home"; }
  [[nodiscard]] std::filesystem::path data() const { return start() / "PAF" / "DATA"; }
  [[nodiscard]] const std::filesystem::path& root() const { return root_; }

  /// The watch of files opened in the tree, made once: closing a watch costs
  /// the kernel a pause, too long to pay for every session.
  [[nodiscard]] OpenedFiles& opened() const {
    if (!opened_) opened_ = std::make_unique<OpenedFiles>(root_);
    return *opened_;
  }

  /// Writes name in the database directory; nullopt removes it.
  void put(const std::string& name, const std::optional<std::string>& bytes) const {
    std::error_code ignored;
    std::filesystem::remove(data() / name, ignored);
    if (bytes) std::ofstream(data() / name, std::ios::binary) << *bytes;
  }

  /// Every entry under the root: its kind and, for regular files, its bytes; for
  /// symbolic links, their target. Pipes are never opened.
  [[nodiscard]] std::map<std::string, std::string> listing() const {
    std::map<std::string, std::string> out;
    for (auto it = std::filesystem::recursive_directory_iterator(root_);
         it != std::filesystem::recursive_directory_iterator(); ++it) {
      const auto status = it->symlink_status();
      const std::string rel = it->path().lexically_relative(root_).string();
      switch (status.type()) {
        case std::filesystem::file_type::regular: {
          std::ifstream in(it->path(), std::ios::binary);
          std::ostringstream bytes;
          bytes << in.rdbuf();
          out[rel] = "file:" + bytes.str();
          break;
        }
        case std::filesystem::file_type::symlink:
          out[rel] = "link:" + std::filesystem::read_symlink(it->path()).string();
          break;
        case std::filesystem::file_type::directory: out[rel] = "dir"; break;
        case std::filesystem::file_type::fifo: out[rel] = "fifo"; break;
        default: out[rel] = "other"; break;
      }
    }
    return out;
  }

 private:
  std::filesystem::path root_;
  mutable std::unique_ptr<OpenedFiles> opened_;
};

/// The keys of one whole session: the sample location, the output, for a file
/// its name and style, the list kind, paging keys on the screen, and the exit.
inline std::vector<tui::KeyCode> sessionKeys(int listKind, Output output) {
  namespace keys = tui::keys;
  std::vector<tui::KeyCode> k = {'3'};
  switch (output) {
    case Output::Screen: k.push_back('1'); break;
    case Output::Printer: k.push_back('2'); break;
    case Output::PlainFile:
    case Output::CsvFile:
      k.push_back('3');
      for (char c : std::string("OUT.TXT")) k.push_back(c);
      k.push_back(keys::kEnter);
      k.push_back(output == Output::CsvFile ? 'Y' : 'N');
      break;
  }
  k.push_back(static_cast<tui::KeyCode>('0' + listKind));
  if (output == Output::Screen)
    for (tui::KeyCode key : {keys::kPgDn, keys::kPgDn, keys::kEnd, keys::kUp, keys::kDown,
                              keys::kHome, keys::kPgUp, keys::kPgDn, keys::kEsc}) k.push_back(key);
  k.push_back('0');
  return k;
}

struct SessionResult {
  app::RunOutcome outcome;
  bool scriptRanOut = false;
  std::string printed;                // every completed print job, in order
  std::optional<std::string> file;    // OUT.TXT in the start directory, if made
  std::vector<int> reportedFaults;    // "Error number n" reports, when snapshots were kept
  std::set<std::string> opened;       // files opened under the tree, from its root
  std::map<std::string, std::string> before;
  std::map<std::string, std::string> after;  // OUT.TXT left out
};

/// The fault numbers of the numbered reports seen on row 13 of the snapshots.
inline std::vector<int> faultsOnScreen(const tui::HeadlessConsole& console) {
  std::vector<int> out;
  std::string previous;
  for (const tui::ScreenModel& s : console.snapshots()) {
    std::string row;
    for (int c = 1; c <= tui::ScreenModel::kColumns; ++c) row += static_cast<char>(s.cell(13, c).character);
    const auto at = row.find("Error number ");
    if (at != std::string::npos && row != previous) out.push_back(std::atoi(row.c_str() + at + 13));
    previous = at == std::string::npos ? std::string() : row;
  }
  return out;
}

inline SessionResult runSession(const TempTree& tree, const std::vector<tui::KeyCode>& keys,
                                bool keepSnapshots = false) {
  SessionResult result;
  result.before = tree.listing();
  (void)tree.opened().take();
  {
    tui::HeadlessConsole console;
    console.keepSnapshots(keepSnapshots);
    console.pushKeys(keys);
    const tui::DosFileSystem fileSystem(tree.start(), tree.home());
    tui::Pc pc(console, fileSystem);
    result.outcome = app::runProgram(pc);
    result.scriptRanOut = console.scriptRanOut();
    for (const std::string& job : console.printJobs()) result.printed += job;
    if (keepSnapshots) result.reportedFaults = faultsOnScreen(console);
  }
  result.opened = tree.opened().take();
  result.after = tree.listing();
  const auto out = result.after.find("start/OUT.TXT");
  if (out != result.after.end()) {
    if (out->second.rfind("file:", 0) == 0) result.file = out->second.substr(5);
    result.after.erase(out);
    std::filesystem::remove(tree.start() / "OUT.TXT");
  }
  return result;
}

}  // namespace corvandel::testing
