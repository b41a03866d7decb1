// Text that came from a file, made fit to stand in a line on a terminal: no
// control character and no byte that is not UTF-8 reaches the terminal, so a
// name or value cannot drive it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace corvandel::text {

/// The text with each control character (C0, DEL, C1) made '?' and each byte
/// that starts no UTF-8 character made badByte. With a limit, the text stops
/// once it holds limit bytes or more, and "..." follows when some was left out.
[[nodiscard]] std::string printableText(std::string_view text, std::string_view badByte,
                                        std::size_t limit = std::string_view::npos);

}  // namespace corvandel::text
