#pragma once

namespace corvandel::lists {

/// The four lists, numbered as the list menu numbers them.
enum class ListKind {
  AllBirthdays = 1,
  LivingBirthdays = 2,
  AllMarriages = 3,
  LivingMarriages = 4,
};

/// Whether the list is of individuals (1, 2) rather than of marriages (3, 4).
[[nodiscard]] constexpr bool isBirthdayList(ListKind kind) {
  return kind == ListKind::AllBirthdays || kind == ListKind::LivingBirthdays;
}

}  // namespace corvandel::lists
