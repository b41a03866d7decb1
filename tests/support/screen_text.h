// The characters of a screen model as CP437 bytes, for comparing with literals.
#pragma once

#include <cstddef>
#include <string>

#include "tui/screen_model.h"

namespace corvandel::testing {

/// The characters of a screen row (1 to 25) as 80 CP437 bytes.
inline std::string rowBytes(const tui::ScreenModel& screen, int row) {
  std::string text;
  for (int column = 1; column <= tui::ScreenModel::kColumns; ++column)
    text += static_cast<char>(screen.cell(row, column).character);
  return text;
}

/// The text of a row from column `column`, `length` characters long.
inline std::string textAt(const tui::ScreenModel& screen, int row, int column,
                          std::size_t length) {
  return rowBytes(screen, row).substr(static_cast<std::size_t>(column - 1), length);
}

}  // namespace corvandel::testing
