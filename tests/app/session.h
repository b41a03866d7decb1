// A whole headless session of the program: a temporary start directory (drive
// C:), the headless console that takes scripted keys and mouse reports and
// records the screen at every wait, and a list step that records what the flow
// asks of it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/run_program.h"
#include "support/fixture_database.h"
#include "support/recording_console.h"
#include "support/screen_text.h"
#include "support/temp_directory.h"
#include "tui/dos_file_system.h"
#include "tui/headless_console.h"
#include "tui/pc.h"

namespace corvandel::testing {

/// A header record: byte 1 anything, bytes 2 to 11 the count field as given,
/// the rest of the record blank, then `records` empty records.
inline std::string pafFile(const std::string& countField, int recordLength, int records = 0) {
  std::string header = "#" + countField;
  header.resize(static_cast<std::size_t>(recordLength), ' ');
  return header + std::string(static_cast<std::size_t>(recordLength * records), '\0');
}

/// The three database files in directory, written by the fixture writer: the
/// given header counts and that many empty records.
inline void writeDatabase(const std::filesystem::path& directory, int individuals,
                          int marriages) {
  writeDatabase("gap | INDIV2.DAT | " + std::to_string(individuals) + "\n" +
                    "gap | MARR2.DAT | " + std::to_string(marriages) + "\n",
                directory);
}

/// A run of the program over a temporary drive C:.
class Session {
 public:
  Session() : fileSystem_(directory_.path(), directory_.path()), pc_(console_, fileSystem_) {}

  [[nodiscard]] const std::filesystem::path& root() const { return directory_.path(); }
  [[nodiscard]] RecordingConsole& console() { return console_; }
  [[nodiscard]] tui::Pc& pc() { return pc_; }

  void keys(const std::vector<tui::KeyCode>& keys) { console_.pushKeys(keys); }
  void mouse(const std::vector<tui::MouseReport>& reports) { console_.pushMouse(reports); }
  /// The left button pressed and released at a cell.
  void click(int row, int column) { console_.pushClick(row, column); }
  void text(std::string_view text) { console_.pushText(text); }
  /// Typed text ended with Enter.
  void line(std::string_view text) {
    console_.pushText(text);
    console_.pushKeys({tui::keys::kEnter});
  }

  /// Runs the program with a list step that records each request and answers
  /// `answer`, optionally doing `work` first (writing to the output, say).
  app::RunOutcome run(tui::StepResult answer = tui::StepResult::Done,
                 std::function<void(tui::Pc&, const app::ListRequest&)> work = {}) {
    app::RunOutcome outcome = app::runProgram(
        pc_, [&](tui::Pc& pc, tui::FaultReport&, const app::ListRequest& request) {
          requests.push_back(request);
          if (work) work(pc, request);
          return answer;
        });
    EXPECT_FALSE(console_.scriptRanOut()) << "the key script did not end the run";
    return outcome;
  }

  /// The screen at key wait `index` (from 0).
  [[nodiscard]] const tui::ScreenModel& atWait(std::size_t index) const {
    return console_.screensAtWaits.at(index);
  }
  [[nodiscard]] std::size_t waits() const { return console_.screensAtWaits.size(); }

  std::vector<app::ListRequest> requests;

 private:
  TempDirectory directory_;
  RecordingConsole console_;
  tui::DosFileSystem fileSystem_;
  tui::Pc pc_;
};

}  // namespace corvandel::testing
