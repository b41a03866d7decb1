// pafcal on any bytes as a GEDCOM file: the lines, the records, every list and
// a family's circle, written in all five formats. Whatever the bytes, nothing
// may crash or leak, and the text formats stay UTF-8 without control bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "gedcom/family_circle.h"
#include "gedcom/line_reader.h"
#include "gedcom/memory_source.h"
#include "gedcom/tree_reader.h"
#include "pafcal/calendar.h"
#include "pafcal/formats.h"
#include "pafcal/gedcom_records.h"
#include "pafcal/warning_log.h"
#include "text/utf8.h"

namespace {

namespace pafcal = corvandel::pafcal;
namespace gedcom = corvandel::gedcom;
using corvandel::lists::ListKind;

void checkText(std::string_view out) {
  if (!corvandel::text::isUtf8(out)) __builtin_trap();
  for (char c : out)
    if (static_cast<unsigned char>(c) < 32 && c != '\n' && c != '\r') __builtin_trap();
}

pafcal::Options optionsFor(std::uint8_t knob, bool upcoming) {
  pafcal::Options options;
  options.year = 1900 + knob % 200;
  options.lists = {ListKind::AllBirthdays, ListKind::LivingBirthdays, ListKind::AllMarriages,
                   ListKind::LivingMarriages, ListKind::AllDeaths};
  options.milestones = (knob & 1) != 0;
  options.includePrivate = (knob & 2) != 0;
  if (upcoming)
    options.upcoming = pafcal::Upcoming{
        std::chrono::year(options.year) / std::chrono::December / 20, 1 + knob % 30};
  return options;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::uint8_t knob = data[0];
  // Small reads, as a pipe or an inflating zip gives them.
  gedcom::MemorySource source(std::string(reinterpret_cast<const char*>(data) + 1, size - 1),
                              1 + knob % 61);
  pafcal::WarningLog warnings;
  gedcom::LineReader reader(source, "fuzz.ged", warnings, 4096);
  gedcom::FamilyTree tree = gedcom::readFamilyTree(reader, "fuzz.ged", warnings);
  for (const std::string& line : warnings.lines()) checkText(line);
  const std::size_t people = tree.individuals.size();
  pafcal::GedcomRecords records(std::move(tree), "0123456789abcdef", (knob & 2) != 0);
  if (people > 0 && (knob & 4) != 0)
    records.keepOnly(gedcom::familyCircle(records.tree(), knob % people, knob % 21));
  for (bool upcoming : {false, true}) {
    const pafcal::Calendar calendar = pafcal::makeCalendar(optionsFor(knob, upcoming), records);
    for (auto write : {pafcal::writeText, pafcal::writeCsv, pafcal::writeJson}) {
      pafcal::StringSink out;
      write(calendar, out);
      checkText(out.text());
    }
    pafcal::StringSink ics;
    pafcal::writeIcs(calendar, ics);
    if (!corvandel::text::isUtf8(ics.text())) __builtin_trap();
    pafcal::StringSink html;
    pafcal::writeHtml(calendar, html);
    if (!corvandel::text::isUtf8(html.text())) __builtin_trap();
    if (html.text().find("<script") != std::string::npos) __builtin_trap();
  }
  return 0;
}
