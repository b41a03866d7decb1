// The console of the tests and benchmarks: the screen is the model itself, keys
// and mouse reports come from one script, the printer records what it is sent
// and raises scripted faults, and the date is fixed.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "tui/console.h"
#include "tui/screen_model.h"

namespace corvandel::tui {

/// A Console without a terminal, scripted and recorded by tests.
class HeadlessConsole : public Console {
 public:
  /// date as "MM-DD-YYYY".
  explicit HeadlessConsole(std::string date = "12-22-2026");

  /// Queues keys for waitInput and pollKey, in order.
  void pushKeys(const std::vector<KeyCode>& keys);
  /// Queues the characters of text as keys.
  void pushText(std::string_view text);
  /// Queues mouse reports, in order, after the keys already queued.
  void pushMouse(const std::vector<MouseReport>& reports);
  /// Queues a click: the left button pressed and released at one cell.
  void pushClick(int row, int column);
  /// Whether a wait found the script empty. The console then answers Esc, "0"
  /// and Enter in turn so that the program can end; after 200 such keys it
  /// aborts, since the test's script is wrong.
  [[nodiscard]] bool scriptRanOut() const { return ranOut_ > 0; }

  /// The fault the next attempts to print printer line `line` (counted from 1 over
  /// all lines sent, failed attempts not counted) raise, `times` times over.
  void failPrinterLine(int line, Fault fault, int times = 1);
  /// The fault that the next `times` calls of endPrintJob raise.
  void failEndPrintJob(Fault fault, int times = 1);
  /// Every byte sent to the printer since the last endPrintJob or drop, and the
  /// jobs that endPrintJob completed.
  [[nodiscard]] const std::string& printerBytes() const { return printer_; }
  [[nodiscard]] const std::vector<std::string>& printJobs() const { return jobs_; }

  /// Keeps a copy of the screen at every present and key wait (off by default);
  /// a key wait right after a present of the same, unchanged screen adds none.
  void keepSnapshots(bool keep) { keepSnapshots_ = keep; }
  [[nodiscard]] const std::vector<ScreenModel>& snapshots() const { return snapshots_; }
  /// The screen as last presented or shown at a key wait.
  [[nodiscard]] const ScreenModel* lastScreen() const { return last_; }
  /// How many key waits there were.
  [[nodiscard]] int keyWaits() const { return keyWaits_; }

  void present(const ScreenModel& screen) override;
  [[nodiscard]] KeyCode pollKey() override;
  [[nodiscard]] ConsoleInput waitInput() override;
  [[nodiscard]] std::optional<Fault> printLine(std::span<const std::uint8_t> line) override;
  [[nodiscard]] std::optional<Fault> endPrintJob() override;
  void dropPrintJob() override;
  [[nodiscard]] std::string systemDate() override { return date_; }

 private:
  ConsoleInput nextScripted();
  void snapshot(const ScreenModel& screen);

  std::string date_;
  std::deque<ConsoleInput> inputs_;
  int ranOut_ = 0;
  std::map<int, std::pair<Fault, int>> lineFaults_;
  std::optional<std::pair<Fault, int>> endFault_;
  int linesSent_ = 0;
  std::string printer_;
  std::vector<std::string> jobs_;
  bool keepSnapshots_ = false;
  std::vector<ScreenModel> snapshots_;
  const ScreenModel* last_ = nullptr;
  const ScreenModel* snapshotOf_ = nullptr;
  std::uint64_t snapshotVersion_ = 0;
  int keyWaits_ = 0;
};

}  // namespace corvandel::tui
