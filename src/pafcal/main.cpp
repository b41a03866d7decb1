// pafcal: the birthday, marriage and death lists of a PAF database or a
// GEDCOM file for calendars, spreadsheets, scripts and mail.
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "i18n/language.h"
#include "pafcal/run.h"

namespace {

std::optional<std::string> variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

// The program's own file, whose folder the catalogs are found beside: the
// kernel's link to it, else the name it was started by when that holds a
// path. Nothing when neither tells.
std::optional<std::filesystem::path> executable(const char* argv0) {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error && !self.empty()) return self;
  if (argv0 && std::string_view(argv0).find('/') != std::string_view::npos) {
    self = std::filesystem::absolute(argv0, error);
    if (!error) return self;
  }
  return std::nullopt;
}

}  // namespace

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
  context.sourceDateEpoch = variable("SOURCE_DATE_EPOCH");
  context.language = {variable("LANGUAGE"), variable("LC_ALL"), variable("LC_MESSAGES"),
                      variable("LANG")};
  if (const auto self = executable(argc > 0 ? argv[0] : nullptr))
    context.catalogFolders = corvandel::i18n::catalogFolders(*self);
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  try {
    return corvandel::pafcal::runPafcal(arguments, context, std::cerr);
  } catch (const std::bad_alloc&) {
    std::cerr << "pafcal: out of memory\n";
    return corvandel::pafcal::kExitFailed;
  }
}
