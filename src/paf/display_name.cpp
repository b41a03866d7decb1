// Display names: given names in order, then the surname in capitals.
#include "paf/display_name.h"

#include "text/ascii_case.h"

namespace corvandel::paf {

namespace {
// The parameter named text does not get in the way of the namespace: a name before :: is looked up
// only among namespaces, types and templates.
std::string upperCaseAscii(std::string_view text) { return text::upperCaseAscii(text); }
std::string asIs(std::string_view text) { return std::string(text); }
}  // namespace

// A const object is local to its source file by default; the extern declaration in the header is
// what lets other files use this one.
const NameRules kCp437Names{&upperCaseAscii, &asIs};

std::string composeDisplayName(std::string_view surname, std::string_view given1,
                               std::string_view given2, std::string_view given3,
                               const NameRules& rules) {
  // The name grows from the back, so the third given name is put in front first and the first one
  // last. Smith with John, nothing and Paul goes from "SMITH" to "Paul SMITH" to "John Paul
  // SMITH". With no surname, the blank left at the end is removed.
  std::string name = rules.surname(surname);
  for (std::string_view given : {given3, given2, given1})
    if (!given.empty()) name = rules.given(given) + " " + name;
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

// Stops at the first read that gives nothing, so the later parts are not asked for. An empty text
// is a normal result and is left out when the name is composed.
std::optional<std::string> formatName(RecordSource& source, const IndividualRecord& individual,
                                      const NameRules& rules) {
  // Read in the order surname, third, second, first given name.
  const std::optional<std::string> surname = source.readNameText(individual.surnameRef);
  if (!surname) return std::nullopt;
  const std::optional<std::string> given3 = source.readNameText(individual.givenNameRef3);
  if (!given3) return std::nullopt;
  const std::optional<std::string> given2 = source.readNameText(individual.givenNameRef2);
  if (!given2) return std::nullopt;
  const std::optional<std::string> given1 = source.readNameText(individual.givenNameRef1);
  if (!given1) return std::nullopt;
  return composeDisplayName(*surname, *given1, *given2, *given3, rules);
}

}  // namespace corvandel::paf
