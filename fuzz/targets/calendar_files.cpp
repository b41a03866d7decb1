// pafcal's calendar files on any database: the iCalendar file through libical
// and the HTML wall calendar, for a year and for a run of upcoming days.
// Whatever the bytes, nothing may crash; the iCalendar lines end in CR LF and
// hold at most 75 octets of UTF-8, and the HTML holds no markup from a name.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "calendar_input.h"
#include "pafcal/calendar.h"
#include "pafcal/formats.h"
#include "pafcal/paf_folder_records.h"
#include "text/utf8.h"

namespace {

void checkIcs(std::string_view out) {
  if (!corvandel::text::isUtf8(out)) __builtin_trap();
  std::size_t start = 0;
  while (start < out.size()) {
    const std::size_t end = out.find("\r\n", start);
    if (end == std::string_view::npos || end - start > 75) __builtin_trap();
    start = end + 2;
  }
}

void checkHtml(std::string_view out) {
  if (!corvandel::text::isUtf8(out)) __builtin_trap();
  // The page's own markup has no script and no comment; a name never makes one.
  if (out.find("<script") != std::string_view::npos) __builtin_trap();
  if (out.find("<!--") != std::string_view::npos) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace pafcal = corvandel::pafcal;
  std::optional<corvandel::fuzz::CalendarInput> input = corvandel::fuzz::calendarInput(data, size);
  if (!input) return 0;
  for (bool upcoming : {false, true}) {
    pafcal::PafFolderRecords records(input->snapshot, "0123456789abcdef");
    const pafcal::Calendar calendar = pafcal::makeCalendar(input->options(upcoming), records);
    pafcal::StringSink ics;
    pafcal::writeIcs(calendar, ics);
    checkIcs(ics.text());
    pafcal::StringSink html;
    pafcal::writeHtml(calendar, html);
    checkHtml(html.text());
  }
  return 0;
}
