// paftool make's fixture parser on any text: every byte string gives a fixture
// or an error with a line inside the text, and a fixture's numbers stay within
// what the writer can store.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "paf/fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace paf = corvandel::paf;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto parsed = paf::parseFixture(text);
  if (const auto* error = std::get_if<paf::FixtureError>(&parsed)) {
    const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    if (error->line < 0 || error->line > lines || error->reason.empty()) __builtin_trap();
    return 0;
  }
  const auto& fixture = std::get<paf::Fixture>(parsed);
  for (const auto& person : fixture.individuals) {
    if (person.rin < 1 || person.rin > paf::kMaxFixtureNumber) __builtin_trap();
    for (const auto& name : person.givenNames)
      if (!name.isReference && name.text.size() > static_cast<std::size_t>(paf::kMaxNameLength)) __builtin_trap();
  }
  for (const auto& marriage : fixture.marriages)
    if (marriage.mrin < 1 || marriage.mrin > paf::kMaxFixtureNumber) __builtin_trap();
  return 0;
}
