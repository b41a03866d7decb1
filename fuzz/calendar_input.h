// The database and the options of a calendar fuzz input: four bytes name the
// lengths of INDIV2.DAT and MARR2.DAT (NAME2.DAT takes the rest), the year and
// a run of upcoming days.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "lists/selection.h"
#include "paf/snapshot.h"
#include "pafcal/options.h"

namespace corvandel::fuzz {

struct CalendarInput {
  paf::Snapshot snapshot;
  int year = 1;
  int days = 1;

  /// The options of the input's year: every list kind, milestones for odd
  /// days, and with upcoming the days from a December day of the year.
  [[nodiscard]] pafcal::Options options(bool upcoming) const {
    pafcal::Options options;
    options.year = year;
    options.lists = {lists::ListKind::AllBirthdays, lists::ListKind::LivingBirthdays,
                     lists::ListKind::AllMarriages, lists::ListKind::LivingMarriages,
                     lists::ListKind::AllDeaths};
    options.milestones = (days & 1) != 0;
    options.feb29 = (days & 2) != 0 ? pafcal::Feb29Rule::Mar1 : pafcal::Feb29Rule::Feb28;
    options.weekStart = (days & 4) != 0 ? pafcal::WeekStart::Sunday : pafcal::WeekStart::Monday;
    if (upcoming)
      options.upcoming = pafcal::Upcoming{
          std::chrono::year(year) / std::chrono::December / std::chrono::day(1 + days % 31), days};
    return options;
  }
};

inline std::string takeBytes(const std::uint8_t*& data, std::size_t& size, std::size_t wanted) {
  const std::size_t n = std::min(size, wanted);
  std::string bytes(reinterpret_cast<const char*>(data), n);
  data += n;
  size -= n;
  return bytes;
}

/// Nothing for an input too short, or whose header counts the lists refuse.
inline std::optional<CalendarInput> calendarInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return std::nullopt;
  const std::size_t individualBytes = static_cast<std::size_t>(data[0]) * 92 / 8 + 11;
  const std::size_t marriageBytes = static_cast<std::size_t>(data[1]) * 28 / 8 + 11;
  const int year = 1 + data[2] * 16;
  const int days = 1 + data[3] % 366;
  data += 4;
  size -= 4;
  paf::DatabaseImage image;
  image.individuals = takeBytes(data, size, individualBytes);
  image.marriages = takeBytes(data, size, marriageBytes);
  image.names = takeBytes(data, size, size);
  CalendarInput input{paf::Snapshot(std::move(image)), year, days};
  if (!lists::arraysHold(input.snapshot.individualCount()) ||
      !lists::arraysHold(input.snapshot.marriageCount()))
    return std::nullopt;
  return input;
}

}  // namespace corvandel::fuzz
