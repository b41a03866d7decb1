#include "pafcal/html_print_fit.h"

#include <algorithm>

#include "text/utf8.h"

namespace corvandel::pafcal {

namespace {

// Advance widths of DejaVu Sans 2.37 for the characters 32 to 126, in 1/2048
// em: Book, then Bold. Any other character counts as one em, which is more
// than any letter CP437 holds (the widest, Æ, is 0.98 em in Book).
constexpr std::array<unsigned short, 95> kBookWidths = {
    651,  821,  942,  1716, 1303, 1946, 1597, 563,  799,  799,  1024, 1716, 651,  739,
    651,  690,  1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 690,  690,
    1716, 1716, 1716, 1087, 2048, 1401, 1405, 1430, 1577, 1294, 1178, 1587, 1540, 604,
    604,  1343, 1141, 1767, 1532, 1612, 1235, 1612, 1423, 1300, 1251, 1499, 1401, 2025,
    1403, 1251, 1403, 799,  690,  799,  1716, 1024, 1024, 1255, 1300, 1126, 1300, 1260,
    721,  1300, 1298, 569,  569,  1186, 569,  1995, 1298, 1253, 1300, 1300, 842,  1067,
    803,  1298, 1212, 1675, 1212, 1212, 1075, 1303, 690,  1303, 1716};
constexpr std::array<unsigned short, 95> kBoldWidths = {
    713,  934,  1067, 1716, 1425, 2052, 1786, 627,  936,  936,  1071, 1716, 778,  850,
    778,  748,  1425, 1425, 1425, 1425, 1425, 1425, 1425, 1425, 1425, 1425, 819,  819,
    1716, 1716, 1716, 1188, 2048, 1585, 1561, 1503, 1700, 1399, 1399, 1681, 1714, 762,
    762,  1587, 1305, 2038, 1714, 1741, 1501, 1741, 1577, 1475, 1397, 1663, 1585, 2259,
    1579, 1483, 1485, 936,  748,  936,  1716, 1024, 1024, 1382, 1466, 1214, 1466, 1389,
    891,  1466, 1458, 702,  702,  1362, 702,  2134, 1458, 1407, 1466, 1466, 1010, 1219,
    979,  1458, 1335, 1892, 1321, 1335, 1192, 1458, 748,  1458, 1716};

// What the estimate adds to every width and takes from every height, for
// rounding in the renderer and kerning left out here.
constexpr double kWidthSpare = 1.02;
constexpr double kHeightSpare = 0.98;

constexpr double kMmPerPt = 25.4 / 72;

double widthEm(std::string_view text, bool bold) {
  const auto& widths = bold ? kBoldWidths : kBookWidths;
  double units = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::optional<char32_t> code = text::nextCodePoint(text, i);
    if (!code) ++i;
    units += code && *code >= 32 && *code <= 126 ? widths[*code - 32] : 2048;
  }
  return units / 2048 * kWidthSpare;
}

// Lines laid as the browser lays them in a cell: words wrapped at blanks, a
// word longer than a line broken anywhere, and the first lines shortened by
// the day number floated at the top right.
class CellLines {
 public:
  CellLines(double fontPt, int day)
      : fontMm_(fontPt * kMmPerPt),
        lineMm_(fontPt * kMmPerPt * kPrintLineHeight),
        textMm_(kPrintWidthMm / 7 - 2 * kPrintCellPaddingXMm - kPrintBorderMm -
                kPrintIndentEm * fontPt * kMmPerPt),
        numberMm_(widthEm(std::to_string(day), true) * kPrintDayNumberPt * kMmPerPt +
                  kPrintCellPaddingXMm),
        numberHeightMm_(kPrintDayNumberPt * kMmPerPt) {}

  void add(std::string_view words, bool bold) {
    const double space = widthEm(" ", bold) * fontMm_;
    double x = 0;
    bool first = true;  // the symbol's box alone on the line before a word too long for it
    ++lines_;
    std::size_t start = 0;
    while (start <= words.size()) {
      std::size_t end = words.find(' ', start);
      if (end == std::string_view::npos) end = words.size();
      const std::string_view word = words.substr(start, end - start);
      start = end + 1;
      if (word.empty()) continue;
      double width = widthEm(word, bold) * fontMm_;
      if (x > 0 && x + space + width <= lineWidth()) {
        x += space + width;
        continue;
      }
      if (x > 0 || (first && width > lineWidth())) {
        ++lines_;
        x = 0;
      }
      first = false;
      while (width > lineWidth()) {
        width -= lineWidth();
        ++lines_;
      }
      x = width;
    }
  }

  [[nodiscard]] double heightMm() const { return lines_ * lineMm_; }

 private:
  // The width of the line being laid, the last one counted.
  [[nodiscard]] double lineWidth() const {
    const bool besideNumber = (lines_ - 1) * lineMm_ < numberHeightMm_;
    return textMm_ - (besideNumber ? numberMm_ : 0);
  }

  double fontMm_;
  double lineMm_;
  double textMm_;
  double numberMm_;
  double numberHeightMm_;
  int lines_ = 0;
};

// The room a row of rowMm leaves for a cell's lines.
double roomIn(double rowMm) {
  return (rowMm - 2 * kPrintCellPaddingYMm - kPrintBorderMm) * kHeightSpare;
}

CellLines linesOf(const std::vector<PrintedEntry>& entries, std::size_t step, int day) {
  CellLines lines(kPrintFontSteps[step], day);
  for (const PrintedEntry& entry : entries) lines.add(entry.words, entry.bold);
  return lines;
}

}  // namespace

std::string moreText(std::size_t count, const i18n::Phrases& phrases) {
  // TRANSLATORS: the last line of a printed day too full to hold every entry.
  return phrases.trn("and {n} more", "and {n} more", static_cast<long long>(count));
}

double fullPrintMm(const std::vector<PrintedEntry>& entries, int day) {
  const double lines = linesOf(entries, kPrintFontSteps.size() - 1, day).heightMm();
  return lines / kHeightSpare + 2 * kPrintCellPaddingYMm + kPrintBorderMm;
}

std::vector<double> weekRowHeights(const std::vector<double>& needs) {
  const double share = printRowMm(static_cast<int>(needs.size()));
  double wanted = 0;  // what the busy rows want beyond a share
  double spare = 0;   // what the quiet rows can give
  for (double need : needs) {
    if (need > share) wanted += need - share;
    else spare += share - std::max(need, share * kPrintQuietRowShare);
  }
  std::vector<double> heights(needs.size(), share);
  if (wanted <= 0 || spare <= 0) return heights;
  const double moved = std::min(wanted, spare);
  for (std::size_t i = 0; i < needs.size(); ++i) {
    if (needs[i] > share)
      heights[i] += (needs[i] - share) * moved / wanted;
    else
      heights[i] -= (share - std::max(needs[i], share * kPrintQuietRowShare)) * moved / spare;
  }
  return heights;
}

CellFit fitDayCell(const std::vector<PrintedEntry>& entries, int day, double rowMm,
                   const i18n::Phrases& phrases) {
  const double room = roomIn(rowMm);
  for (std::size_t step = 0; step < kPrintFontSteps.size(); ++step)
    if (linesOf(entries, step, day).heightMm() <= room) return {step, entries.size()};
  // The smallest step: the most entries that fit with the line counting the rest.
  const std::size_t step = kPrintFontSteps.size() - 1;
  std::size_t printed = 0;
  CellLines lines(kPrintFontSteps[step], day);
  for (; printed < entries.size(); ++printed) {
    CellLines tried = lines;
    tried.add(entries[printed].words, entries[printed].bold);
    CellLines counted = tried;
    counted.add(moreText(entries.size() - printed - 1, phrases), false);
    if (counted.heightMm() > room) break;
    lines = tried;
  }
  return {step, printed};
}

}  // namespace corvandel::pafcal
