// The shape of one GEDCOM line, `LEVEL [@XREF@] TAG [VALUE]`, read from bytes
// of any ASCII-compatible set (UTF-8, the one-byte sets, ANSEL, or UTF-16
// after it was made UTF-8): the level, cross reference and tag are ASCII, and
// only the value holds other characters.
#pragma once

#include <cstddef>
#include <string_view>

namespace corvandel::gedcom {

/// The longest head (level, cross reference and tag) a line may have before its
/// value; a line whose head runs longer does not parse.
inline constexpr std::size_t kMaxHeadBytes = 1024;
/// The highest level.
inline constexpr int kMaxLevel = 99;

/// The head of one line: views into the text given to parseLineHead.
struct LineHead {
  int level = -1;          // -1 when the line has no readable level
  std::string_view xref;   // without its @ signs; empty when the line has none
  std::string_view tag;
  std::size_t valueStart = 0;  // where the value begins: after the one blank past the tag
  bool hasValue = false;       // false when the line ends with its tag
  const char* problem = nullptr;  // why the line does not parse (a phrase); nullptr when it does
};

/// Parses the head of a line whose leading blanks and tabs are already
/// skipped. text holds the line without its end; when complete is false it is
/// only the line's first bytes, and a head that runs to its end does not
/// parse. Blanks and tabs between the parts may be more than one; the value
/// starts after exactly one. A level of more than two digits, a tag or cross
/// reference holding a byte outside printable ASCII, or no tag, is a problem.
[[nodiscard]] LineHead parseLineHead(std::string_view text, bool complete = true);

/// The first carriage return or line feed in [from, end), or end.
[[nodiscard]] const char* findLineEnd(const char* from, const char* end);

/// Whether c is a blank or a tab.
[[nodiscard]] constexpr bool isBlank(char c) { return c == ' ' || c == '\t'; }
/// Whether c ends a line.
[[nodiscard]] constexpr bool isLineEnd(char c) { return c == '\n' || c == '\r'; }

/// Calls visit(number, text) for each line of a whole buffer that is not
/// blank, text without its end and leading blanks, number counted from 1 as
/// the line reader counts (CR LF, LF CR, CR and LF each end one line). When
/// complete is false the buffer is only the start of a file and its last
/// unended line is left out. visit returns false to stop.
template <class Visit>
void forEachLine(std::string_view buffer, bool complete, Visit&& visit) {
  std::size_t number = 1;
  std::size_t i = 0;
  while (i < buffer.size()) {
    while (i < buffer.size() && isBlank(buffer[i])) ++i;
    const char* start = buffer.data() + i;
    const char* end = findLineEnd(start, buffer.data() + buffer.size());
    const auto length = static_cast<std::size_t>(end - start);
    if (end == buffer.data() + buffer.size() && !complete) return;
    if (length > 0 && !visit(number, std::string_view(start, length))) return;
    i += length;
    if (i < buffer.size()) {
      const char first = buffer[i++];
      if (i < buffer.size() && isLineEnd(buffer[i]) && buffer[i] != first) ++i;
      ++number;
    }
  }
}

}  // namespace corvandel::gedcom
