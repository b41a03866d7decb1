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
  tui::WindowSpec spec;
  spec.mode = 2;
  spec.edge = 2;
  spec.top = static_cast<std::int16_t>(top);
  spec.left = static_cast<std::int16_t>(left);
  spec.borderFg = 14;
  spec.borderBg = 7;
  spec.itemFg = 0;
  spec.itemBg = 7;
  spec.highlightFg = 15;
  spec.highlightBg = 0;
  spec.titleFg = 14;
  spec.titleBg = 7;
  spec.footerFg = 14;
  spec.footerBg = 7;
  spec.result = 1;
  return spec;
}

}  // namespace corvandel::app
