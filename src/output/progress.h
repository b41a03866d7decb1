// The progress display on the two bottom rows: the scale on row 24, and on row
// 25 the percentage done and a bar of up to 50 half blocks.
#pragma once

#include <cstdint>
#include <string_view>

#include "tui/pc.h"

namespace corvandel::output {

/// The scale of row 24: the 50 cells of a full bar (columns 7 to 56) end under
/// the 100.
inline constexpr std::string_view kProgressScale =
    "   %  1                       50                     100";

/// Sets colour 2 on 1 and writes the scale from row 24, column 1, the row left open.
void beginProgress(tui::ScreenModel& screen);
/// Writes on row 25 from column 1 the percentage of position n in total (1 <= n
/// <= total) in five places and a blank, then a bar of one cell per 2 percent,
/// in the colours of beginProgress; then lets the console show it.
void showProgress(tui::Pc& pc, std::int32_t n, std::int32_t total);
/// Colour 7 on 0 and 80 blanks on row 24 and on row 25.
void clearProgressRows(tui::ScreenModel& screen);
/// The blinking "Sorting" notice at row 25, column 35, colour 31 on 0, shown at once.
void showSortingNotice(tui::Pc& pc);

/// The progress display of a selection pass: the scale when it starts, then the
/// row of each record number. A fault report during a read draws over the rows
/// and changes the colours; the scale is then written again.
class PassProgressRows {
 public:
  /// Writes the scale.
  explicit PassProgressRows(tui::Pc& pc);
  /// Shows record number n of total.
  void show(std::int32_t n, std::int32_t total);

 private:
  void begin();
  tui::Pc& pc_;
  std::uint64_t drawn_ = 0;
};

}  // namespace corvandel::output
