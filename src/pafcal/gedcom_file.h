// Reading a GEDCOM file given on the command line into its family tree: the
// file opened as a plain file (or, once told by its first bytes, as a GEDZIP),
// its lines read once, front to back.
#pragma once

#include <filesystem>
#include <variant>

#include "gedcom/family_tree.h"
#include "gedcom/warning_sink.h"
#include "i18n/message.h"

namespace corvandel::pafcal {

struct LoadedGedcom {
  gedcom::FamilyTree tree;
  std::filesystem::path file;  // canonical when it could be made so
};

/// Reads the GEDCOM file at path; its warnings go to warnings. An error line
/// naming the file, still to be translated, when it cannot be opened or read,
/// or is no GEDCOM file (its first line is not "0 HEAD").
[[nodiscard]] std::variant<LoadedGedcom, i18n::Message> loadGedcom(
    const std::filesystem::path& path, gedcom::WarningSink& warnings);

}  // namespace corvandel::pafcal
