// What a file given to pafcal is, told by its first bytes: a GEDZIP (a zip),
// a GEDCOM file (its first line is "0 HEAD"), or neither.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>
#include <variant>

#include "gedcom/byte_source.h"

namespace corvandel::gedcom {

enum class FileKind { Gedcom, Gedzip, NotGedcom };

/// How many first bytes sniffFileKind needs at most.
inline constexpr std::size_t kSniffBytes = 64 * 1024;

/// The kind of a file from its first bytes (the first kSniffBytes are looked
/// at; fewer are all of a shorter file). A zip starts "PK\3\4". A GEDCOM file, after an optional
/// byte-order mark and any blank lines and leading blanks, starts with the
/// line "0 HEAD", in UTF-8, a one-byte set or UTF-16 of either order (marked
/// or not). Blank lines that fill all the bytes given are NotGedcom.
[[nodiscard]] FileKind sniffFileKind(std::string_view firstBytes);

/// The kind of the data of a fresh source, from its first kSniffBytes; the
/// source's error line when it cannot be read.
[[nodiscard]] std::variant<FileKind, i18n::Message> sniffSource(ByteSource& source);

/// The kind of the file at path (opened as FileSource opens it); an error
/// line naming the file when it cannot be opened or read.
[[nodiscard]] std::variant<FileKind, i18n::Message> sniffFile(const std::filesystem::path& path);

/// The error line for a file that is neither GEDCOM nor GEDZIP:
/// `FILE: not a GEDCOM file (no "0 HEAD" line)`.
[[nodiscard]] i18n::Message notGedcomMessage(std::string_view fileLabel);

}  // namespace corvandel::gedcom
