#include "pafcal/find_people.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "pafcal/entry_name.h"

namespace corvandel::pafcal {

namespace {

std::string yearText(const gedcom::KeptDate& date) {
  return date.present && date.countedYear != 0 ? std::to_string(date.countedYear) : std::string();
}

}  // namespace

std::string searchKey(std::string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  icu::UnicodeString decomposed = icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
  if (U_SUCCESS(status)) decomposed = nfd->normalize(decomposed, status);
  icu::UnicodeString bare;
  for (std::int32_t i = 0; i < decomposed.length();) {
    const UChar32 c = decomposed.char32At(i);
    if (u_charType(c) != U_NON_SPACING_MARK) bare.append(c);
    i += U16_LENGTH(c);
  }
  bare.foldCase();
  std::string key;
  bare.toUTF8String(key);
  return key;
}

std::vector<std::string> findPeople(const gedcom::FamilyTree& tree, std::string_view text,
                                    bool includePrivate) {
  const std::string wanted = searchKey(text);
  std::vector<std::string> lines;
  for (const gedcom::Individual& person : tree.individuals) {
    if (person.isPrivate && !includePrivate) continue;
    const std::string_view name = tree.text(person.name);
    if (searchKey(name).find(wanted) == std::string::npos) continue;
    const std::string xref(tree.text(person.xref));
    NamedPerson named{{xref, xref.empty() ? "line " + std::to_string(person.line) : xref},
                      std::string(name), false};
    lines.push_back(xref + "\t" + shownName(named) + "\t" + yearText(person.birth) + "\t" +
                    yearText(person.death));
  }
  return lines;
}

}  // namespace corvandel::pafcal
