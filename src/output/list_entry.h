// One entry of a list as every writer shows it: the date column and the text
// written from column 20, the RIN or MRIN column followed by the names.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "lists/list_kind.h"
#include "lists/selection.h"
#include "paf/record_source.h"

namespace corvandel::output {

/// One entry of a list, built from its records when a writer asks for it.
struct ListEntry {
  std::string dateText;
  std::int16_t day = 0;
  std::int16_t month = 0;
  std::int16_t year = 0;
  /// The number column and the names. Names are database text: write it with
  /// writeLiteral, so that control bytes inside them never act.
  std::string entryText;
  /// The text a comma-delimited line puts between double quotes.
  std::string csvText;
};

/// The number right-aligned in five places and one blank; longer numbers keep
/// their last digits (the last six characters of blanks, digits and a blank).
[[nodiscard]] std::string idField(std::int32_t recordNumber);

/// The heading row of a birthday or an anniversary list (31 characters).
[[nodiscard]] std::string_view columnHeading(lists::ListKind kind);

/// Reads the entry's records again and builds it: the individual recordId of a
/// birthday list, or the marriage recordId of an anniversary list with its
/// spouses (a spouse RIN of 0 or below is written "Unknown"). Nothing when the
/// user gave up at a fault report.
[[nodiscard]] std::optional<ListEntry> buildListEntry(paf::RecordSource& source,
                                                      lists::ListKind kind,
                                                      std::int32_t recordId);

/// The entry at index i (1 to keptCount) of the list being written, built
/// afresh at each call; nothing when the user gave up at a fault report.
using EntrySource = std::function<std::optional<ListEntry>(std::int32_t i)>;

/// The entries of a sorted list, each rebuilt from the database when asked for.
/// The record source and the list must outlive the entry source.
[[nodiscard]] EntrySource databaseEntries(paf::RecordSource& source, lists::ListKind kind,
                                          const lists::SelectedList& list);

}  // namespace corvandel::output
