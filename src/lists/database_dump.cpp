#include "lists/database_dump.h"

#include <cstdio>
#include <string_view>

#include "lists/selection.h"
#include "paf/date.h"
#include "paf/display_name.h"
#include "paf/image_records.h"
#include "paf/records.h"
#include "text/ascii_case.h"
#include "text/cp437.h"

namespace corvandel::lists {

// The dump reads every record type of the PAF subsystem.
using namespace paf;

namespace {

std::string verdict(const std::string& whyNot) { return whyNot.empty() ? "yes" : "no (" + whyNot + ")"; }

std::string hexByte(unsigned value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  return {kHex[(value >> 4) & 15], kHex[value & 15]};
}

// A CP437 text in quotes, as UTF-8, with control bytes, quotes and
// backslashes escaped.
std::string inQuotes(std::string_view bytes) {
  std::string out = "\"";
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127)
      out += "\\x" + hexByte(byte);
    else if (c == '"' || c == '\\')
      out += std::string("\\") + c;
    else
      out += text::cp437ToUtf8(std::string_view(&c, 1));
  }
  return out + "\"";
}

std::string flagText(std::uint8_t flag) {
  if (flag == 0) return "none (0x00)";
  if (flag >= 32 && flag < 127)
    return std::string("\"") + static_cast<char>(flag) + "\" (0x" + hexByte(flag) + ")";
  return "0x" + hexByte(flag);
}

std::string dateLines(std::string_view label, const PafDate& date) {
  std::string hex, bits;
  for (std::uint8_t byte : date) {
    if (!hex.empty()) hex += ' ', bits += ' ';
    hex += hexByte(byte);
    bits += byteToBits(byte);
  }
  std::string out = "  " + std::string(label) + hex + "  " + bits;
  if (date == kEmptyDate) return out + "  empty\n";
  const DateParts parts = decodeDate(date);
  out += "\n      day " + std::to_string(parts.day) + ", month " + std::to_string(parts.month);
  if (parts.month > 12) out += " (" + (monthText(parts.month).empty() ? std::string("no word") : monthText(parts.month)) + ")";
  out += ", year " + std::to_string(parts.year) + ", qualifier " + std::to_string(parts.qualifier);
  if (date[3] != 0) out += ", second year +" + std::to_string(date[3]);
  out += ": " + inQuotes(parts.text) + "\n";
  return out;
}

// The individual with RIN rin, as the image holds it.
IndividualRecord individualOf(const DatabaseImage& image, std::int64_t rin) {
  return decodeIndividual(imageRecord<kIndividualRecordLength>(image.individuals, rin + 1));
}

std::string displayNameOf(const DatabaseImage& image, const IndividualRecord& person) {
  return composeDisplayName(nameOfReference(image.names, person.surnameRef),
                            nameOfReference(image.names, person.givenNameRef1),
                            nameOfReference(image.names, person.givenNameRef2),
                            nameOfReference(image.names, person.givenNameRef3), kCp437Names);
}

std::string headerLine(std::string_view fileName, std::string_view bytes, std::size_t length) {
  const auto header = imageRecord<21>(bytes, 1);
  const std::string text(header.begin() + 1, header.begin() + 11);
  return std::string(fileName) + ": " + std::to_string(bytes.size()) + " bytes, " +
         std::to_string(recordsIn(bytes, length)) + " records of " + std::to_string(length) +
         " bytes; header count text " + inQuotes(text) + " = " +
         std::to_string(headerCountValue(bytes)) + "\n";
}

void dumpIndividuals(const DatabaseImage& image, int currentYear, std::string& out) {
  out += headerLine("INDIV2.DAT", image.individuals, kIndividualRecordLength);
  const std::int64_t count = headerCountValue(image.individuals);
  const std::int64_t records = recordsIn(image.individuals, kIndividualRecordLength);
  for (std::int64_t rin = 1; rin + 1 <= records; ++rin) {
    const IndividualRecord r = individualOf(image, rin);
    const std::string surname = nameOfReference(image.names, r.surnameRef);
    const std::string given1 = nameOfReference(image.names, r.givenNameRef1);
    const std::string given2 = nameOfReference(image.names, r.givenNameRef2);
    const std::string given3 = nameOfReference(image.names, r.givenNameRef3);
    out += "RIN " + std::to_string(rin) + ": " +
           inQuotes(composeDisplayName(surname, given1, given2, given3, kCp437Names)) + "\n";
    out += "  flag " + flagText(r.statusFlag) + "; names: surname " + std::to_string(r.surnameRef) +
           " " + inQuotes(surname) + ", given " + std::to_string(r.givenNameRef1) + " " +
           inQuotes(given1) + ", " + std::to_string(r.givenNameRef2) + " " + inQuotes(given2) + ", " +
           std::to_string(r.givenNameRef3) + " " + inQuotes(given3) + "\n";
    out += dateLines("birth ", r.birthDate);
    out += dateLines("death ", r.deathDate);
    const DateParts birth = decodeDate(r.birthDate);
    std::string all;  // why the record is not in the list; empty when it is
    if (rin > count) all = "beyond the header count";
    else if (r.statusFlag == 'D') all = "flag D";
    else if (r.birthDate == kEmptyDate) all = "no birth date";
    else if (!hasDayAndMonth(birth.month, birth.day)) all = "no day or no month";
    std::string living = all;
    if (r.deathDate != kEmptyDate)
      living = "has a death date";
    else if (!bornWithinLivingAge(birth.year, currentYear))
      living = "born more than " + std::to_string(kOldestLivingAge) + " years before " +
               std::to_string(currentYear);
    if (!all.empty() && all != "no day or no month") living = all;
    out += "  lists: all birthdays " + verdict(all) + "; living birthdays " + verdict(living) + "\n";
  }
}

void dumpMarriages(const DatabaseImage& image, int currentYear, std::string& out) {
  out += headerLine("MARR2.DAT", image.marriages, kMarriageRecordLength);
  const std::int64_t count = headerCountValue(image.marriages);
  const std::int64_t records = recordsIn(image.marriages, kMarriageRecordLength);
  for (std::int64_t mrin = 1; mrin + 1 <= records; ++mrin) {
    const MarriageRecord r =
        decodeMarriage(imageRecord<kMarriageRecordLength>(image.marriages, mrin + 1));
    auto spouse = [&](std::int16_t rin) {
      if (rin <= 0) return std::to_string(rin) + " (no spouse)";
      const IndividualRecord person = individualOf(image, rin);
      return std::to_string(rin) + " " + inQuotes(displayNameOf(image, person)) +
             (person.deathDate != kEmptyDate ? " (has a death date)" : "");
    };
    // A missing spouse (RIN 0 or below) counts as living.
    auto spouseLiving = [&](std::int16_t rin) {
      if (rin <= 0) return true;
      return individualOf(image, rin).deathDate == kEmptyDate;
    };
    out += "MRIN " + std::to_string(mrin) + ": spouses " + spouse(r.spouse1Rin) + " and " +
           spouse(r.spouse2Rin) + "\n";
    out += "  flag " + flagText(r.statusFlag) + "\n";
    out += dateLines("date ", r.marriageDate);
    const DateParts date = decodeDate(r.marriageDate);
    const bool noDay = !hasDayAndMonth(date.month, date.day);
    const std::uint8_t upper = text::upperCaseAscii(r.statusFlag);
    std::string all;
    if (mrin > count) all = "beyond the header count";
    else if (upper == 'D') all = "flag D or d";
    else if (noDay) all = "no day or no month";
    std::string living;
    if (mrin > count) living = "beyond the header count";
    else if (r.statusFlag == 'D') living = "flag D";
    else if (upper == 'Y') living = "flag Y or y";
    else if (!marriedWithinLivingYears(date.year, currentYear))
      living = "married more than " + std::to_string(kLongestLivingMarriage) + " years before " +
               std::to_string(currentYear);
    else if (!marriageOfTheLiving(false, spouseLiving(r.spouse1Rin), spouseLiving(r.spouse2Rin)))
      living = "both spouses have a death date";
    else if (noDay) living = "no day or no month";
    out += "  lists: all marriages " + verdict(all) + "; living marriages " + verdict(living) + "\n";
  }
}

void dumpNames(const DatabaseImage& image, std::string& out) {
  const std::int64_t records = recordsIn(image.names, kNameRecordLength);
  out += "NAME2.DAT: " + std::to_string(image.names.size()) + " bytes, " + std::to_string(records) +
         " records of 21 bytes\n";
  for (std::int64_t number = 1; number <= records; ++number) {
    const auto record = imageRecord<kNameRecordLength>(image.names, number);
    const std::string text = decodeNameText(record);
    const std::string stored(record.begin() + 2, record.end());
    out += "name " + std::to_string(number - 1) + ": " + inQuotes(text);
    if (text.empty() && stored.find('\0') == std::string::npos)
      out += "  (no NUL in bytes 3-21: reads as empty; stored " + inQuotes(stored) + ")";
    out += "\n";
  }
}

}  // namespace

std::string dumpDatabase(const DatabaseImage& image, int currentYear) {
  std::string out;
  dumpIndividuals(image, currentYear, out);
  out += "\n";
  dumpMarriages(image, currentYear, out);
  out += "\n";
  dumpNames(image, out);
  return out;
}

}  // namespace corvandel::lists
