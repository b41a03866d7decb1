// What a record says of itself beyond its events: the UID programs keep for
// it across exports, and whether it is marked private.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvandel::gedcom {

/// A UID or _UID value as an event's UID uses it: braces and dashes dropped,
/// 32 to 36 hexadecimal digits, lower-cased; nothing for any other value.
[[nodiscard]] std::optional<std::string> usableUid(std::string_view value);

/// usableUid into digits, which it replaces; false (digits left alone) for
/// any other value.
[[nodiscard]] bool usableUidInto(std::string_view value, std::string& digits);

/// Whether a RESN value (a list such as "CONFIDENTIAL, LOCKED", any case)
/// holds "confidential" or "privacy".
[[nodiscard]] bool marksPrivate(std::string_view value);

}  // namespace corvandel::gedcom
