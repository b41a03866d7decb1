// The shape of a synthetic family tree: who is whose child and spouse, and the
// years of births, marriages and their ends. Everything else a GEDCOM record
// says (names, dates as written, places, notes) is drawn when it is written.
//
// People are numbered in the order they come into the tree: the founding
// couples, then generation by generation the spouses who marry in and the
// children. A family's children have consecutive numbers, so a family holds
// only its first child and their count.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace corvandel::paftool {

/// The latest year any event of a tree falls in.
inline constexpr int kLatestEventYear = 2024;
/// The year a synthetic tree is written in: a death after it has not happened.
inline constexpr int kPresentYear = 2025;
/// The most families a person is a partner in.
inline constexpr int kMaxFamiliesPerPerson = 3;

enum class Sex : std::uint8_t { Male, Female };
enum class Lineage : std::uint8_t { Birth, Adopted, Foster };

struct PedigreePerson {
  std::int32_t childOf = -1;  // the family the person is a child in, or -1
  std::array<std::int32_t, kMaxFamiliesPerPerson> partnerIn{-1, -1, -1};
  std::int16_t birthYear = 0;
  std::int16_t diedBy = 0;  // when not 0: dead by this year (a spouse married again)
  Sex sex = Sex::Male;
  Lineage lineage = Lineage::Birth;
  bool diesYoung = false;
};

enum class FamilyEnd : std::uint8_t {
  None,
  Divorce,             // divorced in endYear
  DivorceAndRemarry,   // divorced in endYear and married each other again after
  Widowhood,           // the second partner died by endYear
};

struct PedigreeFamily {
  std::array<std::int32_t, 2> partners{-1, -1};  // -1: no such partner recorded
  std::int32_t firstChild = 0;
  std::uint8_t childCount = 0;
  FamilyEnd end = FamilyEnd::None;
  std::int16_t marriageYear = 0;  // with married false: the year the couple is known in
  std::int16_t endYear = 0;
  bool married = true;  // false: a couple not (yet) married, of the last generation
};

struct Pedigree {
  std::vector<PedigreePerson> people;
  std::vector<PedigreeFamily> families;
};

/// A tree of exactly `individuals` people (0 gives an empty tree) and a little
/// fewer than half as many families, the same for the same seed on every
/// machine: a few founding couples, then generations of marriages (now and then
/// within the tree, with one partner unrecorded, or of the same sex), 0 to 6
/// children each, divorces, widowhood and second marriages. No event falls
/// after kLatestEventYear.
[[nodiscard]] Pedigree buildPedigree(int individuals, std::uint64_t seed);

}  // namespace corvandel::paftool
