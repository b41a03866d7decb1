// The floors of a list from a GEDCOM file: what any program that reads the
// file and writes the list must do at the least, with nothing else around it.
//
//   bench_gedcom_floor io GEDCOM EXPECTED OUT     read GEDCOM in 1 MiB blocks; write EXPECTED's bytes to OUT
//   bench_gedcom_floor lines GEDCOM EXPECTED OUT  the same, and split the lines and find each level and tag
//
// EXPECTED is the list as pafcal wrote it; its bytes are mapped, not read, and
// written to OUT in 1 MiB pieces, so that the floor's output costs no more
// than the copy into the file. lines splits at LF with memchr and finds each
// line's level, cross reference and tag, checking nothing, and prints what it
// found so that a run can be checked. Times come from bench_measure around
// the whole process.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "line_floor.h"

namespace corvandel::bench {
namespace {

constexpr std::size_t kBlock = 1 << 20;

bool writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t wrote = ::write(fd, data, size);
    if (wrote <= 0) return false;
    data += wrote;
    size -= static_cast<std::size_t>(wrote);
  }
  return true;
}

int run(bool splitting, const char* gedcomPath, const char* expectedPath, const char* outPath) {
  const int in = ::open(gedcomPath, O_RDONLY | O_CLOEXEC);
  if (in < 0) return std::perror(gedcomPath), 1;
  LineCounts counts;
  if (!readBlocks(in, splitting, counts)) return std::perror(gedcomPath), 1;
  ::close(in);

  const int expected = ::open(expectedPath, O_RDONLY | O_CLOEXEC);
  struct stat status {};
  if (expected < 0 || ::fstat(expected, &status) != 0) return std::perror(expectedPath), 1;
  const auto size = static_cast<std::size_t>(status.st_size);
  const int out = ::open(outPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0) return std::perror(outPath), 1;
  if (size > 0) {
    void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, expected, 0);
    if (mapped == MAP_FAILED) return std::perror(expectedPath), 1;
    const char* bytes = static_cast<const char*>(mapped);
    for (std::size_t at = 0; at < size; at += kBlock)
      if (!writeAll(out, bytes + at, std::min(kBlock, size - at))) return std::perror(outPath), 1;
    ::munmap(mapped, size);
  }
  ::close(expected);
  if (::close(out) != 0) return std::perror(outPath), 1;
  if (splitting) printCounts(counts);
  return 0;
}

}  // namespace
}  // namespace corvandel::bench

int main(int argc, char** argv) {
  const std::string mode = argc == 5 ? argv[1] : "";
  if (mode == "io" || mode == "lines") return corvandel::bench::run(mode == "lines", argv[2], argv[3], argv[4]);
  std::fprintf(stderr, "usage: bench_gedcom_floor io|lines GEDCOM EXPECTED OUT\n");
  return 2;
}
