// How a month fits one printed landscape page, on A4 and on Letter alike.
//
// The page is laid out for the smaller of both inside the margins: Letter's
// width (279 mm) and A4's height (210 mm), so the same sheet prints on
// either. A month is a header, a row of weekday names and four to six rows of
// weeks of equal height. Each day cell sets its entries in the largest font
// step at which they all fit its row; when even the smallest step is too
// large, as many entries as fit print and one line counts the rest (the
// screen shows them all). Text is measured with the advance widths of DejaVu
// Sans, the calendar's first font, and a little to spare; the fallback sans
// fonts are narrower.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "i18n/phrases.h"

namespace corvandel::pafcal {

inline constexpr double kPrintMarginMm = 7;
inline constexpr double kPrintWidthMm = 279 - 2 * kPrintMarginMm;       // Letter landscape
inline constexpr double kPrintHeightMm = 210 - 2 * kPrintMarginMm - 2;  // A4 landscape, 2 mm spare
inline constexpr double kPrintHeaderMm = 11;
inline constexpr double kPrintWeekdayRowMm = 5;
inline constexpr double kPrintCellPaddingXMm = 0.8;
inline constexpr double kPrintCellPaddingYMm = 0.6;
inline constexpr double kPrintBorderMm = 0.25;
inline constexpr double kPrintDayNumberPt = 11;  // bold, floated to the cell's top right
inline constexpr double kPrintLineHeight = 1.2;
inline constexpr double kPrintIndentEm = 1.2;  // the symbol's box, a hanging indent
/// The entries' font sizes in points, largest first.
inline constexpr std::array<double, 6> kPrintFontSteps = {10, 9, 8, 7, 6, 5};

/// The height of a week's row in a month of weeks rows (4 to 6) of equal height.
[[nodiscard]] constexpr double printRowMm(int weeks) {
  return (kPrintHeightMm - kPrintHeaderMm - kPrintWeekdayRowMm) / weeks;
}

/// A week keeps at least this share of an equal row when a busier week takes room.
inline constexpr double kPrintQuietRowShare = 0.6;

/// One entry as a day cell prints it: the words beside its symbol.
struct PrintedEntry {
  std::string words;
  bool bold = false;
};

/// How a printed day cell holds its entries.
struct CellFit {
  std::size_t fontStep = 0;  // into kPrintFontSteps
  std::size_t printed = 0;   // the first entries that print; the rest are counted
};

/// The height of a row in which the cell of day (1 to 31) prints every entry
/// in the smallest font step.
[[nodiscard]] double fullPrintMm(const std::vector<PrintedEntry>& entries, int day);

/// The heights of a month's week rows, given the height each row needs (the
/// most any of its cells needs): equal shares of the month's grid, except
/// that rows needing more take it, as far as it goes, from the rows that need
/// less, each of those keeping kPrintQuietRowShare of a share. They add up
/// to the grid's height.
[[nodiscard]] std::vector<double> weekRowHeights(const std::vector<double>& needs);

/// The largest font step at which every entry fits the cell of day (1 to 31)
/// in a row rowMm high; when none does, the smallest step and as many entries
/// as fit above the line that counts the rest. No entries: step 0.
[[nodiscard]] CellFit fitDayCell(const std::vector<PrintedEntry>& entries, int day, double rowMm,
                                 const i18n::Phrases& phrases = i18n::englishPhrases());

/// The line that counts the entries a printed cell leaves out: "and 3 more".
[[nodiscard]] std::string moreText(std::size_t count,
                                   const i18n::Phrases& phrases = i18n::englishPhrases());

}  // namespace corvandel::pafcal
