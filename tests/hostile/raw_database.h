// Byte-level PAF databases for the hostile-input tests: records laid out by
// hand, so that a test can write anything a damaged or hostile file may hold
// (what the fixture writer would refuse to write).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace corvandel::testing {

/// A little-endian 16-bit field.
inline std::string word(int value) {
  const auto v = static_cast<std::uint16_t>(value);
  return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

/// A packed date: year, month, day, qualifier 2 (none), no second year.
inline std::string packedDate(int year, int month, int day) {
  return {static_cast<char>(year >> 4), static_cast<char>((year & 15) << 4 | month >> 1),
          static_cast<char>((month & 1) << 7 | day << 2 | 2), '\0'};
}

/// text cut or padded with NULs to width.
inline std::string field(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, '\0');
  return out;
}

/// A header record: byte 1 unused, bytes 2 to 11 the count field as given.
inline std::string headerRecord(std::string_view countField, std::size_t length) {
  return field(" " + std::string(countField), length);
}

inline std::string individualRecord(int surname, int given1, int given2, int given3,
                                    std::string_view birth, char status = ' ',
                                    std::string_view death = std::string(4, '\0')) {
  std::string r = word(surname) + word(given1) + word(given2) + word(given3) + word(0);
  r += status;
  r += field(birth, 4);
  r += std::string(8, '\0') + std::string(4, '\0') + std::string(8, '\0');
  r += field(death, 4);
  return field(r, 92);
}

inline std::string marriageRecord(int spouse1, int spouse2, std::string_view date, char status = ' ') {
  std::string r = word(spouse1) + word(spouse2) + word(0) + field(date, 4);
  r = field(r, 27);
  r += status;
  return r;
}

/// A NAME2.DAT record: links zero, the name from position 3 (a NUL after it
/// when it is shorter than 19 bytes).
inline std::string nameRecord(std::string_view name) {
  return field(word(0) + std::string(name.substr(0, 19)), 21);
}

/// A small sound database: three individuals (one dead), two marriages.
struct RawDatabase {
  std::string individuals;
  std::string marriages;
  std::string names;
};

inline RawDatabase soundDatabase() {
  RawDatabase db;
  db.names = nameRecord("") + nameRecord("Smith") + nameRecord("Anna") + nameRecord("Jos\x82") +
             nameRecord("M\x81ller") + nameRecord("Zo\x89");
  db.individuals = headerRecord("3", 92) + individualRecord(1, 2, 0, 0, packedDate(1950, 1, 15)) +
                   individualRecord(4, 3, 5, 0, packedDate(1948, 6, 2)) +
                   individualRecord(1, 5, 0, 0, packedDate(1920, 6, 2), ' ', packedDate(1990, 1, 1));
  db.marriages = headerRecord("2", 28) + marriageRecord(1, 2, packedDate(1975, 6, 20)) +
                 marriageRecord(3, 0, packedDate(1940, 3, 9));
  return db;
}

}  // namespace corvandel::testing
