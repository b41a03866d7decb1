/*
 * Raises a copy of the text byte by byte, leaving the input unchanged.
 */
#include "text/ascii_case.h"

namespace corvandel::text {

std::string upperCaseAscii(std::string_view text) {
  std::string raised(text);
  for (char& c : raised) c = upperCaseAscii(c);
  return raised;
}

}  // namespace corvandel::text
