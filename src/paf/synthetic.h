// Synthetic databases of any size for benchmarks and load tests.
#pragma once

#include <cstdint>

#include "paf/fixture.h"

namespace corvandel::paf {

/// A fixture of `individuals` individuals (RINs 1 up) and `marriages`
/// marriages (MRINs 1 up), the same for the same seed on every machine:
/// birth years 1700 to 2025, most of them recent, with every day and month,
/// some qualifiers, double years, status codes and missing parts; deaths for
/// most of the old and few of the young; deleted records; spouses drawn from
/// the individuals, now and then 0. Both counts are cut to 0 to 32,767.
[[nodiscard]] Fixture synthesizeFixture(int individuals, int marriages, std::uint64_t seed);

}  // namespace corvandel::paf
