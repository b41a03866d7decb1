#include "paf/gedcom.h"

#include <algorithm>
#include <map>
#include <vector>

#include "paf/date.h"
#include "paf/image_records.h"
#include "paf/records.h"
#include "text/cp437.h"

namespace corvandel::paf {
namespace {

// A name text as a GEDCOM line value: UTF-8, control bytes as blanks, "@" doubled.
std::string lineValue(std::string_view cp437) {
  std::string out;
  for (char c : cp437) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127)
      out += ' ';
    else if (c == '@')
      out += "@@";
    else
      out += text::cp437ToUtf8(std::string_view(&c, 1));
  }
  return out;
}

std::string trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

template <class Record>
bool allZero(const Record& bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; });
}

void event(std::string& out, std::string_view tag, const PafDate& date) {
  if (date == kEmptyDate) return;
  if (const std::optional<std::string> text = gedcomDate(date))
    out += "1 " + std::string(tag) + "\n2 DATE " + *text + "\n";
  else
    out += "1 " + std::string(tag) + " Y\n";  // the event is known, its date not
}

}  // namespace

std::optional<std::string> gedcomDate(const PafDate& date) {
  const DateParts parts = decodeDate(date);
  if (parts.month > 12) return std::nullopt;
  static constexpr const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                            "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  // A day and a month with no year, as exporters write it: "15 MAR".
  if (parts.year == 0) {
    if (parts.month == 0 || parts.day == 0) return std::nullopt;
    return std::to_string(parts.day) + " " + kMonths[parts.month - 1];
  }
  std::string text;
  if (parts.qualifier == 0) text = "BEF ";
  if (parts.qualifier == 1) text = "ABT ";
  if (parts.qualifier == 3) text = "AFT ";
  if (parts.month != 0) {
    if (parts.day != 0) text += std::to_string(parts.day) + " ";
    text += std::string(kMonths[parts.month - 1]) + " ";
  }
  text += std::to_string(parts.year);
  // GEDCOM's double year is the next year, written with its last two digits.
  if (date[3] == 1) {
    const std::string next = std::to_string((parts.year + 1) % 100);
    text += next.size() < 2 ? "/0" : "/";
    text += next;
  }
  return text;
}

std::string exportGedcom(const DatabaseImage& image) {
  const std::int64_t individualCount =
      std::min(headerCountValue(image.individuals), recordsIn(image.individuals, kIndividualRecordLength) - 1);
  const std::int64_t marriageCount =
      std::min(headerCountValue(image.marriages), recordsIn(image.marriages, kMarriageRecordLength) - 1);

  std::map<std::int64_t, IndividualRecord> individuals;
  for (std::int64_t rin = 1; rin <= individualCount; ++rin) {
    const auto bytes = imageRecord<kIndividualRecordLength>(image.individuals, rin + 1);
    const IndividualRecord record = decodeIndividual(bytes);
    if (allZero(bytes) || record.statusFlag == 'D') continue;
    individuals.emplace(rin, record);
  }
  struct Family {
    std::int64_t mrin;
    MarriageRecord record;
  };
  std::vector<Family> families;
  std::map<std::int64_t, std::vector<std::int64_t>> spouseOf;
  for (std::int64_t mrin = 1; mrin <= marriageCount; ++mrin) {
    const auto bytes = imageRecord<kMarriageRecordLength>(image.marriages, mrin + 1);
    const MarriageRecord record = decodeMarriage(bytes);
    if (allZero(bytes) || record.statusFlag == 'D') continue;
    families.push_back({mrin, record});
    for (std::int64_t rin : {std::int64_t{record.spouse1Rin}, std::int64_t{record.spouse2Rin}})
      if (individuals.count(rin) != 0) spouseOf[rin].push_back(mrin);
  }

  std::string out =
      "0 HEAD\n1 SOUR PAFTOOL\n2 NAME paftool\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n"
      "1 CHAR UTF-8\n";
  for (const auto& [rin, person] : individuals) {
    out += "0 @I" + std::to_string(rin) + "@ INDI\n";
    std::string given;
    for (std::int16_t reference : {person.givenNameRef1, person.givenNameRef2, person.givenNameRef3}) {
      const std::string text = trimmed(lineValue(nameOfReference(image.names, reference)));
      if (!text.empty()) given += (given.empty() ? "" : " ") + text;
    }
    const std::string surname = trimmed(lineValue(nameOfReference(image.names, person.surnameRef)));
    if (!given.empty() || !surname.empty())
      out += "1 NAME " + given + (given.empty() ? "" : " ") + "/" + surname + "/\n";
    event(out, "BIRT", person.birthDate);
    event(out, "DEAT", person.deathDate);
    for (std::int64_t mrin : spouseOf[rin]) out += "1 FAMS @F" + std::to_string(mrin) + "@\n";
  }
  for (const Family& family : families) {
    out += "0 @F" + std::to_string(family.mrin) + "@ FAM\n";
    if (individuals.count(family.record.spouse1Rin) != 0)
      out += "1 HUSB @I" + std::to_string(family.record.spouse1Rin) + "@\n";
    if (individuals.count(family.record.spouse2Rin) != 0)
      out += "1 WIFE @I" + std::to_string(family.record.spouse2Rin) + "@\n";
    event(out, "MARR", family.record.marriageDate);
    // The flag Y marks a marriage that ended.
    if (family.record.statusFlag == 'Y' || family.record.statusFlag == 'y') out += "1 DIV Y\n";
  }
  out += "0 TRLR\n";
  return out;
}

}  // namespace corvandel::paf
