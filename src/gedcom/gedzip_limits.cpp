#include "gedcom/gedzip_limits.h"

namespace corvandel::gedcom {

namespace {

using i18n::Message;
using i18n::phrase;
using i18n::pluralPhrase;

// Whether size is more than kMaxInflationRatio times base, without overflow.
bool overRatio(std::uint64_t size, std::uint64_t base) {
  return size / kMaxInflationRatio > base ||
         (size / kMaxInflationRatio == base && size % kMaxInflationRatio != 0);
}

}  // namespace

std::optional<Message> refuseDeclaredSize(std::uint64_t declaredSize,
                                          std::uint64_t compressedSize) {
  if (declaredSize > kMaxInflatedSize)
    return Message(
        // TRANSLATORS: a GEDZIP is a zip holding the file gedcom.ged, whose sizes
        // its headers declare.
        pluralPhrase("gedcom.ged declares {n} byte, more than the 4 GiB a GEDZIP may inflate to",
                     "gedcom.ged declares {n} bytes, more than the 4 GiB a GEDZIP may inflate to"),
        declaredSize);
  if (overRatio(declaredSize, compressedSize))
    return Message(pluralPhrase("gedcom.ged declares {n} byte from {compressed} compressed, "
                                "more than 1,000 to 1 (a zip bomb)",
                                "gedcom.ged declares {n} bytes from {compressed} compressed, "
                                "more than 1,000 to 1 (a zip bomb)"),
                   declaredSize, {{"compressed", compressedSize}});
  return std::nullopt;
}

std::optional<Message> refuseInflated(std::uint64_t inflated, std::uint64_t compressedRead,
                                      std::uint64_t declaredSize) {
  if (inflated > declaredSize)
    return Message(pluralPhrase("gedcom.ged inflates past its declared size of {n} byte "
                                "(a damaged or forged zip)",
                                "gedcom.ged inflates past its declared size of {n} bytes "
                                "(a damaged or forged zip)"),
                   declaredSize);
  if (inflated > kMaxInflatedSize) return Message(phrase("gedcom.ged inflates past 4 GiB"));
  if (overRatio(inflated, compressedRead))
    return Message(pluralPhrase("gedcom.ged inflates to more than 1,000 times the {n} compressed "
                                "byte read (a zip bomb)",
                                "gedcom.ged inflates to more than 1,000 times the {n} compressed "
                                "bytes read (a zip bomb)"),
                   compressedRead);
  return std::nullopt;
}

}  // namespace corvandel::gedcom
