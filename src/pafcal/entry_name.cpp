#include "pafcal/entry_name.h"

namespace corvandel::pafcal {

std::string shownName(const NamedPerson& person) {
  if (person.missing) return "Unknown";
  if (!person.name.empty()) return person.name;
  return "(no name, " + person.ref.label + ")";
}

std::string entryName(const CalendarEntry& entry) {
  if (!entry.isMarriage()) return shownName(entry.person);
  return shownName(entry.spouse1) + " and " + shownName(entry.spouse2);
}

}  // namespace corvandel::pafcal
