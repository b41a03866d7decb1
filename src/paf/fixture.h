// The text fixture from which the database writer makes a PAF database.
//
// One record a line, fields separated by "|", blanks around a field ignored;
// "#" starts a comment line. Text is UTF-8 and names become CP437.
//
//   indi | RIN | given names | surname | birth date | death date | flag
//   marr | MRIN | spouse 1 RIN | spouse 2 RIN | date | flag
//   count | FILE | N          header count N (else the highest RIN, MRIN or gap)
//   gap | FILE | N            the file reaches record number N, zeros where unwritten
//   raw | FILE | N | POS | HEX   bytes written at byte POS (from 1) of record
//                              number N (the RIN, MRIN or name reference; 0 is
//                              the header), after everything else
//
// FILE is INDIV2.DAT, MARR2.DAT or NAME2.DAT. Trailing fields may be left out.
// Given names are separated by blanks, at most three; "_" is an empty given
// name (so "_ _ Ann" fills only the third) and "@N" any name given as its
// NAME2.DAT reference N. A date is written as people write it (see
// parseDateText) or as four hex bytes "[6A 41 32 01]". A flag is one
// character, or empty for a NUL byte. Escapes in any field: "\s" a blank that
// is kept (and does not separate given names), "\|" a bar, "\\" a backslash,
// "\xHH" the byte HH as it stands (no CP437 conversion).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "paf/records.h"

namespace corvandel::paf {

/// The three files of a database.
enum class PafFile { Individuals, Marriages, Names };

/// One name of an individual: a text stored in NAME2.DAT, or a raw reference.
struct FixtureName {
  bool isReference = false;
  std::int16_t reference = 0;  // used when isReference
  std::string text;            // CP437 bytes; empty: no name (reference 0)
};

/// An `indi` line: one INDIV2.DAT record and the names it refers to.
struct FixtureIndividual {
  int line = 0;
  std::int32_t rin = 0;
  std::array<FixtureName, 3> givenNames{};
  FixtureName surname{};
  PafDate birthDate{};
  PafDate deathDate{};
  std::uint8_t statusFlag = 0;
};

/// A `marr` line: one MARR2.DAT record.
struct FixtureMarriage {
  int line = 0;
  std::int32_t mrin = 0;
  std::int16_t spouse1Rin = 0;
  std::int16_t spouse2Rin = 0;
  PafDate marriageDate{};
  std::uint8_t statusFlag = 0;
};

/// Bytes laid over a record as they stand.
struct FixtureRawBytes {
  int line = 0;
  PafFile file = PafFile::Individuals;
  std::int32_t number = 0;  // RIN, MRIN or name reference: file record number - 1
  int position = 1;         // from 1
  std::string bytes;
};

/// A `count` line: the header count of INDIV2.DAT or MARR2.DAT as given.
struct FixtureCount {
  int line = 0;
  PafFile file = PafFile::Individuals;
  std::int32_t count = 0;
};

/// A `gap` line: the file reaches record number `number`.
struct FixtureGap {
  int line = 0;
  PafFile file = PafFile::Individuals;
  std::int32_t number = 0;
};

/// A whole fixture text, line by line, before it is laid out as files.
struct Fixture {
  std::vector<FixtureIndividual> individuals;
  std::vector<FixtureMarriage> marriages;
  std::vector<FixtureRawBytes> rawBytes;
  std::vector<FixtureCount> counts;
  std::vector<FixtureGap> gaps;
};

/// Why a fixture was refused, with its line (from 1; 0 for the whole text).
struct FixtureError {
  int line = 0;
  std::string reason;
};

/// The largest record number a fixture may use: RINs must fit the 16-bit
/// spouse fields, and 32,767 is the one name reference that cannot be read.
inline constexpr std::int32_t kMaxFixtureNumber = 32767;
/// The longest name the writer stores, so that a NUL always ends it.
inline constexpr int kMaxNameLength = 17;

/// Parses a whole fixture text; any byte string gives a fixture or an error.
[[nodiscard]] std::variant<Fixture, FixtureError> parseFixture(std::string_view text);

/// The file name of a PAF file, as "INDIV2.DAT".
[[nodiscard]] std::string_view fileName(PafFile file);

}  // namespace corvandel::paf
