#include "gedcom/gedzip_limits.h"

namespace corvandel::gedcom {

namespace {

// Whether size is more than kMaxInflationRatio times base, without overflow.
bool overRatio(std::uint64_t size, std::uint64_t base) {
  return size / kMaxInflationRatio > base ||
         (size / kMaxInflationRatio == base && size % kMaxInflationRatio != 0);
}

}  // namespace

std::optional<std::string> refuseDeclaredSize(std::uint64_t declaredSize, std::uint64_t compressedSize) {
  if (declaredSize > kMaxInflatedSize)
    return "gedcom.ged declares " + std::to_string(declaredSize) +
           " bytes, more than the 4 GiB a GEDZIP may inflate to";
  if (overRatio(declaredSize, compressedSize))
    return "gedcom.ged declares " + std::to_string(declaredSize) + " bytes from " +
           std::to_string(compressedSize) + " compressed, more than 1,000 to 1 (a zip bomb)";
  return std::nullopt;
}

std::optional<std::string> refuseInflated(std::uint64_t inflated, std::uint64_t compressedRead,
                                          std::uint64_t declaredSize) {
  if (inflated > declaredSize)
    return "gedcom.ged inflates past its declared size of " + std::to_string(declaredSize) +
           " bytes (a damaged or forged zip)";
  if (inflated > kMaxInflatedSize) return "gedcom.ged inflates past 4 GiB";
  if (overRatio(inflated, compressedRead))
    return "gedcom.ged inflates to more than 1,000 times the " + std::to_string(compressedRead) +
           " compressed bytes read (a zip bomb)";
  return std::nullopt;
}

}  // namespace corvandel::gedcom
