/*
 * Turns a record number into the texts that the writers put out. buildListEntry reads the
 * individual, or the marriage and then its spouses, and composes the date, the entry text and the
 * comma-delimited text; databaseEntries wraps it as a function called by list position. A read or
 * name lookup that yields nothing ends the build at once, so callers get a complete entry or none.
 */
#include "output/list_entry.h"

#include "paf/date.h"
#include "paf/display_name.h"
#include "tui/screen_model.h"

namespace corvandel::output {

namespace {

// The digits of a positive number: its numberText without the sign place.
[[nodiscard]] std::string digitsOf(std::int32_t number) {
  return tui::numberText(number).substr(1);
}

void takeDate(ListEntry& entry, const paf::PafDate& date) {
  paf::DateParts parts = paf::decodeDate(date);
  entry.dateText = std::move(parts.text);
  entry.day = parts.day;
  entry.month = parts.month;
  entry.year = parts.year;
}

// "NAME (rin)" for a spouse, or "Unknown" for a missing one; nothing when the
// user gave up.
[[nodiscard]] std::optional<std::string> spouseText(paf::RecordSource& source, std::int16_t rin) {
  // Tested before the read, so a missing spouse costs no database access and cannot cause a fault
  // report.
  if (rin <= 0) return std::string("Unknown");
  std::optional<paf::IndividualRecord> spouse = source.readIndividual(rin);
  if (!spouse) return std::nullopt;
  std::optional<std::string> name = paf::formatName(source, *spouse, paf::kCp437Names);
  if (!name) return std::nullopt;
  return *name + " (" + digitsOf(rin) + ")";
}

}  // namespace

std::string idField(std::int32_t recordNumber) {
  // The six blanks make the field long enough for the cut at any digit count. Number 123 gives "
  // 123 " and 123456 gives "23456 ", its first digit lost.
  const std::string field = "      " + digitsOf(recordNumber) + " ";
  return field.substr(field.size() - 6);
}

std::string_view columnHeading(lists::ListKind kind) {
  return lists::isBirthdayList(kind) ? "  Date               RIN   Name"
                                     : "  Date              MRIN   Name";
}

std::optional<ListEntry> buildListEntry(paf::RecordSource& source, lists::ListKind kind,
                                        std::int32_t recordId) {
  ListEntry entry;
  if (lists::isBirthdayList(kind)) {
    std::optional<paf::IndividualRecord> individual = source.readIndividual(recordId);
    if (!individual) return std::nullopt;
    takeDate(entry, individual->birthDate);
    std::optional<std::string> name = paf::formatName(source, *individual, paf::kCp437Names);
    if (!name) return std::nullopt;
    entry.csvText = *name + " (" + digitsOf(recordId) + ")";
    entry.entryText = idField(recordId) + *name;
    return entry;
  }
  std::optional<paf::MarriageRecord> marriage = source.readMarriage(recordId);
  if (!marriage) return std::nullopt;
  takeDate(entry, marriage->marriageDate);
  std::optional<std::string> first = spouseText(source, marriage->spouse1Rin);
  if (!first) return std::nullopt;
  std::optional<std::string> second = spouseText(source, marriage->spouse2Rin);
  if (!second) return std::nullopt;
  entry.entryText = idField(recordId) + *first + " and " + *second;
  // Unlike a birthday entry, which moves the number behind the name for this text, an anniversary
  // entry uses one text for both; csvLine strips the padding in front.
  entry.csvText = entry.entryText;
  return entry;
}

EntrySource databaseEntries(paf::RecordSource& source, lists::ListKind kind,
                            const lists::SelectedList& list) {
  // Positions count from 1 and index recordIds directly, so element 0 is not an entry of the list.
  // Source and list are held by reference, and nothing is read until the function is called.
  return [&source, kind, &list](std::int32_t i) {
    return buildListEntry(source, kind, list.recordIds[static_cast<std::size_t>(i)]);
  };
}

}  // namespace corvandel::output
