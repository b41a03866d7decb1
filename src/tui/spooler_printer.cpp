// `lp` runs as a child in a process group of its own, so that a timeout ends it
// and whatever it started. The job goes through a non-blocking pipe under a
// deadline, and the exit is awaited on a pidfd where the kernel has them, so
// that neither a stalled nor a vanished `lp` can hang the program or kill it
// with SIGPIPE.
#include "tui/spooler_printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "text/cp437.h"

extern char** environ;  // handed to `lp` unchanged

namespace corvandel::tui {
namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds left until deadline, rounded up, 0 once it has passed.
int remainingMs(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return static_cast<int>(std::clamp<long long>(left, 0, 60'000));
}

// Blocks SIGPIPE in this thread for its lifetime. A SIGPIPE raised by a write
// meanwhile is taken back before the old mask returns, so it never acts.
class SigpipeBlock {
 public:
  SigpipeBlock() {
    sigemptyset(&pipeOnly_);
    sigaddset(&pipeOnly_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeOnly_, &previous_);
    wasPending_ = pending();
  }
  ~SigpipeBlock() {
    if (!wasPending_ && pending()) {
      const timespec zero{};
      sigtimedwait(&pipeOnly_, nullptr, &zero);
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  SigpipeBlock(const SigpipeBlock&) = delete;
  SigpipeBlock& operator=(const SigpipeBlock&) = delete;

  /// The mask in force before, less SIGPIPE: the one `lp` starts with.
  [[nodiscard]] sigset_t childMask() const {
    sigset_t mask = previous_;
    sigdelset(&mask, SIGPIPE);
    return mask;
  }

 private:
  static bool pending() {
    sigset_t set;
    sigemptyset(&set);
    sigpending(&set);
    return sigismember(&set, SIGPIPE) == 1;
  }

  sigset_t pipeOnly_{};
  sigset_t previous_{};
  bool wasPending_ = false;
};

// A descriptor closed when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() { reset(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  [[nodiscard]] int get() const { return fd_; }
  void reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

// Starts `lp` with stdin from jobReader and stdout and stderr on /dev/null;
// its pid, or nothing when it cannot be started (not on PATH among others).
std::optional<pid_t> startLp(int jobReader, const sigset_t& childMask) {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  if (posix_spawn_file_actions_init(&actions) != 0) return std::nullopt;
  if (posix_spawnattr_init(&attributes) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return std::nullopt;
  }
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  bool ready = posix_spawn_file_actions_adddup2(&actions, jobReader, STDIN_FILENO) == 0 &&
               posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY,
                                                0) == 0 &&
               posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO) == 0 &&
               posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK |
                                                         POSIX_SPAWN_SETSIGDEF) == 0 &&
               posix_spawnattr_setpgroup(&attributes, 0) == 0 &&
               posix_spawnattr_setsigmask(&attributes, &childMask) == 0 &&
               posix_spawnattr_setsigdefault(&attributes, &defaults) == 0;

  char program[] = "lp";
  char quiet[] = "-s";
  char option[] = "-o";
  char format[] = "document-format=text/plain";
  char* const arguments[] = {program, quiet, option, format, nullptr};
  pid_t pid = -1;
  if (ready) ready = posix_spawnp(&pid, program, &actions, &attributes, arguments, environ) == 0;
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (!ready) return std::nullopt;
  return pid;
}

// A descriptor that becomes readable when the child exits, or -1 where the
// kernel has none.
int openPidfd(pid_t pid) {
#ifdef SYS_pidfd_open
  return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
  (void)pid;
  return -1;
#endif
}

// Writes text to the pipe until all of it is in, the reader is gone, or the
// deadline passes; whether all of it went in.
bool writeJob(int writer, std::string_view text, int pidfd, Clock::time_point deadline) {
  std::size_t done = 0;
  while (done < text.size()) {
    const int left = remainingMs(deadline);
    if (left == 0) return false;
    pollfd watched[2] = {{writer, POLLOUT, 0}, {pidfd, POLLIN, 0}};
    const int ready = ::poll(watched, pidfd >= 0 ? 2 : 1, left);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return false;
    if (watched[0].revents & POLLOUT) {
      const std::size_t chunk = std::min<std::size_t>(text.size() - done, 1 << 16);
      const ssize_t put = ::write(writer, text.data() + done, chunk);
      if (put > 0) {
        done += static_cast<std::size_t>(put);
        continue;
      }
      if (put < 0 && (errno == EAGAIN || errno == EINTR)) continue;
      return false;  // EPIPE: `lp` stopped reading
    }
    if (watched[0].revents & (POLLERR | POLLHUP | POLLNVAL)) return false;
    if (pidfd >= 0 && watched[1].revents != 0) return false;  // `lp` ended first
  }
  return true;
}

// The child's wait status once it exits, or nothing when the deadline passes
// first.
std::optional<int> waitForExit(pid_t pid, int pidfd, Clock::time_point deadline) {
  for (;;) {
    int status = 0;
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) return status;
    if (done < 0 && errno != EINTR) return -1;  // already reaped elsewhere: unknown
    const int left = remainingMs(deadline);
    if (left == 0) return std::nullopt;
    if (pidfd >= 0) {
      pollfd watched{pidfd, POLLIN, 0};
      ::poll(&watched, 1, left);
    } else {
      // Without a pidfd the exit is looked for again after a short pause.
      const int pause = std::min(left, 20);
      const timespec step{0, pause * 1'000'000L};
      ::nanosleep(&step, nullptr);
    }
  }
}

void endChild(pid_t pid) {
  ::kill(-pid, SIGKILL);
  ::kill(pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

SpoolerPrinter::SpoolerPrinter(std::chrono::milliseconds timeout) : timeout_(timeout) {}

void SpoolerPrinter::printLine(std::span<const std::uint8_t> line) {
  job_.append(reinterpret_cast<const char*>(line.data()), line.size());
}

std::string SpoolerPrinter::spoolerText(std::string_view job) {
  std::string kept;
  kept.reserve(job.size());
  for (char byte : job) {
    const auto code = static_cast<std::uint8_t>(byte);
    if (code >= 32 || code == '\r' || code == '\n' || code == '\f') kept += byte;
  }
  // The closing line ends in a form feed and a line end. On paper that line end
  // only moves the next page's head; a spooler makes a blank page of it.
  const std::size_t end = kept.find_last_not_of("\r\n");
  if (end != std::string::npos && kept[end] == '\f') kept.resize(end + 1);
  return text::cp437ToUtf8(kept);
}

std::optional<Fault> SpoolerPrinter::endPrintJob() {
  const std::string text = spoolerText(job_);
  if (text.empty()) {
    job_.clear();
    return std::nullopt;
  }
  constexpr Fault kNotReady{faults::kPrinterNotReady};

  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return kNotReady;
  Descriptor reader(ends[0]);
  Descriptor writer(ends[1]);
  const SigpipeBlock blocked;
  const std::optional<pid_t> pid = startLp(reader.get(), blocked.childMask());
  if (!pid) return kNotReady;
  reader.reset();
  const Descriptor pidfd(openPidfd(*pid));
  const Clock::time_point deadline = Clock::now() + timeout_;

  const int flags = ::fcntl(writer.get(), F_GETFL);
  const bool wholeJob = flags >= 0 && ::fcntl(writer.get(), F_SETFL, flags | O_NONBLOCK) == 0 &&
                        writeJob(writer.get(), text, pidfd.get(), deadline);
  writer.reset();  // end of the job for `lp`
  const std::optional<int> status = waitForExit(*pid, pidfd.get(), deadline);
  if (!status) {
    endChild(*pid);
    return kNotReady;
  }
  if (!wholeJob || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0) return kNotReady;
  job_.clear();
  return std::nullopt;
}

}  // namespace corvandel::tui
