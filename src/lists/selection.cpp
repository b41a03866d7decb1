#include "lists/selection.h"

#include <cassert>

#include "paf/date.h"
#include "text/ascii_case.h"

namespace corvandel::lists {

namespace {

// Arrays with indices 0 to count, for a count the arrays hold.
SelectedList createListArrays(std::int32_t count) {
  assert(arraysHold(count) && "a count the arrays hold");
  SelectedList list;
  list.sortKeys.assign(static_cast<std::size_t>(count) + 1, 0);
  list.recordIds.assign(static_cast<std::size_t>(count) + 1, 0);
  return list;
}

void keep(SelectedList& list, const paf::DateParts& date, std::int32_t recordNumber) {
  ++list.keptCount;
  list.sortKeys[static_cast<std::size_t>(list.keptCount)] =
      sortKey(date.month, date.day, date.year);
  list.recordIds[static_cast<std::size_t>(list.keptCount)] = recordNumber;
}

// Whether the individual counts as living for the marriage test: a missing
// spouse (RIN 0 or below) does, and is not read. Nothing when the source gave
// nothing.
[[nodiscard]] std::optional<bool> spouseLiving(paf::RecordSource& source, std::int16_t rin) {
  if (rin <= 0) return true;
  std::optional<paf::IndividualRecord> spouse = source.readIndividual(rin);
  if (!spouse) return std::nullopt;
  return spouse->deathDate == paf::kEmptyDate;
}

// What the tests of a list kind make of one record.
struct Judgement {
  enum class Outcome { Kept, LeftOut, GaveUp } outcome;
  paf::DateParts date;  // the record's own date, when kept
};
Judgement kept(const paf::DateParts& date) { return {Judgement::Outcome::Kept, date}; }
Judgement leftOut() { return {Judgement::Outcome::LeftOut, {}}; }
Judgement gaveUp() { return {Judgement::Outcome::GaveUp, {}}; }

// The pass both selections share: the arrays for the header count, and every
// record number from 1 up to the count, in order (none when the count is below
// 1), each told to progress before it is read. judge reads record n and
// applies the tests of the list kind. Nothing when the source gave nothing.
template <class Judge>
[[nodiscard]] std::optional<SelectedList> runPass(std::int32_t count, const PassProgress& progress,
                                                  Judge&& judge) {
  assert(arraysHold(count) && "the caller refuses counts the arrays cannot hold");
  SelectedList list = createListArrays(count);
  const std::int32_t limit = count;
  for (std::int32_t n = 1; n <= limit; ++n) {
    if (progress) progress(n, limit);
    const Judgement judgement = judge(n);
    if (judgement.outcome == Judgement::Outcome::GaveUp) return std::nullopt;
    if (judgement.outcome == Judgement::Outcome::Kept) keep(list, judgement.date, n);
  }
  return list;
}

}  // namespace

std::int32_t sortKey(int month, int day, int year) {
  return static_cast<std::int32_t>(month) * 1'000'000 + static_cast<std::int32_t>(day) * 10'000 +
         static_cast<std::int32_t>(year);
}

std::optional<SelectedList> selectBirthdays(paf::RecordSource& source, ListKind kind,
                                            std::int32_t individualCount, int currentYear,
                                            const PassProgress& progress) {
  const bool livingOnly = kind == ListKind::LivingBirthdays;
  return runPass(individualCount, progress, [&](std::int32_t rin) -> Judgement {
    std::optional<paf::IndividualRecord> individual = source.readIndividual(rin);
    if (!individual) return gaveUp();
    if (individual->statusFlag == 'D') return leftOut();
    if (individual->birthDate == paf::kEmptyDate) return leftOut();
    if (livingOnly && individual->deathDate != paf::kEmptyDate) return leftOut();
    const paf::DateParts date = paf::decodeDate(individual->birthDate);
    if (livingOnly && !bornWithinLivingAge(date.year, currentYear)) return leftOut();
    if (!hasDayAndMonth(date.month, date.day)) return leftOut();
    return kept(date);
  });
}

std::optional<SelectedList> selectMarriages(paf::RecordSource& source, ListKind kind,
                                            std::int32_t marriageCount, int currentYear,
                                            const PassProgress& progress) {
  const bool livingOnly = kind == ListKind::LivingMarriages;
  return runPass(marriageCount, progress, [&](std::int32_t mrin) -> Judgement {
    std::optional<paf::MarriageRecord> marriage = source.readMarriage(mrin);
    if (!marriage) return gaveUp();
    const std::uint8_t flag = marriage->statusFlag;
    const bool deleted = livingOnly ? flag == 'D' || text::upperCaseAscii(flag) == 'Y'
                                    : text::upperCaseAscii(flag) == 'D';
    if (deleted) return leftOut();
    const paf::DateParts date = paf::decodeDate(marriage->marriageDate);
    if (livingOnly) {
      if (!marriedWithinLivingYears(date.year, currentYear)) return leftOut();
      // The spouses are read only for marriages past the cheaper tests.
      const std::optional<bool> firstLiving = spouseLiving(source, marriage->spouse1Rin);
      if (!firstLiving) return gaveUp();
      const std::optional<bool> secondLiving = spouseLiving(source, marriage->spouse2Rin);
      if (!secondLiving) return gaveUp();
      // The flag test above stands for the ended marriage.
      if (!marriageOfTheLiving(false, *firstLiving, *secondLiving)) return leftOut();
    }
    if (!hasDayAndMonth(date.month, date.day)) return leftOut();
    return kept(date);
  });
}

std::optional<SelectedList> selectDeaths(paf::RecordSource& source, std::int32_t individualCount,
                                         const PassProgress& progress) {
  return runPass(individualCount, progress, [&](std::int32_t rin) -> Judgement {
    std::optional<paf::IndividualRecord> individual = source.readIndividual(rin);
    if (!individual) return gaveUp();
    if (individual->statusFlag == 'D') return leftOut();
    if (individual->deathDate == paf::kEmptyDate) return leftOut();
    const paf::DateParts date = paf::decodeDate(individual->deathDate);
    if (!hasDayAndMonth(date.month, date.day)) return leftOut();
    return kept(date);
  });
}

std::optional<SelectedList> selectList(paf::RecordSource& source, ListKind kind,
                                       std::int32_t individualCount, std::int32_t marriageCount,
                                       int currentYear, const PassProgress& progress) {
  if (kind == ListKind::AllDeaths) return selectDeaths(source, individualCount, progress);
  return isBirthdayList(kind)
             ? selectBirthdays(source, kind, individualCount, currentYear, progress)
             : selectMarriages(source, kind, marriageCount, currentYear, progress);
}

}  // namespace corvandel::lists
