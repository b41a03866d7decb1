// The cost of reading GEDCOM date values: a million values of each kind read
// by readGedcomDate, the median time of a value over several runs, and the
// heap allocations a value costs. Beside it the floor of the one thing every
// reading must do: keep the value's text as a std::string.
//
//   bench_gedcom_dates [VALUES [RUNS]]
//
// Prints a Markdown table. The allocation count comes from this program's own
// operator new, which counts every call; nothing else in the program allocates
// while a run is timed.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "gedcom/date_reading.h"

namespace {

// The one counter of the program: how many times operator new was called.
std::atomic<std::uint64_t> allocationCount{0};

}  // namespace

void* operator new(std::size_t size) {
  allocationCount.fetch_add(1, std::memory_order_relaxed);
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace {

namespace chrono = std::chrono;
using corvandel::gedcom::DateReading;
using corvandel::gedcom::readGedcomDate;

// A small generator of its own, so that every run reads the same values.
class Numbers {
 public:
  explicit Numbers(std::uint64_t seed) : state_(seed) {}
  int below(int bound) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int>((state_ >> 33) % static_cast<std::uint64_t>(bound));
  }

 private:
  std::uint64_t state_;
};

constexpr const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                   "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
constexpr const char* kHebrewMonths[] = {"TSH", "CSH", "KSL", "TVT", "SHV", "ADR", "NSN",
                                         "IYR", "SVN", "TMZ", "AAV", "ELL"};
constexpr const char* kFrenchMonths[] = {"VEND", "BRUM", "FRIM", "NIVO", "PLUV", "VENT", "GERM",
                                         "FLOR", "PRAI", "MESS", "THER", "FRUC"};

std::string day(Numbers& n) { return std::to_string(1 + n.below(28)); }
std::string year(Numbers& n, int from, int span) { return std::to_string(from + n.below(span)); }

// Gregorian values in the shares a family file has them: mostly whole days,
// then years alone, months and years, qualifiers, ranges, dual years and odd
// case or blanks.
std::string gregorianValue(Numbers& n) {
  const std::string month = kMonths[n.below(12)];
  const int share = n.below(100);
  if (share < 55) return day(n) + " " + month + " " + year(n, 1700, 320);
  if (share < 65) return year(n, 1600, 420);
  if (share < 72) return month + " " + year(n, 1600, 420);
  if (share < 80) return "ABT " + year(n, 1600, 420);
  if (share < 85) return (n.below(2) ? "BEF " : "AFT ") + day(n) + " " + month + " " + year(n, 1700, 300);
  if (share < 88) return "BET " + year(n, 1600, 200) + " AND " + year(n, 1800, 200);
  if (share < 90) return "FROM " + day(n) + " " + month + " 1900 TO 1910";
  if (share < 93) {
    const int first = 1600 + n.below(150);
    const int next = (first + 1) % 100;
    return day(n) + " FEB " + std::to_string(first) + (next < 10 ? "/0" : "/") + std::to_string(next);
  }
  if (share < 97) return "  " + day(n) + " Aug " + year(n, 1800, 200);
  return "Abt " + day(n) + " " + month + " " + year(n, 1700, 300);
}

std::string julianValue(Numbers& n) {
  return "@#DJULIAN@ " + day(n) + " " + kMonths[n.below(12)] + " " + year(n, 1000, 800);
}
std::string hebrewValue(Numbers& n) {
  return "@#DHEBREW@ " + day(n) + " " + kHebrewMonths[n.below(12)] + " " + year(n, 5000, 800);
}
std::string frenchValue(Numbers& n) {
  return "@#DFRENCH R@ " + day(n) + " " + kFrenchMonths[n.below(12)] + " " + year(n, 1, 14);
}
std::string noDateValue(Numbers& n) {
  constexpr const char* kTexts[] = {"(about Christmas)", "<unknown>", "Deceased", "UNKNOWN",
                                    "STILLBORN",         "Y",         "32 MAR 1950", "15 MRZ 1950"};
  return kTexts[n.below(8)];
}

struct Result {
  double nsPerValue;  // the median run's
  double bestNsPerValue;
  double allocationsPerValue;
  std::uint64_t checksum;
};

template <class Read>
Result timeRuns(const std::vector<std::string>& values, int runs, Read read) {
  std::vector<double> times;
  std::uint64_t checksum = 0;
  std::uint64_t allocations = 0;
  for (int run = 0; run < runs; ++run) {
    const std::uint64_t before = allocationCount.load();
    const auto start = chrono::steady_clock::now();
    for (const std::string& value : values) checksum += read(value);
    const auto stop = chrono::steady_clock::now();
    allocations = allocationCount.load() - before;
    times.push_back(chrono::duration<double, std::nano>(stop - start).count() /
                    static_cast<double>(values.size()));
  }
  std::sort(times.begin(), times.end());
  return {times[times.size() / 2], times.front(), static_cast<double>(allocations) / static_cast<double>(values.size()),
          checksum};
}

std::uint64_t readOne(const std::string& value) {
  const DateReading reading = readGedcomDate(value);
  return static_cast<std::uint64_t>(reading.date.year * 372 + reading.date.month * 31 +
                                    reading.date.day) +
         reading.date.text.size() + (reading.problem ? 1 : 0);
}

// The floor: the value's text, blanks cut, kept as a string.
std::uint64_t keepText(const std::string& value) {
  const std::size_t first = value.find_first_not_of(" \t");
  const std::size_t last = value.find_last_not_of(" \t");
  const std::string text =
      first == std::string::npos ? std::string() : value.substr(first, last - first + 1);
  return text.size();
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 1'000'000;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 7;
  if (count <= 0 || runs <= 0) {
    std::fprintf(stderr, "usage: bench_gedcom_dates [VALUES [RUNS]]\n");
    return 2;
  }
  struct Kind {
    const char* name;
    std::string (*make)(Numbers&);
  };
  const Kind kinds[] = {{"Gregorian, the shares of a family file", gregorianValue},
                        {"Julian (@#DJULIAN@ day month year)", julianValue},
                        {"Hebrew (@#DHEBREW@ day month year)", hebrewValue},
                        {"French Republican (@#DFRENCH R@ day month year)", frenchValue},
                        {"No date: phrases, words, faults", noDateValue}};
  std::printf("| Values (%d of each, median of %d runs) | ns a value | Best run ns | "
              "Text floor ns | Allocations a value | Floor allocations |\n"
              "|---|---:|---:|---:|---:|---:|\n",
              count, runs);
  std::uint64_t checksum = 0;
  for (const Kind& kind : kinds) {
    Numbers numbers(1950);
    std::vector<std::string> values;
    values.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) values.push_back(kind.make(numbers));
    const Result reading = timeRuns(values, runs, readOne);
    const Result floor = timeRuns(values, runs, keepText);
    checksum += reading.checksum + floor.checksum;
    std::printf("| %s | %.1f | %.1f | %.1f | %.3f | %.3f |\n", kind.name, reading.nsPerValue,
                reading.bestNsPerValue, floor.nsPerValue, reading.allocationsPerValue,
                floor.allocationsPerValue);
  }
  std::fprintf(stderr, "checksum %llu\n", static_cast<unsigned long long>(checksum));
  return 0;
}
