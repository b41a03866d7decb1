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

// What the tests of a list kind make of one record.
struct Judgement {
  enum class Outcome { Kept, LeftOut, GaveUp } outcome;
  paf::DateParts date;  // the record's own date, when kept
};
Judgement kept(const paf::DateParts& date) { return {Judgement::Outcome::Kept, date}; }
Judgement leftOut() { return {Judgement::Outcome::LeftOut, {}}; }
Judgement gaveUp() { return {Judgement::Outcome::GaveUp, {}}; }

// The pass both selections share: the arrays for the header count, the
// progress rows, and every record number from 1 up to the count, in order
// (none when the count is below 1). judge reads record n and applies the tests
// of the list kind. Nothing when the user gave up at a fault report.
template <class Judge>
[[nodiscard]] std::optional<SelectedList> runPass(tui::Pc& pc, tui::FaultReport& report,
                                                  std::int32_t count, Judge&& judge) {
  std::optional<SelectedList> list = arraysOrReport(report, count);
  if (!list) return std::nullopt;
  ProgressRows progress(pc);
  const std::int32_t limit = count;
  for (std::int32_t n = 1; n <= limit; ++n) {
    progress.show(n, limit);
    const Judgement judgement = judge(n);
    if (judgement.outcome == Judgement::Outcome::GaveUp) return std::nullopt;
    if (judgement.outcome == Judgement::Outcome::Kept) keep(*list, judgement.date, n);
  }
  return list;
}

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
  const bool livingOnly = kind == ListKind::LivingBirthdays;
  return runPass(pc, report, individualCount, [&](std::int32_t rin) -> Judgement {
    std::optional<paf::IndividualRecord> individual = database.readIndividual(rin);
    if (!individual) return gaveUp();
    if (individual->statusFlag == 'D') return leftOut();
    if (individual->birthDate == paf::kEmptyDate) return leftOut();
    if (livingOnly && individual->deathDate != paf::kEmptyDate) return leftOut();
    const paf::DateParts date = paf::decodeDate(individual->birthDate);
    if (livingOnly && currentYear - date.year > kOldestLivingAge) return leftOut();
    if (date.month == 0 || date.day == 0) return leftOut();
    return kept(date);
  });
}

std::optional<SelectedList> selectMarriages(tui::Pc& pc, tui::FaultReport& report,
                                            paf::Database& database, ListKind kind,
                                            std::int32_t marriageCount, int currentYear) {
  const bool livingOnly = kind == ListKind::LivingMarriages;
  return runPass(pc, report, marriageCount, [&](std::int32_t mrin) -> Judgement {
    std::optional<paf::MarriageRecord> marriage = database.readMarriage(mrin);
    if (!marriage) return gaveUp();
    const std::uint8_t flag = marriage->statusFlag;
    const bool deleted = livingOnly ? flag == 'D' || tui::upperCaseAscii(flag) == 'Y'
                                    : tui::upperCaseAscii(flag) == 'D';
    if (deleted) return leftOut();
    const paf::DateParts date = paf::decodeDate(marriage->marriageDate);
    if (livingOnly) {
      if (currentYear - date.year > kLongestLivingMarriage) return leftOut();
      // The spouses are read only for marriages past the cheaper tests.
      const std::optional<bool> firstLiving = spouseLiving(database, marriage->spouse1Rin);
      if (!firstLiving) return gaveUp();
      const std::optional<bool> secondLiving = spouseLiving(database, marriage->spouse2Rin);
      if (!secondLiving) return gaveUp();
      if (!*firstLiving && !*secondLiving) return leftOut();
    }
    if (date.month == 0 || date.day == 0) return leftOut();
    return kept(date);
  });
}

}  // namespace corvandel::lists
