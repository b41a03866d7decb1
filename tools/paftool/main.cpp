// paftool: writes, shows and exports PAF 2.x databases for tests, the sample
// family and benchmarks.
//
//   paftool make FIXTURE DIR      the database of a text fixture, into DIR
//   paftool dump [--year Y] DIR   every record of DIR's three files, decoded, and
//                                 whether it is in each list this year (or in Y)
//   paftool synth --individuals N --marriages M --seed S DIR
//                                 a deterministic synthetic database
//   paftool gedcom DIR FILE       DIR's individuals and families as GEDCOM
//                                 (FILE "-" is standard output)
//   paftool gedcom-synth --individuals N --seed S [--pad K] [--charset C]
//                        [--names latin|world] FILE
//                                 a deterministic synthetic GEDCOM family tree
//
// The fixture format is described in paf/fixture.h and in README.md, "The
// paftool fixture format".
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "lists/database_dump.h"
#include "paf/database_writer.h"
#include "paf/fixture.h"
#include "paf/gedcom.h"
#include "paf/synthetic.h"
#include "gedcom_synth_command.h"

namespace {

using corvandel::paf::DatabaseImage;

constexpr const char* kUsage =
    "usage: paftool make FIXTURE DIR\n"
    "       paftool dump [--year Y] DIR\n"
    "       paftool synth --individuals N --marriages M --seed S DIR\n"
    "       paftool gedcom DIR FILE     (FILE - for standard output)\n";

int usage() {
  std::cerr << kUsage << corvandel::paftool::kGedcomSynthUsage;
  return 2;
}

int writeImage(const std::string& directory, const DatabaseImage& image) {
  if (auto failure = corvandel::paf::writeDatabaseFiles(directory, image)) {
    std::cerr << "paftool: " << *failure << "\n";
    return 1;
  }
  return 0;
}

int make(const std::string& fixturePath, const std::string& directory) {
  std::ifstream in(fixturePath, std::ios::binary);
  if (!in) {
    std::cerr << "paftool: cannot read " << fixturePath << "\n";
    return 1;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto parsed = corvandel::paf::parseFixture(text);
  if (auto* error = std::get_if<corvandel::paf::FixtureError>(&parsed)) {
    std::cerr << fixturePath << ":" << error->line << ": " << error->reason << "\n";
    return 1;
  }
  auto built = corvandel::paf::buildDatabase(std::get<corvandel::paf::Fixture>(parsed));
  if (auto* error = std::get_if<corvandel::paf::FixtureError>(&built)) {
    std::cerr << fixturePath << ":" << error->line << ": " << error->reason << "\n";
    return 1;
  }
  return writeImage(directory, std::get<DatabaseImage>(built));
}

bool holdsADatabase(const std::string& directory) {
  std::error_code ec;
  for (const char* name : {"INDIV2.DAT", "MARR2.DAT", "NAME2.DAT"})
    if (std::filesystem::is_regular_file(std::filesystem::path(directory) / name, ec)) return true;
  return false;
}

// The year of the local civil date, as the program reads it at start-up.
int localYear() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (::localtime_r(&now, &local) == nullptr) return 1970;
  return local.tm_year + 1900;
}

int dump(const std::string& directory, int currentYear) {
  if (!holdsADatabase(directory)) {
    std::cerr << "paftool: " << directory << " holds no INDIV2.DAT, MARR2.DAT or NAME2.DAT\n";
    return 1;
  }
  std::cout << corvandel::lists::dumpDatabase(corvandel::paf::readDatabaseFiles(directory), currentYear);
  return std::cout.good() ? 0 : 1;
}

bool number(std::string_view text, long long low, long long high, long long& value) {
  char* end = nullptr;
  const std::string copy(text);
  value = std::strtoll(copy.c_str(), &end, 10);
  return !copy.empty() && *end == '\0' && value >= low && value <= high;
}

int synth(const std::vector<std::string>& args) {
  long long individuals = -1, marriages = -1, seed = 1;
  std::string directory;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--individuals" && hasValue) {
      if (!number(args[++i], 0, corvandel::paf::kMaxFixtureNumber, individuals)) {
        std::cerr << "paftool: --individuals takes 0 to 32767\n";
        return 2;
      }
    } else if (arg == "--marriages" && hasValue) {
      if (!number(args[++i], 0, corvandel::paf::kMaxFixtureNumber, marriages)) {
        std::cerr << "paftool: --marriages takes 0 to 32767\n";
        return 2;
      }
    } else if (arg == "--seed" && hasValue) {
      if (!number(args[++i], 0, 9'223'372'036'854'775'807LL, seed)) {
        std::cerr << "paftool: --seed takes a number from 0 up\n";
        return 2;
      }
    } else if (directory.empty() && !arg.starts_with("--")) {
      directory = arg;
    } else {
      return usage();
    }
  }
  if (individuals < 0 || marriages < 0 || directory.empty()) return usage();
  const corvandel::paf::Fixture fixture = corvandel::paf::synthesizeFixture(
      static_cast<int>(individuals), static_cast<int>(marriages), static_cast<std::uint64_t>(seed));
  auto built = corvandel::paf::buildDatabase(fixture);
  if (auto* error = std::get_if<corvandel::paf::FixtureError>(&built)) {
    std::cerr << "paftool: " << error->reason << "\n";
    return 1;
  }
  return writeImage(directory, std::get<DatabaseImage>(built));
}

int gedcom(const std::string& directory, const std::string& output) {
  if (!holdsADatabase(directory)) {
    std::cerr << "paftool: " << directory << " holds no INDIV2.DAT, MARR2.DAT or NAME2.DAT\n";
    return 1;
  }
  const std::string text = corvandel::paf::exportGedcom(corvandel::paf::readDatabaseFiles(directory));
  if (output == "-") {
    std::cout << text;
    return std::cout.good() ? 0 : 1;
  }
  // Written beside the target and renamed, so that a failed export leaves no half file.
  const std::string temporary = output + ".partial";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
      std::remove(temporary.c_str());
      std::cerr << "paftool: cannot write " << output << "\n";
      return 1;
    }
  }
  if (std::rename(temporary.c_str(), output.c_str()) != 0) {
    std::remove(temporary.c_str());
    std::cerr << "paftool: cannot write " << output << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (args.empty()) return usage();
  const std::string& command = args[0];
  if (command == "make" && args.size() == 3) return make(args[1], args[2]);
  if (command == "dump" && args.size() == 2) return dump(args[1], localYear());
  if (command == "dump" && args.size() == 4 && args[1] == "--year") {
    long long year = 0;
    if (!number(args[2], 0, 4095 + 255, year)) return usage();
    return dump(args[3], static_cast<int>(year));
  }
  if (command == "synth") return synth(std::vector<std::string>(args.begin() + 1, args.end()));
  if (command == "gedcom" && args.size() == 3) return gedcom(args[1], args[2]);
  if (command == "gedcom-synth")
    return corvandel::paftool::runGedcomSynth(std::vector<std::string>(args.begin() + 1, args.end()));
  if (command == "--help" || command == "-h") {
    std::cout << kUsage << corvandel::paftool::kGedcomSynthUsage;
    return 0;
  }
  return usage();
}
