// A message catalog and a plural rule from any bytes: a catalog that is read
// answers every lookup with well-formed UTF-8 and a form within its rule; a
// rule that parses gives a form below its count for every number.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "i18n/message_catalog.h"
#include "i18n/phrases.h"
#include "text/utf8.h"

namespace {

void check(bool condition) {
  if (!condition) __builtin_trap();
}

constexpr std::uint64_t kCounts[] = {0, 1, 2, 5, 11, 22, 101, 1'000'000, ~std::uint64_t{0}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace corvandel::i18n;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (const std::optional<PluralRule> rule = PluralRule::parse(bytes))
    for (std::uint64_t n : kCounts) check(rule->formFor(n) < rule->formCount());
  std::variant<MessageCatalog, std::string> read = MessageCatalog::fromBytes(bytes);
  if (auto* catalog = std::get_if<MessageCatalog>(&read)) {
    for (std::uint64_t n : kCounts) check(catalog->pluralRule().formFor(n) <
                                          catalog->pluralRule().formCount());
    const Phrases phrases(std::move(*catalog));
    for (const char* msgid : {"tomorrow", "{name} turns {n}", "", "(none)"}) {
      check(corvandel::text::isUtf8(phrases.tr(msgid, {{"name", "Ann"}})));
      check(corvandel::text::isUtf8(phrases.trn(msgid, msgid, 22)));
    }
  }
  return 0;
}
