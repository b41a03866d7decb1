#pragma once

namespace corvandel::lists {

/// The lists, numbered as the list menu numbers them. The interactive
/// program's menu offers the first four; the calendar tool also makes the
/// fifth, the days of remembrance.
enum class ListKind {
  AllBirthdays = 1,
  LivingBirthdays = 2,
  AllMarriages = 3,
  LivingMarriages = 4,
  AllDeaths = 5,
};

/// Whether the list is of births (1, 2).
[[nodiscard]] constexpr bool isBirthdayList(ListKind kind) {
  return kind == ListKind::AllBirthdays || kind == ListKind::LivingBirthdays;
}

/// Whether the list is of marriages (3, 4) rather than of individuals (1, 2, 5).
[[nodiscard]] constexpr bool isMarriageList(ListKind kind) {
  return kind == ListKind::AllMarriages || kind == ListKind::LivingMarriages;
}

}  // namespace corvandel::lists
