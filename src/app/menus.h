// The four menus of the program: their items, titles, footer and the one
// descriptor they share.
#pragma once

#include <string>
#include <string_view>

#include "tui/window.h"

namespace corvandel::app {

inline constexpr std::string_view kDatabaseMenuTitle = " Where is the PAF database located? ";
inline constexpr std::string_view kOutputMenuTitle = " What is the location of the output?";
inline constexpr std::string_view kFileStyleMenuTitle = "A plain text or comma delimited file?";
inline constexpr std::string_view kListMenuTitle = "Generate list for";

/// Row and column of the database and output menus; the file-style menu keeps
/// them, the list menu stands one row higher.
inline constexpr int kMenuTop = 11;
inline constexpr int kMenuLeft = 38 - static_cast<int>(kDatabaseMenuTitle.size()) / 2;
inline constexpr int kListMenuTop = 10;
inline constexpr int kListMenuLeft = 20;

/// " <Character> ", the arrows up and down, the picture of the Enter key, and
/// " or use mouse " (34 characters of code page 437).
[[nodiscard]] std::string menuFooter();

/// The items of the database, output, file-style and list menus.
[[nodiscard]] tui::MenuText databaseMenuText();
[[nodiscard]] tui::MenuText outputMenuText();
[[nodiscard]] tui::MenuText fileStyleMenuText();
[[nodiscard]] tui::MenuText listMenuText();

/// The colours and style all menus share: a menu (mode 2) in double lines, the
/// frame and title in 14 on 7, the items in 0 on 7, the highlight in 15 on 0;
/// the highlight starts on item 1.
[[nodiscard]] tui::WindowSpec menuSpec(int top, int left);

}  // namespace corvandel::app
