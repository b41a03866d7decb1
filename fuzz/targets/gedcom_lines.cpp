// The GEDCOM line reader on any bytes, in small blocks and short reads (their
// sizes, and which values are read and which substructures skipped, follow
// from the input's size and the line numbers). Every input reads to its end;
// levels stay within 0 to 99 and never jump; tags and cross references are
// printable ASCII; every value read is NFC UTF-8 of at most 4 KiB; line
// numbers only grow. Read again in one large block, the input gives the same
// lines, values and warnings, so that the reader's ways through a block (lines
// scanned together, lines read one by one across blocks) agree. The file kind
// is told of the same bytes.
#include <unicode/normalizer2.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "gedcom/file_kind.h"
#include "gedcom/line_reader.h"
#include "gedcom/memory_source.h"
#include "text/utf8.h"

namespace {

class Recorded final : public corvandel::gedcom::WarningSink {
 public:
  void warn(corvandel::gedcom::WarningKind kind, std::string place,
            corvandel::i18n::Message what) override {
    const std::string text = what.english();
    if (place.empty() || text.empty()) __builtin_trap();
    all.append(std::to_string(static_cast<int>(kind))).append(place).append(": ").append(text).append("\n");
  }
  std::string all;
};

bool isName(std::string_view name) {
  for (char c : name)
    if (c <= ' ' || c >= 0x7F || c == '@') return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace corvandel::gedcom;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  (void)sniffFileKind(bytes);

  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) __builtin_trap();

  // Reads all lines, checking each; what was read, and the warnings, as one text.
  const auto readAll = [&](std::size_t chunk, std::size_t block) {
    MemorySource source(bytes, chunk);
    Recorded warnings;
    LineReader reader(source, "fuzz.ged", warnings, block);
    std::string seen;
    int lastLevel = -1;
    std::uint64_t lastNumber = 0;
    for (Line line; reader.next(line);) {
      if (line.level < 0 || line.level > 99 || line.level > lastLevel + 1) __builtin_trap();
      if (line.number <= lastNumber || line.tag.empty() || !isName(line.tag) || !isName(line.xref)) __builtin_trap();
      lastLevel = line.level;
      lastNumber = line.number;
      seen.append(std::to_string(line.number)).append(" ").append(std::to_string(line.level));
      seen.append(" ").append(line.xref).append(" ").append(line.tag);
      if (line.number % 3 != 0) {
        const std::string_view value = reader.value();
        if (value.size() > kMaxValueBytes || !corvandel::text::isUtf8(value)) __builtin_trap();
        status = U_ZERO_ERROR;
        if (!nfc->isNormalizedUTF8(icu::StringPiece(value.data(), static_cast<std::int32_t>(value.size())), status) ||
            U_FAILURE(status))
          __builtin_trap();
        seen.append(" ").append(value);
      }
      seen += "\n";
      if (line.number % 7 == 0) reader.skipSubstructure();
    }
    if (reader.error()) __builtin_trap();
    return seen + warnings.all;
  };
  if (readAll(1 + size % 61, 4096) != readAll(std::numeric_limits<std::size_t>::max(), LineReader::kBlockBytes))
    __builtin_trap();
  return 0;
}
