// Display names: given names in order, then the surname in capitals.
#include "paf/display_name.h"

#include "tui/ascii_case.h"

namespace corvandel::paf {

std::string composeDisplayName(std::string_view surname, std::string_view given1,
                               std::string_view given2, std::string_view given3) {
  std::string name = tui::upperCaseAscii(surname);
  for (std::string_view given : {given3, given2, given1})
    if (!given.empty()) name = std::string(given) + " " + name;
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

std::optional<std::string> formatName(Database& database, const IndividualRecord& individual) {
  // Read in the order surname, third, second, first given name.
  const std::optional<std::string> surname = database.readNameText(individual.surnameRef);
  if (!surname) return std::nullopt;
  const std::optional<std::string> given3 = database.readNameText(individual.givenNameRef3);
  if (!given3) return std::nullopt;
  const std::optional<std::string> given2 = database.readNameText(individual.givenNameRef2);
  if (!given2) return std::nullopt;
  const std::optional<std::string> given1 = database.readNameText(individual.givenNameRef1);
  if (!given1) return std::nullopt;
  return composeDisplayName(*surname, *given1, *given2, *given3);
}

}  // namespace corvandel::paf
