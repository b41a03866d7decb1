#include "app/menus.h"

namespace corvandel::app {

std::string menuFooter() {
  const std::string arrowGlyphs = "\x18 \x19 ";
  const std::string enterGlyph = "\x11\xC4\xD9";
  return " <Character> " + arrowGlyphs + enterGlyph + " or use mouse ";
}

tui::MenuText databaseMenuText() {
  return {1,
          {"1.  A:                             ", "2.  B:                             ",
           "3.  C:\\PAF\\DATA                    ", "4.  Other                          ",
           "0.  Return to System"}};
}

tui::MenuText outputMenuText() {
  return {1,
          {"1.  Screen                         ", "2.  Printer                        ",
           "3.  File                           ", "4.  Change directory               ",
           "0.  Return to System"}};
}

tui::MenuText fileStyleMenuText() {
  return {1, {"No, I want a plain ASCII file.     ", "Yes, I want a comma delimited file."}};
}

tui::MenuText listMenuText() {
  return {1,
          {"1.  All birthdays", "2.  Birthdays only for those living", "3.  All marriages",
           "4.  Marriages only for those living", "0.  Return to System"}};
}

tui::WindowSpec menuSpec(int top, int left) {
  tui::WindowSpec window;
  window.mode = 2;
  window.edge = 2;
  window.top = static_cast<std::int16_t>(top);
  window.left = static_cast<std::int16_t>(left);
  window.borderFg = 14;
  window.borderBg = 7;
  window.itemFg = 0;
  window.itemBg = 7;
  window.highlightFg = 15;
  window.highlightBg = 0;
  window.titleFg = 14;
  window.titleBg = 7;
  window.footerFg = 14;
  window.footerBg = 7;
  window.result = 1;
  return window;
}

}  // namespace corvandel::app
