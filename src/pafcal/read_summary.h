// What reading a database or a GEDCOM file found, told in one closing line, so
// that a user can see why someone is missing from the lists.
#pragma once

#include <cstddef>
#include <string>

#include "i18n/language.h"

namespace corvandel::pafcal {

struct ReadSummary {
  std::size_t individuals = 0;
  std::size_t families = 0;
  bool familiesAreMarriages = false;  // a PAF folder calls its families marriages
  // Records the chosen lists would have held but for one reason, each counted once.
  std::size_t privateRecords = 0;  // marked private (GEDCOM's RESN)
  std::size_t withoutDay = 0;      // a date without a day or a month
  std::size_t noDate = 0;          // a date value that is no date (warned of)
  std::size_t ended = 0;           // a marriage that ended, out of the living marriages
};

/// "4,683 individuals and 2,863 families read; left out: 12 private, 1,214
/// dates without a day, 3 dates that are no date, 5 ended marriages"; when
/// nothing was left out, "...; none left out".
/// In the language: its words, and its grouping of thousands.
[[nodiscard]] std::string summaryLine(const ReadSummary& summary,
                                      const i18n::Language& language = {});

}  // namespace corvandel::pafcal
