// pafcal's calendar on any database, made for a year and for a run of
// upcoming days, written as text, CSV and JSON. Whatever the bytes, nothing may
// crash, and the output must be UTF-8 with no control byte but line ends.
#include <cstddef>
#include <cstdint>

#include "calendar_input.h"
#include "pafcal/calendar.h"
#include "pafcal/formats.h"
#include "pafcal/paf_folder_records.h"
#include "text/utf8.h"

namespace {

void check(const std::string& out) {
  if (!corvandel::text::isUtf8(out)) __builtin_trap();
  for (char c : out)
    if (static_cast<unsigned char>(c) < 32 && c != '\n' && c != '\r') __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace pafcal = corvandel::pafcal;
  std::optional<corvandel::fuzz::CalendarInput> input = corvandel::fuzz::calendarInput(data, size);
  if (!input) return 0;
  for (bool upcoming : {false, true}) {
    pafcal::PafFolderRecords records(input->snapshot, "0123456789abcdef");
    const pafcal::Calendar calendar = pafcal::makeCalendar(input->options(upcoming), records);
    for (auto write : {pafcal::writeText, pafcal::writeCsv, pafcal::writeJson}) {
      pafcal::StringSink out;
      write(calendar, out);
      check(out.text());
    }
  }
  return 0;
}
