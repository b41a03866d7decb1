#include "lists/selection.h"

#include <utility>

#include "lists/progress.h"
#include "paf/date.h"
#include "tui/ascii_case.h"

namespace corvandel::lists {

namespace {

void keep(SelectedList& list, const paf::DateParts& date, std::int32_t recordNumber) {
  ++list.keptCount;
  list.sortKeys[static_cast<std::size_t>(list.keptCount)] =
      sortKey(date.month, date.day, date.year);
  list.recordIds[static_cast<std::size_t>(list.keptCount)] = recordNumber;
}

// The arrays for a header count, or nothing once fault 9 has been reported: no
// retry can make the arrays larger, so the report always ends the list.
[[nodiscard]] std::optional<SelectedList> arraysOrReport(tui::FaultReport& report,
                                                         std::int32_t count) {
  tui::Result<SelectedList> arrays = createListArrays(count);
  if (!arrays.ok()) {
    report.show(arrays.fault());
    return std::nullopt;
  }
  return std::move(arrays).value();
}

// Whether the individual counts as living for the marriage test: a missing
// spouse (RIN 0 or below) does, and is not read. Nothing when the user gave up.
[[nodiscard]] std::optional<bool> spouseLiving(paf::Database& database, std::int16_t rin) {
  if (rin <= 0) return true;
  std::optional<paf::IndividualRecord> spouse = database.readIndividual(rin);
  if (!spouse) return std::nullopt;
  return spouse->deathDate == paf::kEmptyDate;
}

// The progress display of a pass. A fault report during a read draws over the
// rows and changes the colours; the scale is then written again.
class ProgressRows {
 public:
  explicit ProgressRows(tui::Pc& pc) : pc_(pc) { begin(); }
  void show(std::int32_t n, std::int32_t total) {
    if (pc_.screen().version() != drawn_) begin();
    showProgress(pc_, n, total);
    drawn_ = pc_.screen().version();
  }

 private:
  void begin() {
    beginProgress(pc_.screen());
    drawn_ = pc_.screen().version();
  }
  tui::Pc& pc_;
  std::uint64_t drawn_ = 0;
};

}  // namespace

std::int32_t sortKey(int month, int day, int year) {
  return static_cast<std::int32_t>(month) * 1'000'000 + static_cast<std::int32_t>(day) * 10'000 +
         static_cast<std::int32_t>(year);
}

tui::Result<SelectedList> createListArrays(std::int32_t count) {
  if (count < 0 || count >= kMaxListEntries) return tui::Fault{tui::faults::kSubscript};
  SelectedList list;
  list.sortKeys.assign(static_cast<std::size_t>(count) + 1, 0);
  list.recordIds.assign(static_cast<std::size_t>(count) + 1, 0);
  return list;
}

std::optional<SelectedList> selectBirthdays(tui::Pc& pc, tui::FaultReport& report,
                                            paf::Database& database, ListKind kind,
                                            std::int32_t individualCount, int currentYear) {
  std::optional<SelectedList> list = arraysOrReport(report, individualCount);
  if (!list) return std::nullopt;
  const bool livingOnly = kind == ListKind::LivingBirthdays;
  ProgressRows progress(pc);
  const std::int32_t limit = individualCount;
  for (std::int32_t rin = 1; rin <= limit; ++rin) {
    progress.show(rin, limit);
    std::optional<paf::IndividualRecord> individual = database.readIndividual(rin);
    if (!individual) return std::nullopt;
    if (individual->statusFlag == 'D') continue;
    if (individual->birthDate == paf::kEmptyDate) continue;
    if (livingOnly && individual->deathDate != paf::kEmptyDate) continue;
    const paf::DateParts date = paf::decodeDate(individual->birthDate);
    if (livingOnly && currentYear - date.year > kOldestLivingAge) continue;
    if (date.month == 0 || date.day == 0) continue;
    keep(*list, date, rin);
  }
  return list;
}

std::optional<SelectedList> selectMarriages(tui::Pc& pc, tui::FaultReport& report,
                                            paf::Database& database, ListKind kind,
                                            std::int32_t marriageCount, int currentYear) {
  std::optional<SelectedList> list = arraysOrReport(report, marriageCount);
  if (!list) return std::nullopt;
  const bool livingOnly = kind == ListKind::LivingMarriages;
  ProgressRows progress(pc);
  const std::int32_t limit = marriageCount;
  for (std::int32_t mrin = 1; mrin <= limit; ++mrin) {
    progress.show(mrin, limit);
    std::optional<paf::MarriageRecord> marriage = database.readMarriage(mrin);
    if (!marriage) return std::nullopt;
    const std::uint8_t flag = marriage->statusFlag;
    if (livingOnly ? (flag == 'D' || tui::upperCaseAscii(flag) == 'Y') : tui::upperCaseAscii(flag) == 'D') continue;
    const paf::DateParts date = paf::decodeDate(marriage->marriageDate);
    if (livingOnly) {
      if (currentYear - date.year > kLongestLivingMarriage) continue;
      // The spouses are read only for marriages past the cheaper tests.
      const std::optional<bool> firstLiving = spouseLiving(database, marriage->spouse1Rin);
      if (!firstLiving) return std::nullopt;
      const std::optional<bool> secondLiving = spouseLiving(database, marriage->spouse2Rin);
      if (!secondLiving) return std::nullopt;
      if (!*firstLiving && !*secondLiving) continue;
    }
    if (date.month == 0 || date.day == 0) continue;
    keep(*list, date, mrin);
  }
  return list;
}

}  // namespace corvandel::lists
