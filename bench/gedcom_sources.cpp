// What inflating a GEDZIP costs against reading the same bytes from a plain
// file: each file read to its end through its byte source (FileSource,
// GedzipSource) in 1 MiB blocks, the bytes only summed, so that nothing but the
// source is timed. Prints one line per file: the median and best of the runs
// in milliseconds and the bytes read; both files warmed in the page cache first.
//
// Usage: bench_gedcom_sources [--runs N] FILE.ged FILE.gdz
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "gedcom/file_source.h"
#include "gedcom/gedzip_source.h"

namespace {

using corvandel::gedcom::ByteSource;

template <class Source>
std::unique_ptr<ByteSource> openSource(const char* path) {
  auto opened = Source::open(path);
  if (auto* error = std::get_if<corvandel::i18n::Message>(&opened)) {
    std::fprintf(stderr, "%s\n", error->english().c_str());
    std::exit(1);
  }
  return std::move(std::get<0>(opened));
}

// Seconds to read the source to its end; bytes gets the count.
double readAll(ByteSource& source, std::vector<char>& buffer, unsigned long long& bytes) {
  const auto start = std::chrono::steady_clock::now();
  bytes = 0;
  unsigned sum = 0;
  for (;;) {
    const auto got = source.read(buffer);
    if (got.error) {
      std::fprintf(stderr, "%s\n", got.error->english().c_str());
      std::exit(1);
    }
    if (got.count == 0) break;
    bytes += got.count;
    sum += static_cast<unsigned char>(buffer[got.count - 1]);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (sum == 1) std::fprintf(stderr, " ");  // keeps the loop from being optimised away
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 7;
  int first = 1;
  if (argc > 2 && std::string(argv[1]) == "--runs") {
    runs = std::max(1, std::atoi(argv[2]));
    first = 3;
  }
  if (argc != first + 2) {
    std::fprintf(stderr, "usage: bench_gedcom_sources [--runs N] FILE.ged FILE.gdz\n");
    return 2;
  }
  std::vector<char> buffer(1 << 20);
  struct Kind {
    const char* name;
    const char* path;
    bool zip;
  };
  const Kind kinds[] = {{"plain", argv[first], false}, {"gedzip", argv[first + 1], true}};
  unsigned long long bytes = 0;
  for (const Kind& kind : kinds) {  // warm the page cache
    auto source = kind.zip ? openSource<corvandel::gedcom::GedzipSource>(kind.path)
                           : openSource<corvandel::gedcom::FileSource>(kind.path);
    readAll(*source, buffer, bytes);
  }
  for (const Kind& kind : kinds) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
      auto source = kind.zip ? openSource<corvandel::gedcom::GedzipSource>(kind.path)
                             : openSource<corvandel::gedcom::FileSource>(kind.path);
      times.push_back(readAll(*source, buffer, bytes));
    }
    std::sort(times.begin(), times.end());
    std::printf("%s median_ms=%.1f best_ms=%.1f bytes=%llu\n", kind.name, times[times.size() / 2] * 1000,
                times.front() * 1000, bytes);
  }
  return 0;
}
