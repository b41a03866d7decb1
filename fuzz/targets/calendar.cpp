// pafcal's calendar on any database: the input is cut into INDIV2.DAT,
// MARR2.DAT and NAME2.DAT at two bytes that name the lengths, each list kind
// is made for a year and a run of upcoming days the input also names, and
// every format that writes text is written. Whatever the bytes, nothing may
// crash, and the output must be UTF-8 with no control byte but line ends.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "paf/snapshot.h"
#include "pafcal/calendar.h"
#include "pafcal/formats.h"
#include "text/utf8.h"

namespace {

namespace pafcal = corvandel::pafcal;

std::string take(const std::uint8_t*& data, std::size_t& size, std::size_t wanted) {
  const std::size_t n = std::min(size, wanted);
  std::string bytes(reinterpret_cast<const char*>(data), n);
  data += n;
  size -= n;
  return bytes;
}

void check(const std::string& out) {
  if (!corvandel::text::isUtf8(out)) __builtin_trap();
  for (char c : out)
    if (static_cast<unsigned char>(c) < 32 && c != '\n' && c != '\r') __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const std::size_t individualBytes = static_cast<std::size_t>(data[0]) * 92 / 8 + 11;
  const std::size_t marriageBytes = static_cast<std::size_t>(data[1]) * 28 / 8 + 11;
  const int year = 1 + data[2] * 16;
  const int days = 1 + data[3] % 366;
  data += 4;
  size -= 4;
  corvandel::paf::DatabaseImage image;
  image.individuals = take(data, size, individualBytes);
  image.marriages = take(data, size, marriageBytes);
  image.names = take(data, size, size);
  corvandel::paf::Snapshot snapshot(std::move(image));
  if (!corvandel::lists::arraysHold(snapshot.individualCount()) ||
      !corvandel::lists::arraysHold(snapshot.marriageCount()))
    return 0;

  for (int upcoming = 0; upcoming < 2; ++upcoming) {
    pafcal::Options options;
    options.year = year;
    options.lists = {corvandel::lists::ListKind::AllBirthdays,
                     corvandel::lists::ListKind::LivingBirthdays,
                     corvandel::lists::ListKind::AllMarriages,
                     corvandel::lists::ListKind::LivingMarriages};
    options.milestones = (days & 1) != 0;
    if (upcoming)
      options.upcoming = pafcal::Upcoming{
          std::chrono::year(year) / std::chrono::December / std::chrono::day(1 + days % 31), days};
    const pafcal::Calendar calendar = pafcal::makeCalendar(options, snapshot);
    for (auto write : {pafcal::writeText, pafcal::writeCsv, pafcal::writeJson}) {
      pafcal::StringSink out;
      write(calendar, out);
      check(out.text());
    }
  }
  return 0;
}
