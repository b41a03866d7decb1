// Other programs run from the tests: without a shell, the environment passed on.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace corvandel::testing {

/// Runs argv (argv[0] looked up on PATH unless it holds a `/`) and waits for
/// it. Standard output and standard error go to outputFile when one is given.
/// The exit status; -1 when it could not start or did not exit normally.
[[nodiscard]] int runProgram(std::vector<std::string> argv,
                             const std::optional<std::filesystem::path>& outputFile = std::nullopt);

}  // namespace corvandel::testing
