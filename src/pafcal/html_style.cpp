#include "pafcal/html_style.h"

#include <cstdio>

#include "pafcal/html_print_fit.h"

namespace corvandel::pafcal {

namespace {

std::string number(double value, const char* unit) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f%s", value, unit);
  return text;
}

std::string mm(double value) { return number(value, "mm"); }

// On every medium. DejaVu Sans comes first: it holds the symbols, and the
// print sizes are measured with it.
constexpr const char* kCommon = R"(* { box-sizing: border-box; }
html {
  font-family: "DejaVu Sans", "Bitstream Vera Sans", Verdana, sans-serif;
  font-variant-emoji: text;
  color: #1b1b1b;
  background: #fff;
}
body { margin: 0 auto; max-width: 90rem; padding: 1rem; }
h1 { font-size: 1.6rem; margin: 0 0 0.3rem; }
h1 .when { font-weight: normal; }
.lists { margin: 0 0 0.6rem; color: #444; }
.legend { list-style: none; margin: 0 0 1.2rem; padding: 0; display: flex; flex-wrap: wrap;
  gap: 0.2rem 1.4rem; font-size: 0.9rem; }
.month { margin: 0 0 2.2rem; }
.month > header { display: flex; flex-wrap: wrap; align-items: baseline; gap: 0 1.5rem; }
.month h2 { font-size: 1.35rem; margin: 0 0 0.35rem; }
.running, .month .legend, .wd, .more, .nothing { display: none; }
table { width: 100%; border-collapse: collapse; table-layout: fixed; }
th { text-align: left; font-size: 0.85rem; padding: 0.2rem 0.35rem; border-bottom: 2px solid #444; }
abbr { text-decoration: none; }
td { vertical-align: top; height: 6rem; padding: 0.25rem 0.35rem; border: 1px solid #b4b4b4;
  font-size: 0.8rem; line-height: 1.2; overflow-wrap: anywhere; }
td.blank { background: #f2f2f2; border-color: #d6d6d6; }
td.out { background: #f7f7f7; }
td.out .num { color: #9a9a9a; font-weight: normal; }
.num { float: right; margin-left: 0.3rem; font-weight: bold; }
td ul { list-style: none; margin: 0; padding: 0; }
td li { padding-left: 1.2em; text-indent: -1.2em; }
.sym { display: inline-block; width: 1.2em; text-indent: 0; }
.b .sym { color: #0b5cad; }
.m .sym { color: #b0123f; }
/* The marriage sign is drawn small in its em: it is set larger, in a box as
   wide as the others that adds no height to the line. */
.m .sym { font-size: 135%; width: 0.89em; line-height: 0; vertical-align: -0.2em; }
.ms { font-weight: bold; }
.star { color: #b06a00; }
.age { color: #505050; }
)";

// A middle screen: the grid in smaller type, so that a surname fits a
// column. A narrow one: each week a list of the days that hold something.
constexpr const char* kNarrow = R"(@media screen and (max-width: 58rem) {
  td { font-size: 0.72rem; }
}
@media screen and (max-width: 52rem) {
  body { padding: 0.6rem; }
  table, tbody, tr, td { display: block; width: auto; }
  thead, td.blank, td.none, tr.quiet { display: none; }
  tr { border-top: 2px solid #444; }
  td { height: auto; border: 0; border-bottom: 1px solid #d6d6d6; padding: 0.35rem 0;
    display: flex; gap: 0.6rem; font-size: 0.95rem; }
  .num { float: none; flex: none; width: 4.2rem; margin: 0; white-space: nowrap; }
  .wd { display: inline; font-weight: normal; }
  .nothing { display: block; color: #505050; }
}
)";

}  // namespace

std::string calendarStyle(bool deaths) {
  const double gridMm = kPrintHeightMm - kPrintHeaderMm;
  std::string css = kCommon;
  css += kNarrow;
  // The page size is the printer's (A4 or Letter); the month is sized to fit both.
  css += "@page { size: landscape; margin: " + mm(kPrintMarginMm) + "; }\n";
  css += "@media print {\n"
         "  * { print-color-adjust: exact; -webkit-print-color-adjust: exact; }\n"
         "  body { max-width: none; padding: 0; }\n"
         "  .cover, .nothing { display: none; }\n"
         "  .month { margin: 0; height: " + mm(kPrintHeightMm) +
         "; break-inside: avoid; break-after: page; }\n"
         "  .month:last-child { break-after: auto; }\n"
         "  .month > header { height: " + mm(kPrintHeaderMm) +
         "; flex-wrap: nowrap; align-items: center; gap: 0 6mm; overflow: hidden; }\n"
         "  .month h2 { font-size: 22pt; margin: 0; white-space: nowrap; }\n"
         "  .running { display: block; margin: 0; flex: 1 1 auto; font-size: 9pt; color: #444;\n"
         "    overflow: hidden; text-overflow: ellipsis; white-space: nowrap; }\n"
         "  .month .legend { display: flex; flex: none; margin: 0; font-size: 8pt; gap: 0 4mm; }\n"
         "  table { height: " + mm(gridMm) + "; }\n"
         "  th { height: " + mm(kPrintWeekdayRowMm) + "; padding: 0 " + mm(kPrintCellPaddingXMm) +
         "; font-size: 8pt; border-bottom-width: 0.5mm; }\n"
         "  td { padding: " + mm(kPrintCellPaddingYMm) + " " + mm(kPrintCellPaddingXMm) +
         "; border: " + mm(kPrintBorderMm) + " solid #8c8c8c; line-height: " +
         number(kPrintLineHeight, "") + "; font-size: " + number(kPrintFontSteps[0], "pt") +
         "; }\n"
         "  .num { font-size: " + number(kPrintDayNumberPt, "pt") +
         "; line-height: 1; margin-left: " + mm(kPrintCellPaddingXMm) + "; }\n"
         "  .spill { display: none; }\n"
         "  .more { display: block; font-style: italic; }\n";
  for (int weeks = 4; weeks <= 6; ++weeks)
    css += "  .w" + std::to_string(weeks) + " td { height: var(--row, " + mm(printRowMm(weeks)) +
           "); }\n";
  for (std::size_t step = 1; step < kPrintFontSteps.size(); ++step)
    css += "  td.f" + std::to_string(step) + " { font-size: " +
           number(kPrintFontSteps[step], "pt") + "; }\n";
  css += "}\n";
  // The days of remembrance, only where they are shown, in grey.
  if (deaths) css += ".d .sym { color: #6e6e6e; }\n.d .name { color: #3c3c3c; }\n";
  return css;
}

}  // namespace corvandel::pafcal
