// Scratch directories and forked children, unprivileged or not, for the host
// service tests.
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <optional>

#include "support/temp_directory.h"

namespace corvandel::testing {

/// Runs body in a forked child as user and group nobody (65534) when the test
/// runs as root, else as the test's own user, and gives the child's exit code
/// (body's result, 0 to 255). Nothing when the privileges cannot be dropped.
inline std::optional<int> runUnprivileged(const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
                             ::setresuid(65534, 65534, 65534) != 0))
      ::_exit(254);
    ::_exit(body() & 0xFF);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return std::nullopt;
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 254) return std::nullopt;
  return WEXITSTATUS(status);
}

/// Runs body in a forked child as the test's own user and gives its exit code.
inline int runInChild(const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(body() & 0xFF);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}

}  // namespace corvandel::testing
