// The printer as the system print spooler.
//
// A printout is gathered as one job, line by line, and handed to `lp` when it
// ends. `lp` is looked up on PATH and started without a shell as
// `lp -s -o document-format=text/plain`, with the job as text on its standard
// input, its output thrown away and the environment passed on unchanged
// (CUPS_SERVER, LPDEST and PRINTER choose the spooler and the queue).
// The exit status of `lp` is collected with waitpid, so the program must not
// set SIGCHLD to SIG_IGN.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "tui/fault.h"

namespace corvandel::tui {

/// The job being gathered for `lp`, and the hand-over to it.
class SpoolerPrinter {
 public:
  static constexpr std::chrono::milliseconds kDefaultTimeout{30'000};

  /// timeout: how long `lp` may take to read the job and exit before it is ended.
  explicit SpoolerPrinter(std::chrono::milliseconds timeout = kDefaultTimeout);

  /// Appends one printer line's bytes to the job; never faults.
  void printLine(std::span<const std::uint8_t> line);
  /// Hands the whole job to `lp` and waits for it to exit. Fault 24 when `lp` is
  /// missing, cannot be started, exits with an error, does not take the whole
  /// job, or has not finished within the timeout (it is then killed); the job is
  /// then kept, so that the next call hands all of it over again. On success the
  /// job is empty again. A job with no text succeeds without starting `lp`.
  /// SIGPIPE is blocked while the job is written, so an `lp` that stops reading
  /// is seen by its exit status whatever the program does with the signal.
  [[nodiscard]] std::optional<Fault> endPrintJob();
  /// Forgets the gathered job.
  void dropPrintJob() { job_.clear(); }

  /// The bytes gathered so far, as the printer rules gave them.
  [[nodiscard]] const std::string& job() const { return job_; }

  /// A job as text for the spooler: bytes 32 to 255 as UTF-8 from CP437, carriage
  /// return, line feed and form feed kept, every other control byte left out; line
  /// ends after a final form feed are dropped, so that no blank page comes out.
  [[nodiscard]] static std::string spoolerText(std::string_view job);

 private:
  std::chrono::milliseconds timeout_;
  std::string job_;
};

}  // namespace corvandel::tui
