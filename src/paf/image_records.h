// Records of a database held in memory as its three files' bytes, for the
// dumper and the exporter, which look at every record at once.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "paf/database_writer.h"

namespace corvandel::paf {

/// File record number (from 1) of a file's bytes; bytes past the end are zero.
template <std::size_t Length>
[[nodiscard]] std::array<std::uint8_t, Length> imageRecord(std::string_view file, std::int64_t number) {
  std::array<std::uint8_t, Length> record{};
  if (number < 1) return record;
  const auto start = static_cast<std::size_t>(number - 1) * Length;
  for (std::size_t i = 0; i < Length && start + i < file.size(); ++i)
    record[i] = static_cast<std::uint8_t>(file[start + i]);
  return record;
}

/// The number of whole or partial records of Length bytes in a file.
[[nodiscard]] inline std::int64_t recordsIn(std::string_view file, std::size_t length) {
  return static_cast<std::int64_t>((file.size() + length - 1) / length);
}

/// The count held as decimal text in bytes 2-11 of a header, read by readNumber.
[[nodiscard]] std::int64_t headerCountValue(std::string_view file);

/// The name text of a NAME2.DAT reference, as the reader gives it: a reference
/// below 0 or 32,767 gives an empty text.
[[nodiscard]] std::string nameOfReference(std::string_view names, std::int16_t reference);

}  // namespace corvandel::paf
