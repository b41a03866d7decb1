// The decoded records of INDIV2.DAT (92 bytes) and MARR2.DAT (28 bytes), in the
// files' field order. Integers are 16-bit little-endian two's complement; text
// and date fields are byte copies of their width.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace corvandel::paf {

/// A packed 4-byte PAF date as stored; four NUL bytes mean no date.
using PafDate = std::array<std::uint8_t, 4>;
inline constexpr PafDate kEmptyDate{0, 0, 0, 0};

inline constexpr int kIndividualRecordLength = 92;
inline constexpr int kMarriageRecordLength = 28;
inline constexpr int kNameRecordLength = 21;

/// One INDIV2.DAT record, every field in file order.
struct IndividualRecord {
  std::int16_t surnameRef = 0;
  std::int16_t givenNameRef1 = 0;
  std::int16_t givenNameRef2 = 0;
  std::int16_t givenNameRef3 = 0;
  std::int16_t word9 = 0;
  std::uint8_t statusFlag = 0;
  PafDate birthDate{};
  std::array<std::int16_t, 4> words16{};
  PafDate date24{};
  std::array<std::int16_t, 4> words28{};
  PafDate deathDate{};
  std::array<std::int16_t, 4> words40{};
  PafDate date48{};
  std::array<std::int16_t, 4> words52{};
  std::array<std::uint8_t, 3> text60{};
  std::int16_t word63 = 0;
  std::array<std::uint8_t, 3> text65{};
  std::int16_t word68 = 0;
  std::array<std::uint8_t, 3> text70{};
  std::int16_t word73 = 0;
  std::int16_t word75 = 0;
  std::int16_t word77 = 0;
  std::int16_t word79 = 0;
  std::array<std::uint8_t, 10> text81{};
  std::int16_t word91 = 0;
};

/// One MARR2.DAT record, every field in file order.
struct MarriageRecord {
  std::int16_t spouse1Rin = 0;
  std::int16_t spouse2Rin = 0;
  std::int16_t word5 = 0;
  PafDate marriageDate{};
  std::array<std::int16_t, 4> words11{};
  std::array<std::uint8_t, 3> text19{};
  std::array<std::int16_t, 3> words22{};
  std::uint8_t statusFlag = 0;
};

/// Decodes one 92-byte INDIV2.DAT record.
[[nodiscard]] IndividualRecord decodeIndividual(std::span<const std::uint8_t, kIndividualRecordLength> bytes);
/// Decodes one 28-byte MARR2.DAT record.
[[nodiscard]] MarriageRecord decodeMarriage(std::span<const std::uint8_t, kMarriageRecordLength> bytes);
/// The name text of one 21-byte NAME2.DAT record: from position 3 up to the first
/// NUL at or after it (none: empty), trailing blanks removed, leading kept.
[[nodiscard]] std::string decodeNameText(std::span<const std::uint8_t, kNameRecordLength> bytes);

}  // namespace corvandel::paf
