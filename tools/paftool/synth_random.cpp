#include "synth_random.h"

namespace corvandel::paftool {
namespace {

// The splitmix64 finaliser: spreads one word's bits over all 64.
std::uint64_t mixed(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

Random Random::forRecord(std::uint64_t seed, Stream stream, std::uint64_t index) {
  // Three rounds of mixing keep neighbouring records' streams unrelated.
  const std::uint64_t a = mixed(seed + 0x9E3779B97F4A7C15ull);
  const std::uint64_t b = mixed(a ^ (static_cast<std::uint64_t>(stream) * 0xD6E8FEB86659FD93ull));
  return Random(mixed(b + index * 0x9E3779B97F4A7C15ull));
}

std::uint64_t Random::next() {
  state_ += 0x9E3779B97F4A7C15ull;
  return mixed(state_);
}

int Random::below(int n) {
  if (n <= 0) return 0;
  return static_cast<int>(next() % static_cast<std::uint64_t>(n));
}

int Random::between(int low, int high) { return high < low ? low : low + below(high - low + 1); }

bool Random::chance(int perMille) { return below(1000) < perMille; }

}  // namespace corvandel::paftool
