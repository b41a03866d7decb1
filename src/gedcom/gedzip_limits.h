// How far a GEDZIP's gedcom.ged may inflate. A zip's headers are outside input:
// a member may declare a size far beyond any family file, or declare a small one
// and inflate to gigabytes. The rules are checked twice: on the declared sizes
// before a byte is inflated, and on the bytes counted while inflating.
#pragma once

#include <cstdint>
#include <optional>

#include "i18n/message.h"

namespace corvandel::gedcom {

/// The most a member may inflate to: 4 GiB.
inline constexpr std::uint64_t kMaxInflatedSize = std::uint64_t{4} << 30;
/// The most a member may inflate to for each compressed byte.
inline constexpr std::uint64_t kMaxInflationRatio = 1000;

/// Why a member declaring these sizes is refused before inflating (over 4 GiB,
/// or over 1,000 times its compressed size; an empty member is fine), or
/// nothing when it may be read. The reason names the member, not the zip.
[[nodiscard]] std::optional<i18n::Message> refuseDeclaredSize(std::uint64_t declaredSize,
                                                            std::uint64_t compressedSize);

/// Why inflating stops once `inflated` bytes have come out of `compressedRead`
/// compressed bytes: past the declared size, past 4 GiB, or past 1,000 times
/// the compressed bytes read so far. Nothing while the stream stays within all three.
[[nodiscard]] std::optional<i18n::Message> refuseInflated(std::uint64_t inflated,
                                                          std::uint64_t compressedRead,
                                                          std::uint64_t declaredSize);

}  // namespace corvandel::gedcom
