#include "pafcal/record_ref.h"

#include <cstdint>
#include <cstdio>

namespace corvandel::pafcal {

std::string folderHash(const std::filesystem::path& folder) {
  std::uint64_t hash = 14695981039346656037u;
  for (char byte : folder.native()) {
    hash ^= static_cast<unsigned char>(byte);
    hash *= 1099511628211u;
  }
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
  return digits;
}

}  // namespace corvandel::pafcal
