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
  keys_.insert(keys_.end(), keys.begin(), keys.end());
}

void HeadlessConsole::pushText(std::string_view text) {
  for (char character : text)
    keys_.push_back(static_cast<KeyCode>(static_cast<std::uint8_t>(character)));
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
  if (!snapshots_.empty() && snapshotOf_ == &screen && snapshotVersion_ == screen.version()) return;
  snapshots_.push_back(screen);
  snapshotOf_ = &screen;
  snapshotVersion_ = screen.version();
}

KeyCode HeadlessConsole::pollKey() {
  if (keys_.empty()) return keys::kNone;
  return nextScripted();
}

KeyCode HeadlessConsole::waitKey() {
  ++keyWaits_;
  if (keepSnapshots_ && last_ != nullptr) snapshot(*last_);
  return nextScripted();
}

KeyCode HeadlessConsole::nextScripted() {
  if (!keys_.empty()) {
    const KeyCode key = keys_.front();
    keys_.pop_front();
    return key;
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
  return kWayOut[ranOut_++ % 3];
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
