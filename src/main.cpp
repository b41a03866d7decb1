// corvandel: birthday and anniversary lists from a Personal Ancestral File
// database, in framed menus on an 80x25 terminal.
//
// main reads the arguments, sets up the real console over the start directory,
// runs the program and turns its outcome into the exit status. Everything else
// lives below it.
#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "app/run_program.h"
#include "tui/dos_file_system.h"
#include "tui/pc.h"
#include "tui/terminal_console.h"

namespace {

constexpr const char* kUsage = "Usage: corvandel [--help | --version]\n";

// What --help prints after the usage line.
constexpr const char* kHelp =
    "\n"
    "Makes birthday and anniversary lists from a Personal Ancestral File 2.x\n"
    "database (INDIV2.DAT, MARR2.DAT, NAME2.DAT), to the screen, the printer\n"
    "(the system print spooler, lp) or a text file. Every choice is made in the\n"
    "menus; the program reads no other arguments and keeps no settings.\n"
    "\n"
    "Drive C: is the directory the program is started in, so C:\\PAF\\DATA is\n"
    "./PAF/DATA; a path may also begin with / or ~. The terminal must hold at\n"
    "least 80 columns and 25 rows.\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n";

std::filesystem::path homeDirectory(const std::filesystem::path& fallback) {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr)
    return user->pw_dir;
  return fallback;
}

/// The text of the exception being handled, for the last words on stderr.
std::string currentExceptionText() {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return "out of memory";
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "unexpected error";
  }
}

int run() {
  std::error_code error;
  const std::filesystem::path start = std::filesystem::current_path(error);
  if (error) {
    std::fprintf(stderr, "corvandel: cannot read the current directory: %s\n",
                 error.message().c_str());
    return 1;
  }
  std::string whyNot;
  std::unique_ptr<corvandel::tui::TerminalConsole> console =
      corvandel::tui::TerminalConsole::open(whyNot);
  if (!console) {
    std::fprintf(stderr, "%s\n", whyNot.c_str());
    return 1;
  }
  const corvandel::tui::DosFileSystem fileSystem(start, homeDirectory(start));
  corvandel::app::RunOutcome outcome;
  {
    corvandel::tui::Pc pc(*console, fileSystem);
    outcome = corvandel::app::runProgram(pc);
  }
  console.reset();  // the terminal is restored before anything is printed
  if (!outcome.fatalMessage.empty()) std::fprintf(stderr, "%s\n", outcome.fatalMessage.c_str());
  return outcome.exitStatus;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    const std::string_view argument = argv[1];
    if (argc == 2 && argument == "--help") {
      std::fputs(kUsage, stdout);
      std::fputs(kHelp, stdout);
      return 0;
    }
    if (argc == 2 && argument == "--version") {
      std::printf("corvandel %s\n", CORVANDEL_VERSION);
      return 0;
    }
    std::fprintf(stderr, "corvandel: unexpected argument '%s'\n%s", argv[1], kUsage);
    return 2;
  }
  // The one catch-all: an exception our code never throws (out of memory) has
  // unwound the console, so the terminal is restored before these last words.
  try {
    return run();
  } catch (...) {
    std::fprintf(stderr, "corvandel: stopped: %s\n", currentExceptionText().c_str());
    return 70;
  }
}
