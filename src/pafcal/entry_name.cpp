#include "pafcal/entry_name.h"

namespace corvandel::pafcal {

std::string shownName(const NamedPerson& person, const NameWords& words) {
  if (person.missing) return std::string(words.unknown);
  if (!person.name.empty()) return person.name;
  std::string text(words.noName);
  if (const std::size_t at = text.find("%s"); at != std::string::npos)
    text.replace(at, 2, person.ref.label);
  return text;
}

std::string entryName(const CalendarEntry& entry, const NameWords& words) {
  if (!entry.isMarriage()) return shownName(entry.person, words);
  return shownName(entry.spouse1, words) + std::string(words.join) +
         shownName(entry.spouse2, words);
}

}  // namespace corvandel::pafcal
