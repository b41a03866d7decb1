#include "pafcal/read_summary.h"

#include <vector>

namespace corvandel::pafcal {

std::string summaryLine(const ReadSummary& summary, const i18n::Language& language) {
  const i18n::Phrases& phrases = language.phrases;
  const auto count = [&language](std::size_t n) { return language.dates.number(n); };
  const auto n = [](std::size_t value) { return static_cast<long long>(value); };
  const std::string individuals =
      phrases.trn("{count} individual", "{count} individuals", n(summary.individuals),
                  {{"count", count(summary.individuals)}});
  const std::string families =
      summary.familiesAreMarriages
          ? phrases.trn("{count} marriage", "{count} marriages", n(summary.families),
                        {{"count", count(summary.families)}})
          : phrases.trn("{count} family", "{count} families", n(summary.families),
                        {{"count", count(summary.families)}});
  // TRANSLATORS: the reasons records were left out of the lists, after "left out:".
  std::vector<std::string> reasons;
  if (summary.privateRecords != 0)
    reasons.push_back(phrases.trn("{count} private", "{count} private", n(summary.privateRecords),
                                  {{"count", count(summary.privateRecords)}}));
  if (summary.withoutDay != 0)
    reasons.push_back(phrases.trn("{count} date without a day", "{count} dates without a day",
                                  n(summary.withoutDay), {{"count", count(summary.withoutDay)}}));
  if (summary.noDate != 0)
    reasons.push_back(phrases.trn("{count} date that is no date", "{count} dates that are no date",
                                  n(summary.noDate), {{"count", count(summary.noDate)}}));
  if (summary.ended != 0)
    reasons.push_back(phrases.trn("{count} ended marriage", "{count} ended marriages",
                                  n(summary.ended), {{"count", count(summary.ended)}}));
  const i18n::Args args = {{"individuals", individuals}, {"families", families}};
  // TRANSLATORS: the closing line of a run: "70 individuals and 5 marriages read; ...".
  if (reasons.empty()) return phrases.tr("{individuals} and {families} read; none left out", args);
  std::string joined;
  for (const std::string& reason : reasons)
    joined += (joined.empty() ? std::string() : phrases.tr(", ")) + reason;
  return phrases.tr("{individuals} and {families} read; left out: {reasons}",
                    {{"individuals", individuals}, {"families", families}, {"reasons", joined}});
}

}  // namespace corvandel::pafcal
