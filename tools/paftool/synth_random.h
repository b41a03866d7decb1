// The one random source of the synthetic GEDCOM trees: splitmix64 with integer
// draws of our own, so that a seed gives the same bytes with every compiler and
// standard library (the standard distributions differ between libraries).
#pragma once

#include <cstdint>

namespace corvandel::paftool {

/// What a stream of draws is for; each record and purpose has its own stream, so
/// that drawing more for one (padding, another name pool) moves no other.
enum class Stream : std::uint64_t {
  Pedigree = 1,
  Individual = 2,
  Family = 3,
  Surname = 4,
  GivenName = 5,
  NoteRecord = 6,
  SourceRecord = 7,
  RepositoryRecord = 8,
};

/// splitmix64: a fixed sequence for a fixed state on every machine.
class Random {
 public:
  explicit Random(std::uint64_t state) : state_(state) {}
  /// The stream of draws for one purpose and one record of a tree's seed.
  static Random forRecord(std::uint64_t seed, Stream stream, std::uint64_t index);
  /// The next 64 random bits.
  std::uint64_t next();
  /// A number from 0 to n - 1; 0 when n is 0 or less.
  int below(int n);
  /// A number from low to high, both included; low when high < low.
  int between(int low, int high);
  /// True `perMille` times in a thousand (0 never, 1000 always).
  bool chance(int perMille);

 private:
  std::uint64_t state_;
};

}  // namespace corvandel::paftool
