// The display name of a GEDCOM NAME value: "Given names /Surname/ suffix" is
// shown "Given names SURNAME suffix", the surname in capitals.
#pragma once

#include <string>
#include <string_view>

namespace corvandel::gedcom {

/// The display name of a NAME value (UTF-8, NFC). The first pair of slashes
/// holds the surname; what follows it, slashes and all, is the suffix; a lone
/// slash starts a surname that runs to the end; a value without slashes is all
/// given names. The surname is raised code point by code point by Unicode's
/// simple upper-case mapping (ß stays). Control characters become blanks,
/// runs of blanks one, and the ends are trimmed: an empty value or "//" gives
/// an empty name.
[[nodiscard]] std::string displayName(std::string_view value);

/// displayName into name, which it replaces (its room is kept for the next).
void displayNameInto(std::string_view value, std::string& name);

}  // namespace corvandel::gedcom
