// The line rules of the printer and of text files, which build the bytes of a
// line before any of them goes out.
//
// Each target counts the characters on its current line. The printer is 80
// columns wide: an item longer than the columns left on a line that already
// holds characters ends the line first, and when a printable character makes
// the count 80, carriage return and line feed follow at once; control bytes do
// not count. A file has no width: nothing wraps. Line ends are CR LF on both.
#pragma once

#include <string>
#include <string_view>

namespace corvandel::tui {

/// The column count of one output target, and the bytes its rules add.
class LineRules {
 public:
  static constexpr int kPrinterWidth = 80;

  /// width 80 for the printer, 0 for a file (no width).
  explicit LineRules(int width) : width_(width) {}

  /// Printable characters on the current line.
  [[nodiscard]] int count() const { return count_; }

  /// Appends one text item to out by the rules above.
  void writeText(std::string& out, std::string_view text);
  /// As writeText, with bytes 0 to 31 turned into blanks: for texts from a
  /// database, which must never eject a page or split a line.
  void writeLiteral(std::string& out, std::string_view text);
  /// To column n (printer: ((n - 1) mod 80) + 1; file: n; below 1 counts as 1)
  /// with blanks; past it, ends the line first and writes n - 1 blanks.
  void tabTo(std::string& out, int n);
  /// Carriage return and line feed; the count starts again.
  void endLine(std::string& out);

 private:
  int width_;
  int count_ = 0;
};

}  // namespace corvandel::tui
