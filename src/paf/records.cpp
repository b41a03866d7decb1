// Field-by-field decoding of the fixed-length PAF records, in file order.
#include "paf/records.h"

#include <algorithm>
#include <cstddef>

namespace corvandel::paf {
namespace {

// Walks a record from position 1, taking each field in turn.
class FieldReader {
 public:
  explicit FieldReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  // Little-endian two's complement, low byte first.
  std::int16_t word() {
    const unsigned value = bytes_[at_] + 256u * bytes_[at_ + 1];
    at_ += 2;
    return static_cast<std::int16_t>(value);
  }
  std::uint8_t byte() { return bytes_[at_++]; }
  template <std::size_t N>
  std::array<std::uint8_t, N> bytes() {
    std::array<std::uint8_t, N> out{};
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(at_), N, out.begin());
    at_ += N;
    return out;
  }
  template <std::size_t N>
  std::array<std::int16_t, N> words() {
    std::array<std::int16_t, N> out{};
    for (auto& value : out) value = word();
    return out;
  }
 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

}  // namespace

IndividualRecord decodeIndividual(std::span<const std::uint8_t, kIndividualRecordLength> bytes) {
  FieldReader in(bytes);
  IndividualRecord r;
  r.surnameRef = in.word();
  r.givenNameRef1 = in.word();
  r.givenNameRef2 = in.word();
  r.givenNameRef3 = in.word();
  r.word9 = in.word();
  r.statusFlag = in.byte();
  r.birthDate = in.bytes<4>();
  r.words16 = in.words<4>();
  r.date24 = in.bytes<4>();
  r.words28 = in.words<4>();
  r.deathDate = in.bytes<4>();
  r.words40 = in.words<4>();
  r.date48 = in.bytes<4>();
  r.words52 = in.words<4>();
  r.text60 = in.bytes<3>();
  r.word63 = in.word();
  r.text65 = in.bytes<3>();
  r.word68 = in.word();
  r.text70 = in.bytes<3>();
  r.word73 = in.word();
  r.word75 = in.word();
  r.word77 = in.word();
  r.word79 = in.word();
  r.text81 = in.bytes<10>();
  r.word91 = in.word();
  return r;
}

MarriageRecord decodeMarriage(std::span<const std::uint8_t, kMarriageRecordLength> bytes) {
  FieldReader in(bytes);
  MarriageRecord r;
  r.spouse1Rin = in.word();
  r.spouse2Rin = in.word();
  r.word5 = in.word();
  r.marriageDate = in.bytes<4>();
  r.words11 = in.words<4>();
  r.text19 = in.bytes<3>();
  r.words22 = in.words<3>();
  r.statusFlag = in.byte();
  return r;
}

std::string decodeNameText(std::span<const std::uint8_t, kNameRecordLength> bytes) {
  // The text starts at position 3 and needs a NUL at or after it to end; a
  // record with no NUL there holds no usable text.
  const auto begin = bytes.begin() + 2;
  const auto nul = std::find(begin, bytes.end(), std::uint8_t{0});
  if (nul == bytes.end()) return {};
  std::string text(begin, nul);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace corvandel::paf
