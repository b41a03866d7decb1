// Shared pieces of the list output tests, with the scripted report and the
// recording console they use: a machine over a scratch directory, and entries
// made up without a database.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "output/list_entry.h"
#include "support/recording_console.h"
#include "support/screen_text.h"
#include "support/scripted_report.h"
#include "support/temp_directory.h"
#include "tui/dos_file_system.h"
#include "tui/fault.h"
#include "tui/headless_console.h"
#include "tui/pc.h"
#include "tui/screen_model.h"

namespace corvandel::output::testing {

/// A console, a file system rooted in a scratch directory and the Pc over them.
struct Machine {
  corvandel::testing::RecordingConsole console;
  corvandel::testing::TempDirectory directory;
  tui::DosFileSystem fileSystem{directory.path(), directory.path()};
  tui::Pc pc{console, fileSystem};
};

/// Made-up entry i: RIN i, born 15 Jan 1950, named "Person <i>".
inline ListEntry madeUpEntry(std::int32_t i) {
  ListEntry entry;
  entry.dateText = " 15 Jan 1950";
  entry.day = 15;
  entry.month = 1;
  entry.year = 1950;
  entry.csvText = "Person " + std::to_string(i) + " (" + std::to_string(i) + ")";
  entry.entryText = idField(i) + "Person " + std::to_string(i);
  return entry;
}

/// The entries of a made-up list; counts how often entries were asked for.
struct MadeUpEntries {
  int calls = 0;
  std::function<ListEntry(std::int32_t)> make = madeUpEntry;
  EntrySource source() {
    return [this](std::int32_t i) -> std::optional<ListEntry> {
      ++calls;
      return make(i);
    };
  }
};

/// A screen row's CP437 bytes without trailing blanks.
inline std::string rowText(const tui::ScreenModel& screen, int row) {
  const std::string text = corvandel::testing::rowBytes(screen, row);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

/// The record numbers in the number column (columns 20 to 24) of rows 2 to 24.
inline std::vector<int> shownNumbers(const tui::ScreenModel& screen) {
  std::vector<int> numbers;
  for (int row = 2; row <= 24; ++row) {
    const std::string text = rowText(screen, row);
    if (text.size() < 25 || text[24] != ' ') continue;
    const std::string field = text.substr(19, 5);
    const std::size_t digits = field.find_first_not_of(' ');
    if (digits == std::string::npos ||
        field.find_first_not_of("0123456789", digits) != std::string::npos)
      continue;
    numbers.push_back(std::stoi(field));
  }
  return numbers;
}

/// from, from + 1, ..., to.
inline std::vector<int> range(int from, int to) {
  std::vector<int> numbers;
  for (int n = from; n <= to; ++n) numbers.push_back(n);
  return numbers;
}

}  // namespace corvandel::output::testing
