// CP437 text and UTF-8: names in fixtures are typed in UTF-8 and stored as
// the CP437 bytes of a PAF database; dumps and exports turn them back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvandel::paf {

/// The CP437 bytes of a UTF-8 text. Characters below 128 stay as they are
/// (control characters included); nothing when the text is not valid UTF-8 or
/// holds a character that CP437 lacks, with that character in bad.
[[nodiscard]] std::optional<std::string> utf8ToCp437(std::string_view text, std::string& bad);

/// The UTF-8 text of CP437 bytes; bytes below 128 stay as they are.
[[nodiscard]] std::string cp437ToUtf8(std::string_view text);

}  // namespace corvandel::paf
