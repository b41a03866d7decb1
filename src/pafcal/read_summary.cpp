#include "pafcal/read_summary.h"

#include <vector>

#include "pafcal/warning_log.h"

namespace corvandel::pafcal {

namespace {

std::string counted(std::size_t count, std::string_view one, std::string_view many) {
  return groupedNumber(count) + " " + std::string(count == 1 ? one : many);
}

}  // namespace

std::string summaryLine(const ReadSummary& summary) {
  std::string line = counted(summary.individuals, "individual", "individuals") + " and " +
                     (summary.familiesAreMarriages
                          ? counted(summary.families, "marriage", "marriages")
                          : counted(summary.families, "family", "families")) +
                     " read; ";
  std::vector<std::string> reasons;
  if (summary.privateRecords != 0) reasons.push_back(groupedNumber(summary.privateRecords) + " private");
  if (summary.withoutDay != 0)
    reasons.push_back(counted(summary.withoutDay, "date without a day", "dates without a day"));
  if (summary.noDate != 0)
    reasons.push_back(counted(summary.noDate, "date that is no date", "dates that are no date"));
  if (summary.ended != 0)
    reasons.push_back(counted(summary.ended, "ended marriage", "ended marriages"));
  if (reasons.empty()) return line + "none left out";
  line += "left out: ";
  for (std::size_t i = 0; i < reasons.size(); ++i) line += (i == 0 ? "" : ", ") + reasons[i];
  return line;
}

}  // namespace corvandel::pafcal
