// The least a GEDCOM reader must do with a block of lines: split them at LF
// with memchr and find each line's level, cross reference and tag, checking
// nothing. Both GEDCOM floors use it, so that they measure the same work.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace corvandel::bench {

struct LineCounts {
  std::uint64_t lines = 0;
  std::uint64_t levels = 0;
  std::uint64_t tagBytes = 0;
};

// The lines of [p, end) that end in it; returns where the unfinished one starts.
inline const char* splitLines(const char* p, const char* end, LineCounts& counts) {
  for (;;) {
    const char* lineEnd = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    if (lineEnd == nullptr) return p;
    const char* c = p;
    while (c < lineEnd && *c == ' ') ++c;
    int level = 0;
    while (c < lineEnd && *c >= '0' && *c <= '9') level = level * 10 + (*c++ - '0');
    while (c < lineEnd && *c == ' ') ++c;
    if (c < lineEnd && *c == '@') {
      const char* close = static_cast<const char*>(std::memchr(c + 1, '@', static_cast<std::size_t>(lineEnd - c - 1)));
      c = close != nullptr ? close + 1 : lineEnd;
      while (c < lineEnd && *c == ' ') ++c;
    }
    const char* tag = c;
    while (c < lineEnd && *c != ' ' && *c != '\r') ++c;
    ++counts.lines;
    counts.levels += static_cast<std::uint64_t>(level);
    counts.tagBytes += static_cast<std::uint64_t>(c - tag);
    p = lineEnd + 1;
  }
}

// Reads the open file to its end in 1 MiB blocks, splitting the lines of each
// when `splitting` (a line longer than a block is split where the block ends).
// False when a read fails, with errno telling why.
inline bool readBlocks(int fd, bool splitting, LineCounts& counts) {
  std::vector<char> block(1 << 20);
  std::size_t kept = 0;
  for (;;) {
    const ssize_t got = ::read(fd, block.data() + kept, block.size() - kept);
    if (got < 0) return false;
    const std::size_t size = kept + static_cast<std::size_t>(got);
    if (splitting) {
      const char* rest = splitLines(block.data(), block.data() + size, counts);
      kept = static_cast<std::size_t>(block.data() + size - rest);
      if (kept == block.size()) kept = 0;
      std::memmove(block.data(), rest, kept);
    }
    if (got == 0) return true;
  }
}

// Prints what the lines held, so that a run can be checked.
inline void printCounts(const LineCounts& counts) {
  std::printf("lines=%llu levels=%llu tag_bytes=%llu\n", static_cast<unsigned long long>(counts.lines),
              static_cast<unsigned long long>(counts.levels), static_cast<unsigned long long>(counts.tagBytes));
}

}  // namespace corvandel::bench
