/*
 * Feeds a queued script to the program and records what comes back. Keys and mouse reports share
 * one queue, and pollKey and waitInput both take from its front, so inputs arrive in the order
 * they were pushed. A presented screen is kept by address and may be read again at a later wait,
 * so it must still exist then. Printed bytes gather in one buffer until endPrintJob files them as
 * a job or dropPrintJob discards them.
 */
#include "tui/headless_console.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace corvandel::tui {

namespace {

// Keys that walk any menu of the program back out: Esc, "0" and Enter.
constexpr KeyCode kWayOut[] = {keys::kEsc, '0', keys::kEnter};
constexpr int kMaxWayOutKeys = 200;

}  // namespace

HeadlessConsole::HeadlessConsole(std::string date) : date_(std::move(date)) {}

void HeadlessConsole::pushKeys(const std::vector<KeyCode>& keys) {
  for (KeyCode key : keys) inputs_.push_back({key, std::nullopt});
}

void HeadlessConsole::pushText(std::string_view text) {
  // Going through uint8_t keeps codes above 127 positive: byte 0x84 queues as 132, not as -124
  // where char is signed.
  for (char character : text)
    inputs_.push_back({static_cast<KeyCode>(static_cast<std::uint8_t>(character)), std::nullopt});
}

void HeadlessConsole::pushMouse(const std::vector<MouseReport>& reports) {
  for (const MouseReport& report : reports) inputs_.push_back({keys::kNone, report});
}

void HeadlessConsole::pushClick(int row, int column) {
  pushMouse({{MouseAction::LeftPress, row, column}, {MouseAction::LeftRelease, row, column}});
}

void HeadlessConsole::failPrinterLine(int line, Fault fault, int times) {
  lineFaults_[line] = {fault, times};
}

void HeadlessConsole::failEndPrintJob(Fault fault, int times) { endFault_ = {fault, times}; }

void HeadlessConsole::present(const ScreenModel& screen) {
  last_ = &screen;
  if (keepSnapshots_) snapshot(screen);
}

void HeadlessConsole::snapshot(const ScreenModel& screen) {
  // Address and version are compared together, since two screens may carry the same version.
  if (!snapshots_.empty() && snapshotOf_ == &screen && snapshotVersion_ == screen.version()) return;
  snapshots_.push_back(screen);
  snapshotOf_ = &screen;
  snapshotVersion_ = screen.version();
}

KeyCode HeadlessConsole::pollKey() {
  while (!inputs_.empty() && inputs_.front().mouse) inputs_.pop_front();
  // An empty script means no key here and uses up none of the way-out keys.
  if (inputs_.empty()) return keys::kNone;
  return nextScripted().key;
}

ConsoleInput HeadlessConsole::waitInput() {
  ++keyWaits_;
  if (keepSnapshots_ && last_ != nullptr) snapshot(*last_);
  return nextScripted();
}

ConsoleInput HeadlessConsole::nextScripted() {
  if (!inputs_.empty()) {
    const ConsoleInput input = inputs_.front();
    inputs_.pop_front();
    return input;
  }
  if (ranOut_ >= kMaxWayOutKeys) {
    // A test double whose script cannot end the program: the test is wrong,
    // and a hang would hide that.
    std::fprintf(stderr,
                 "HeadlessConsole: the key script ran out and %d further keys did not end "
                 "the program\n",
                 kMaxWayOutKeys);
    std::abort();
  }
  return {kWayOut[ranOut_++ % 3], std::nullopt};
}

std::optional<Fault> HeadlessConsole::printLine(std::span<const std::uint8_t> line) {
  // Scripted faults strike before the line's first byte, so a failed attempt
  // leaves nothing of the line behind.
  const auto planned = lineFaults_.find(linesSent_ + 1);
  if (planned != lineFaults_.end() && planned->second.second > 0) {
    const Fault fault = planned->second.first;
    if (--planned->second.second == 0) lineFaults_.erase(planned);
    return fault;
  }
  printer_.append(line.begin(), line.end());
  ++linesSent_;
  return std::nullopt;
}

std::optional<Fault> HeadlessConsole::endPrintJob() {
  // A planned fault returns before the buffer is touched, so a repeated call can still complete
  // the same job.
  if (endFault_ && endFault_->second > 0) {
    const Fault fault = endFault_->first;
    if (--endFault_->second == 0) endFault_.reset();
    return fault;
  }
  jobs_.push_back(printer_);
  printer_.clear();
  return std::nullopt;
}

void HeadlessConsole::dropPrintJob() { printer_.clear(); }

}  // namespace corvandel::tui
