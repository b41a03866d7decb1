// The record decoders on any bytes: the input is cut into one INDIV2.DAT,
// MARR2.DAT and NAME2.DAT record each (short input padded with zeros). A name
// text holds at most the 18 bytes before position 21 and never ends in a blank.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "paf/records.h"

namespace {

template <std::size_t N>
std::array<std::uint8_t, N> take(const std::uint8_t*& data, std::size_t& size) {
  std::array<std::uint8_t, N> bytes{};
  const std::size_t n = std::min(size, N);
  std::copy_n(data, n, bytes.begin());
  data += n;
  size -= n;
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace paf = corvandel::paf;
  const auto name = take<paf::kNameRecordLength>(data, size);
  const std::string text = paf::decodeNameText(name);
  if (text.size() > 18 || (!text.empty() && text.back() == ' ')) __builtin_trap();
  if (text.find('\0') != std::string::npos) __builtin_trap();

  const auto marriage = take<paf::kMarriageRecordLength>(data, size);
  const paf::MarriageRecord m = paf::decodeMarriage(marriage);
  if (m.spouse1Rin != static_cast<std::int16_t>(marriage[0] | marriage[1] << 8)) __builtin_trap();

  const auto individual = take<paf::kIndividualRecordLength>(data, size);
  const paf::IndividualRecord r = paf::decodeIndividual(individual);
  if (r.surnameRef != static_cast<std::int16_t>(individual[0] | individual[1] << 8)) __builtin_trap();
  return 0;
}
