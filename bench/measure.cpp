// Runs one command and prints what it cost: wall time in seconds, peak resident
// memory in kilobytes, user and system CPU seconds, and its exit status, on one
// line: "wall=0.123456 maxrss_kb=2345 user=0.1 sys=0.02 status=0".
//
// The command is started with posix_spawnp and its argument vector, never
// through a shell. Standard output and error stay those of this program unless
// --stdout FILE sends the command's standard output to a file. --result FILE
// writes the line to FILE instead of standard output, for a command that owns
// the terminal.
//
// Usage: bench_measure [--stdout FILE] [--result FILE] COMMAND [ARG...]
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

int main(int argc, char** argv) {
  int first = 1;
  const char* stdoutPath = nullptr;
  const char* resultPath = nullptr;
  while (first + 1 < argc) {
    const std::string option = argv[first];
    if (option == "--stdout")
      stdoutPath = argv[first + 1];
    else if (option == "--result")
      resultPath = argv[first + 1];
    else
      break;
    first += 2;
  }
  if (first >= argc) {
    std::fprintf(stderr, "usage: %s [--stdout FILE] [--result FILE] COMMAND [ARG...]\n",
                 argv[0]);
    return 2;
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (stdoutPath != nullptr)
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, stdoutPath,
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);

  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[first], &actions, nullptr, argv + first, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    std::fprintf(stderr, "bench_measure: cannot start %s: %s\n", argv[first],
                 std::strerror(spawned));
    return 127;
  }
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0) {
    if (errno != EINTR) {
      std::perror("bench_measure: wait4");
      return 127;
    }
  }
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  const int exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::FILE* out = resultPath != nullptr ? std::fopen(resultPath, "w") : stdout;
  if (out == nullptr) {
    std::perror("bench_measure: --result");
    return 127;
  }
  std::fprintf(out, "wall=%.6f maxrss_kb=%ld user=%.6f sys=%.6f status=%d\n", wall.count(),
               usage.ru_maxrss, seconds(usage.ru_utime), seconds(usage.ru_stime), exitStatus);
  if (out != stdout) std::fclose(out);
  return exitStatus;
}
