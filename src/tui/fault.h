// Faults of the console and device services, as values.
//
// An operation that can fault returns std::optional<Fault> (or Result<T> when it
// also yields a value). The caller hands a fault to the FaultReport, which shows
// it and answers Retry or GiveUp; retryStep() runs a step again until it succeeds
// or the user gives up. Giving up travels up as a value to the stage that owns
// the step.
#pragma once

#include <cassert>
#include <optional>
#include <utility>
#include <variant>

namespace corvandel::tui {

/// Fault numbers the services raise.
namespace faults {
constexpr int kOutOfRange = 5;          // position, colour or mode out of range
constexpr int kSubscript = 9;           // list arrays over 16,384 entries
constexpr int kPrinterNotReady = 24;    // printer off, spooler missing or failing
constexpr int kPrinterWriteFault = 25;
constexpr int kOutOfPaper = 27;
constexpr int kDeviceFailure = 57;      // I/O error and anything else
constexpr int kDiskFull = 61;           // no space or quota
constexpr int kBadRecordNumber = 63;    // record number 0 or less
constexpr int kBadFileName = 64;        // * ? < > | " or a control character, or too long
constexpr int kWriteProtected = 70;     // read-only file system
constexpr int kDriveNotReady = 71;      // a drive with no disk
constexpr int kCannotOpen = 75;         // permission, a directory or pipe where a file is wanted
constexpr int kPathNotFound = 76;       // missing directory in the name
}  // namespace faults

/// A numbered fault of the console and device services.
struct Fault {
  int number = 0;
  friend bool operator==(const Fault&, const Fault&) = default;
};

/// Whether running the failed step again can ever clear the fault: a header
/// count beyond the arrays (9), a bad file name (64) and a drive with no disk
/// (71) never clear.
[[nodiscard]] constexpr bool canRetry(Fault fault) {
  return fault.number != faults::kSubscript && fault.number != faults::kBadFileName &&
         fault.number != faults::kDriveNotReady;
}

/// A value or the fault that stopped it.
template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::move(value)) {}  // NOLINT: implicit by design
  Result(Fault fault) : state_(fault) {}         // NOLINT: implicit by design

  /// Whether it holds a value; value() and fault() assert which it holds.
  [[nodiscard]] bool ok() const { return state_.index() == 0; }
  [[nodiscard]] const T& value() const& {
    assert(ok() && "value() of a faulted Result");
    return std::get<0>(state_);
  }
  [[nodiscard]] T&& value() && {
    assert(ok() && "value() of a faulted Result");
    return std::get<0>(std::move(state_));
  }
  [[nodiscard]] Fault fault() const {
    assert(!ok() && "fault() of a successful Result");
    return std::get<1>(state_);
  }
  /// The fault, or nothing when there is a value.
  [[nodiscard]] std::optional<Fault> error() const {
    return ok() ? std::nullopt : std::optional<Fault>(std::get<1>(state_));
  }

 private:
  std::variant<T, Fault> state_;
};

/// What the user chose at a fault report.
enum class AfterFault { Retry, GiveUp };

/// How a step that may fault ended.
enum class StepResult { Done, GaveUp };

/// Shows a fault to the user and asks whether to try again. The program's one
/// implementation draws the report over the backdrop and waits for a key; tests
/// may script the answers.
class FaultReport {
 public:
  virtual ~FaultReport() = default;
  /// Shows the fault and returns the user's answer.
  virtual AfterFault show(Fault fault) = 0;
};

/// Runs step until it succeeds or the user gives up at the fault report.
/// The step runs again from its start, so it must be safe to repeat.
template <class Step>
[[nodiscard]] StepResult retryStep(FaultReport& report, Step&& step) {
  while (std::optional<Fault> fault = step())
    if (report.show(*fault) == AfterFault::GiveUp) return StepResult::GaveUp;
  return StepResult::Done;
}

/// Like retryStep for a step that yields a value: the value, or nothing when the
/// user gave up.
template <class Step>
[[nodiscard]] auto retryValue(FaultReport& report, Step&& step)
    -> std::optional<std::decay_t<decltype(step().value())>> {
  for (;;) {
    auto result = step();
    if (result.ok()) return std::move(result).value();
    if (report.show(result.fault()) == AfterFault::GiveUp) return std::nullopt;
  }
}

}  // namespace corvandel::tui
