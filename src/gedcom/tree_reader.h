// Reading a GEDCOM file's lines into its family tree, in one pass: the INDI and
// FAM records give the few fields the lists use; every other record and
// substructure is skipped unread.
#pragma once

#include <string>

#include "gedcom/family_tree.h"
#include "gedcom/line_reader.h"
#include "gedcom/warning_sink.h"

namespace corvandel::gedcom {

/// The individuals and families of the reader's lines, in the file's order.
/// Names, the first dated BIRT and DEAT, whether one is not living, RESN,
/// UID or _UID of each individual; partners, the marriage date, the end of a
/// marriage, RESN and UID of each family; FAMC and CHIL as child links.
/// Pointers are resolved once everything is read (a pointer to no record is a
/// missing partner, with a warning); a cross reference that a record before
/// already has is dropped, with a warning; so is a UID that two records share.
/// Warnings name the record ("I12: ...") or the line ("FILE:LINE: ...").
/// When the reader's source fails, what was read before stays (see
/// LineReader::error).
[[nodiscard]] FamilyTree readFamilyTree(LineReader& reader, const std::string& fileLabel,
                                        WarningSink& warnings);

}  // namespace corvandel::gedcom
