#pragma once

namespace corvandel::output {

/// Where a list goes, numbered as the output menu numbers it.
enum class OutputTarget {
  Screen = 1,
  Printer = 2,
  File = 3,
};

}  // namespace corvandel::output
