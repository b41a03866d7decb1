// paftool gedcom-synth: the command line of the synthetic GEDCOM generator.
#pragma once

#include <string>
#include <vector>

namespace corvandel::paftool {

/// The usage lines of the subcommand, for paftool's usage text.
inline constexpr const char* kGedcomSynthUsage =
    "       paftool gedcom-synth --individuals N --seed S [--pad K]\n"
    "                            [--charset utf-8|utf-16le|utf-16be|ansel] [--names latin|world] FILE\n";

/// Runs the subcommand on its arguments (those after "gedcom-synth") and
/// gives the exit status: 0 written, 1 when FILE cannot be written (an
/// earlier FILE is then left as it was), 2 for a bad command line (with the
/// reason on standard error). FILE "-" is standard output.
[[nodiscard]] int runGedcomSynth(const std::vector<std::string>& args);

}  // namespace corvandel::paftool
