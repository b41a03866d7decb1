#include "gedcom_synth_command.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string_view>

#include "gedcom_synth.h"

namespace corvandel::paftool {
namespace {

int refuse(std::string_view reason) {
  if (!reason.empty()) std::cerr << "paftool: " << reason << "\n";
  std::cerr << "usage:" << std::string_view(kGedcomSynthUsage).substr(6);
  return 2;
}

std::optional<long long> number(const std::string& text, long long low, long long high) {
  if (text.empty() || text[0] == '-' || text[0] == '+' || text[0] == ' ') return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || value < low || value > high) return std::nullopt;
  return value;
}

int failWrite(const std::string& file, const std::string& why) {
  std::cerr << "paftool: cannot write " << file << ": " << why << "\n";
  return 1;
}

int writeFile(const SynthOptions& options, const std::string& file) {
  if (file == "-") {
    GedcomOutput out(stdout, options.charset);
    writeSyntheticGedcom(options, out);
    if (const std::optional<std::string> fault = out.finish()) return failWrite("standard output", *fault);
    return 0;
  }
  // Written beside the target and renamed, so that a failure leaves no half file.
  const std::string temporary = file + ".partial";
  std::FILE* stream = std::fopen(temporary.c_str(), "wb");
  if (stream == nullptr) return failWrite(file, std::strerror(errno));
  GedcomOutput out(stream, options.charset);
  writeSyntheticGedcom(options, out);
  std::optional<std::string> fault = out.finish();
  if (std::fclose(stream) != 0 && !fault) fault = std::strerror(errno);
  if (!fault && std::rename(temporary.c_str(), file.c_str()) != 0) fault = std::strerror(errno);
  if (fault) {
    std::remove(temporary.c_str());
    return failWrite(file, *fault);
  }
  return 0;
}

}  // namespace

int runGedcomSynth(const std::vector<std::string>& args) {
  SynthOptions options;
  std::optional<long long> individuals, seed;
  std::optional<std::string> file;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool option = arg.size() > 2 && arg.starts_with("--");
    const bool known = arg == "--individuals" || arg == "--seed" || arg == "--pad" || arg == "--charset" ||
                       arg == "--names";
    if (known && i + 1 >= args.size()) return refuse(arg + " needs a value");
    if (arg == "--individuals") {
      individuals = number(args[++i], 0, kMaxSynthIndividuals);
      if (!individuals) return refuse("--individuals takes 0 to " + std::to_string(kMaxSynthIndividuals));
    } else if (arg == "--seed") {
      seed = number(args[++i], 0, 9'223'372'036'854'775'807LL);
      if (!seed) return refuse("--seed takes a number from 0 up");
    } else if (arg == "--pad") {
      const std::optional<long long> pad = number(args[++i], 1, kMaxSynthPad);
      if (!pad) return refuse("--pad takes 1 to " + std::to_string(kMaxSynthPad));
      options.pad = static_cast<int>(*pad);
    } else if (arg == "--charset") {
      const std::optional<Charset> charset = charsetNamed(args[++i]);
      if (!charset) return refuse("--charset takes utf-8, utf-16le, utf-16be or ansel");
      options.charset = *charset;
    } else if (arg == "--names") {
      const std::string& pool = args[++i];
      if (pool != "latin" && pool != "world") return refuse("--names takes latin or world");
      options.names = pool == "world" ? NamePool::World : NamePool::Latin;
    } else if (option || file) {
      return refuse(option ? "unknown option " + arg : "one FILE only");
    } else {
      file = arg;
    }
  }
  if (!individuals) return refuse("--individuals is missing");
  if (!seed) return refuse("--seed is missing");
  if (!file) return refuse("FILE is missing (- for standard output)");
  if (options.names == NamePool::World && !holdsGreekAndCyrillic(options.charset))
    return refuse("--names world needs a character set with Greek and Cyrillic (not ansel)");
  options.individuals = static_cast<int>(*individuals);
  options.seed = static_cast<std::uint64_t>(*seed);
  return writeFile(options, *file);
}

}  // namespace corvandel::paftool
