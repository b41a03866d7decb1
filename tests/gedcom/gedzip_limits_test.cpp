#include "gedcom/gedzip_limits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace corvandel::gedcom {
namespace {

constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;
constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();

// The part of the reason that tells which rule refused; empty for none.
std::string ruleOf(const std::optional<i18n::Message>& reason) {
  if (!reason) return "";
  const std::string text = reason->english();
  for (const char* rule : {"declared size", "4 GiB", "1,000"})
    if (text.find(rule) != std::string::npos) return rule;
  return "unknown: " + text;
}

TEST(GedzipLimits, DeclaredSizes) {
  struct Case {
    std::uint64_t declared;
    std::uint64_t compressed;
    std::string rule;
  };
  const Case cases[] = {
      {0, 0, ""},                     // an empty stored member
      {0, 2, ""},                     // an empty deflated one
      {4 * kGiB, 5'000'000, ""},      // exactly 4 GiB is allowed
      {4 * kGiB + 1, kGiB, "4 GiB"},
      {kMost, kMost, "4 GiB"},
      {1000, 1, ""},                  // exactly 1,000 to 1 is allowed
      {1001, 1, "1,000"},
      {1, 0, "1,000"},                // bytes from nothing
      {3'000'000'000, 3'000'000, ""},
      {3'000'000'001, 3'000'000, "1,000"},
      {100, kMost, ""},               // no overflow in the ratio
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.declared) + " from " + std::to_string(c.compressed));
    EXPECT_EQ(ruleOf(refuseDeclaredSize(c.declared, c.compressed)), c.rule);
  }
}

TEST(GedzipLimits, InflatedBytes) {
  struct Case {
    std::uint64_t inflated;
    std::uint64_t compressedRead;
    std::uint64_t declared;
    std::string rule;
  };
  const Case cases[] = {
      {0, 0, 0, ""},
      {1024, 10, 1024, ""},
      {1025, 10, 1024, "declared size"},   // one byte past the header's word
      {1025, 0, 1024, "declared size"},    // the declared size is told first
      {4 * kGiB, 5 * kGiB, kMost, ""},
      {4 * kGiB + 1, 5 * kGiB, kMost, "4 GiB"},
      {8'192'000, 8192, 64 * kGiB, ""},
      {8'192'001, 8192, 64 * kGiB, "1,000"},  // a bomb under a plausible header
      {1, 0, 10, "1,000"},
      {kMost, kMost, kMost, "4 GiB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.inflated) + " from " + std::to_string(c.compressedRead) + " of " +
                 std::to_string(c.declared));
    EXPECT_EQ(ruleOf(refuseInflated(c.inflated, c.compressedRead, c.declared)), c.rule);
  }
}

}  // namespace
}  // namespace corvandel::gedcom
