// pafcal: the four lists of a PAF database for calendars, spreadsheets,
// scripts and mail.
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <new>
#include <string_view>
#include <vector>

#include "pafcal/run.h"

int main(int argc, char** argv) {
  namespace chrono = std::chrono;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  corvandel::pafcal::RunContext context;
  context.today = chrono::year(local.tm_year + 1900) /
                  chrono::month(static_cast<unsigned>(local.tm_mon + 1)) /
                  chrono::day(static_cast<unsigned>(local.tm_mday));
  context.now = static_cast<std::int64_t>(now);
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) context.sourceDateEpoch = epoch;
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  try {
    return corvandel::pafcal::runPafcal(arguments, context, std::cerr);
  } catch (const std::bad_alloc&) {
    std::cerr << "pafcal: out of memory\n";
    return corvandel::pafcal::kExitFailed;
  }
}
