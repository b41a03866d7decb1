// The character set a GEDCOM file is written in, decided from its first bytes:
// a byte-order mark, else the zero bytes of UTF-16 around a "0", else the
// HEAD's CHAR line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvandel::gedcom {

enum class Charset {
  Utf8,
  Utf16Le,
  Utf16Be,
  Ansel,
  Ascii,  // bytes above 127 read as CP1252
  Cp1252,
  Cp437,
  Latin1,
  MacRoman,
};

/// The set's name as a warning names it ("UTF-8", "CP1252", "Mac OS Roman").
[[nodiscard]] std::string_view charsetName(Charset charset);

/// The set a CHAR value names (any case, outer blanks ignored): UTF-8 for
/// "UNICODE", as on a file of single bytes; nothing for a value not known.
[[nodiscard]] std::optional<Charset> charsetOfDeclaration(std::string_view value);

/// How many bytes the look-ahead reads at most to find the CHAR line.
inline constexpr std::size_t kLookAheadBytes = 64 * 1024;

/// What the first bytes of a file tell of its character set.
struct CharsetDecision {
  Charset charset = Charset::Utf8;
  std::size_t markBytes = 0;  // the byte-order mark, to be skipped
  /// False when the look-ahead ended inside HEAD before any CHAR line: the
  /// reader still takes a CHAR line it meets later in HEAD.
  bool settled = true;
  /// A CHAR value not in the table (the file is then read as UTF-8 when the
  /// look-ahead was valid UTF-8, else as CP1252), and its line.
  std::optional<std::string> unknownDeclaration;
  std::uint64_t declarationLine = 0;
  /// Whether the bytes looked at are valid UTF-8 (a character cut at the end
  /// of an unfinished look-ahead counts as valid).
  bool lookAheadIsUtf8 = true;
};

/// Decides from the first bytes of a file (complete: they are the whole file).
[[nodiscard]] CharsetDecision decideCharset(std::string_view firstBytes, bool complete);

/// The set for a CHAR value met late (after the look-ahead) or found unknown:
/// its table entry, else UTF-8 when lookAheadIsUtf8, else CP1252.
[[nodiscard]] Charset charsetForDeclaration(std::string_view value, bool lookAheadIsUtf8);

}  // namespace corvandel::gedcom
