// A GEDZIP's gedcom.ged streamed to standard output through GedzipSource, for
// the suites that check the source from the outside:
//   gedzip_cat [--block N] FILE
// An error goes to standard error as its one line (exit 1). Last on standard
// error comes "returned N compressed M peak_kb P": the bytes the source gave,
// the compressed bytes it had read, and the program's peak resident memory
// (0 where the system does not tell), so a suite can hold them against the limits.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "gedcom/gedzip_source.h"

namespace {

bool writeAll(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t put = ::write(STDOUT_FILENO, data, size);
    if (put <= 0) return false;
    data += put;
    size -= static_cast<std::size_t>(put);
  }
  return true;
}

// The peak resident memory of this program in KiB, from /proc (VmHWM counts
// this program's image only, not the process it was started from).
unsigned long peakKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word)
    if (word == "VmHWM:") {
      unsigned long kilobytes = 0;
      status >> kilobytes;
      return kilobytes;
    }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t block = 1 << 20;
  int next = 1;
  if (argc == 4 && std::string(argv[1]) == "--block") {
    block = std::strtoul(argv[2], nullptr, 10);
    next = 3;
  }
  if (argc != next + 1 || block == 0) {
    std::fprintf(stderr, "usage: gedzip_cat [--block N] FILE\n");
    return 2;
  }
  auto opened = corvandel::gedcom::GedzipSource::open(argv[next]);
  if (auto* error = std::get_if<corvandel::i18n::Message>(&opened)) {
    std::fprintf(stderr, "%s\nreturned 0 compressed 0 peak_kb %lu\n", error->english().c_str(),
                 peakKilobytes());
    return 1;
  }
  auto& source = *std::get<0>(opened);
  std::vector<char> buffer(block);
  unsigned long long returned = 0;
  int status = 0;
  for (;;) {
    const corvandel::gedcom::ReadResult got = source.read(buffer);
    if (got.error) {
      std::fprintf(stderr, "%s\n", got.error->english().c_str());
      status = 1;
      break;
    }
    if (got.count == 0) break;
    returned += got.count;
    if (!writeAll(buffer.data(), got.count)) {
      std::perror("gedzip_cat: standard output");
      return 1;
    }
  }
  std::fprintf(stderr, "returned %llu compressed %llu peak_kb %lu\n", returned,
               static_cast<unsigned long long>(source.compressedBytesRead()), peakKilobytes());
  return status;
}
