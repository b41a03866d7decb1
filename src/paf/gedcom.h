// Export of a PAF database as GEDCOM 5.5.1 in UTF-8, for other programs that
// take a family file (benchmarks compare against them).
#pragma once

#include <optional>
#include <string>

#include "paf/database_writer.h"
#include "paf/records.h"

namespace corvandel::paf {

/// A date in GEDCOM form ("15 MAR 1950", "ABT 1850", "AFT JUN 1776",
/// "12 FEB 1700/01", and with no year "15 MAR"), or nothing when GEDCOM cannot
/// hold it: the empty date, a status code, or no year and no day or month. A
/// day without a month is left out.
[[nodiscard]] std::optional<std::string> gedcomDate(const PafDate& date);

/// Every individual up to the header count (NAME "Given /Surname/", BIRT and
/// DEAT dates) and every marriage (FAM with HUSB and WIFE for the two spouses,
/// MARR DATE, and DIV Y for a marriage flagged "Y" or "y", one that ended);
/// records flagged "D" and all-zero records are left out.
[[nodiscard]] std::string exportGedcom(const DatabaseImage& image);

}  // namespace corvandel::paf
