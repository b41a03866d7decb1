#include "tui/line_rules.h"

#include <cstdint>

namespace corvandel::tui {

namespace {

constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';

}  // namespace

void LineRules::writeText(std::string& out, std::string_view text) {
  if (width_ == 0) {
    // A file has no line width and counts every byte.
    out.append(text);
    count_ += static_cast<int>(text.size());
    return;
  }
  if (count_ > 0 && text.size() > static_cast<std::size_t>(width_ - count_)) endLine(out);
  for (char byte : text) {
    out += byte;
    // The printer counts only what it prints (a file counts every byte, since
    // tabTo measures its columns in bytes).
    if (static_cast<std::uint8_t>(byte) >= 32) ++count_;
    // The printer ends the line itself at the 80th character, so a line end
    // written just after it leaves an empty line.
    if (count_ == width_) endLine(out);
  }
}

void LineRules::writeLiteral(std::string& out, std::string_view text) {
  std::string blanked(text);
  for (char& byte : blanked)
    if (static_cast<std::uint8_t>(byte) < 32) byte = ' ';
  writeText(out, blanked);
}

void LineRules::tabTo(std::string& out, int n) {
  if (n < 1) n = 1;
  const int target = width_ > 0 ? ((n - 1) % width_) + 1 : n;
  const int column = count_ + 1;
  int blanks = target - column;
  if (column > target) {
    endLine(out);
    blanks = target - 1;
  }
  if (blanks > 0) writeText(out, std::string(static_cast<std::size_t>(blanks), ' '));
}

void LineRules::endLine(std::string& out) {
  out += kCarriageReturn;
  out += kLineFeed;
  count_ = 0;
}

}  // namespace corvandel::tui
