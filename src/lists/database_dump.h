// A readable listing of every record of a PAF database, for finding out why a
// person or a marriage is or is not in a list. It lives with the lists so that
// it judges by their limits.
#pragma once

#include <string>

#include "paf/database_writer.h"

namespace corvandel::lists {

/// Every record of the three files decoded, as UTF-8 text: the headers and
/// their counts, each individual (flag, name references and texts, display
/// name, birth and death dates as bytes, bits, parts and text), each marriage
/// (spouses, date, flag) and each NAME2.DAT record, with whether each record
/// is in each of the four lists in currentYear, and why not. Control bytes in
/// names are shown as \xHH, never sent raw.
[[nodiscard]] std::string dumpDatabase(const paf::DatabaseImage& image, int currentYear);

}  // namespace corvandel::lists
