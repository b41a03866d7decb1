/*
 * Copies the text, then raises each byte of the copy in place.
 */
#include "tui/ascii_case.h"

namespace corvandel::tui {

std::string upperCaseAscii(std::string_view text) {
  std::string raised(text);
  for (char& c : raised) c = upperCaseAscii(c);
  return raised;
}

}  // namespace corvandel::tui
