// Makes one list through the whole program flow on the headless console: the
// same code path as the real program, with a key script choosing the database,
// the output and the list, and a fixed date.
//
// The program is started in START_DIR, so "3.  C:\PAF\DATA" opens
// START_DIR/PAF/DATA. STYLE is plain or csv (a file list, written to OUTFILE,
// which is removed first so that no overwrite question comes), or screen:N (the
// viewer, paged N times with PgDn, then Esc).
//
// Usage: bench_headless START_DIR KIND(1-4) plain|csv|screen:N OUTFILE [MM-DD-YYYY]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/run_program.h"
#include "tui/dos_file_system.h"
#include "tui/headless_console.h"
#include "tui/key_code.h"
#include "tui/pc.h"

namespace corvandel::bench {
namespace {

int run(const std::filesystem::path& startDir, int kind, const std::string& style,
        const std::string& outFile, const std::string& date) {
  namespace keys = tui::keys;
  tui::HeadlessConsole console(date);
  const char* home = std::getenv("HOME");
  const tui::DosFileSystem fileSystem(startDir, home != nullptr ? home : startDir.string());

  std::vector<tui::KeyCode> script{'3'};
  int pages = 0;
  const bool screen = style.rfind("screen", 0) == 0;
  if (screen) {
    if (style.size() > 7) pages = std::atoi(style.c_str() + 7);
    script.push_back('1');
    script.push_back(static_cast<tui::KeyCode>('0' + kind));
    for (int i = 0; i < pages; ++i) script.push_back(keys::kPgDn);
    script.push_back(keys::kEsc);
  } else {
    std::error_code ignored;
    std::filesystem::remove(outFile, ignored);
    script.push_back('3');
    for (char c : outFile) script.push_back(static_cast<tui::KeyCode>(static_cast<unsigned char>(c)));
    script.push_back(keys::kEnter);
    script.push_back(style == "csv" ? 'Y' : 'N');
    script.push_back(static_cast<tui::KeyCode>('0' + kind));
  }
  script.push_back('0');
  console.pushKeys(script);

  tui::Pc pc(console, fileSystem);
  const app::RunOutcome outcome = app::runProgram(pc);
  if (console.scriptRanOut()) {
    std::fprintf(stderr, "bench_headless: the key script ran out (a fault report?)\n");
    return 1;
  }
  if (outcome.exitStatus != 0 || !outcome.fatalMessage.empty()) {
    std::fprintf(stderr, "bench_headless: run ended with %d %s\n", outcome.exitStatus,
                 outcome.fatalMessage.c_str());
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace corvandel::bench

int main(int argc, char** argv) {
  if (argc != 5 && argc != 6) {
    std::fprintf(stderr,
                 "usage: %s START_DIR KIND(1-4) plain|csv|screen:N OUTFILE [MM-DD-YYYY]\n",
                 argv[0]);
    return 2;
  }
  const int kind = std::atoi(argv[2]);
  if (kind < 1 || kind > 4) return 2;
  return corvandel::bench::run(argv[1], kind, argv[3], argv[4], argc == 6 ? argv[5] : "12-22-2026");
}
