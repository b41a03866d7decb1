#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <variant>

#include "i18n/message_catalog.h"
#include "i18n/phrases.h"

namespace corvandel::i18n {
namespace {

std::string bytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string polishBytes() {
  return bytesOf(std::filesystem::path(CORVANDEL_BUILD_DIR) / "locale/pl/LC_MESSAGES/pafcal.mo");
}

// The same catalog in the other byte order: every word of the header and of
// the two string tables swapped.
std::string bigEndian(std::string bytes) {
  const auto word = [&bytes](std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
  };
  const auto swap = [&bytes](std::size_t at) {
    std::swap(bytes[at], bytes[at + 3]);
    std::swap(bytes[at + 1], bytes[at + 2]);
  };
  const std::uint32_t count = word(8);
  const std::uint32_t originals = word(12);
  const std::uint32_t translations = word(16);
  for (std::size_t at = 0; at < 28; at += 4) swap(at);
  for (std::size_t i = 0; i < 2 * count; ++i) {
    swap(originals + 4 * i);
    swap(translations + 4 * i);
  }
  return bytes;
}

TEST(MessageCatalog, PolishPluralsAndPhrasesInBothByteOrders) {
  const std::string little = polishBytes();
  ASSERT_FALSE(little.empty()) << "the build's Polish catalog";
  for (const std::string& bytes : {little, bigEndian(little)}) {
    std::variant<MessageCatalog, std::string> read = MessageCatalog::fromBytes(bytes);
    ASSERT_TRUE(std::holds_alternative<MessageCatalog>(read)) << std::get<std::string>(read);
    const Phrases phrases(std::get<MessageCatalog>(std::move(read)));
    EXPECT_EQ(phrases.tr("tomorrow"), "jutro");
    EXPECT_EQ(phrases.tr("a phrase no catalog has"), "a phrase no catalog has");
    const struct {
      long long n;
      std::string_view text;
    } rows[] = {{0, "kończy 0 lat"},   {1, "kończy 1 rok"},   {2, "kończy 2 lata"},
                {5, "kończy 5 lat"},   {12, "kończy 12 lat"}, {22, "kończy 22 lata"},
                {25, "kończy 25 lat"}, {101, "kończy 101 lat"}, {-2, "kończy -2 lata"}};
    for (const auto& row : rows) {
      SCOPED_TRACE(row.n);
      EXPECT_EQ(phrases.trn("turns {n}", "turns {n}", row.n), row.text);
    }
    EXPECT_EQ(phrases.trn("{name} turns {n}", "{name} turns {n}", 22, {{"name", "Anna"}}),
              "Anna kończy 22 lata");
  }
}

TEST(MessageCatalog, DamagedBytesAreRefusedOrReadButNeverReadPastTheirEnd) {
  const std::string bytes = polishBytes();
  ASSERT_GT(bytes.size(), 28u);
  EXPECT_FALSE(std::holds_alternative<MessageCatalog>(MessageCatalog::fromBytes("")));
  EXPECT_FALSE(std::holds_alternative<MessageCatalog>(MessageCatalog::fromBytes("not a catalog")));
  // Every prefix: the sanitizers see any read past the end.
  for (std::size_t size = 0; size < bytes.size(); size += 7) {
    SCOPED_TRACE(size);
    const std::variant<MessageCatalog, std::string> read =
        MessageCatalog::fromBytes(std::string_view(bytes).substr(0, size));
    EXPECT_FALSE(std::holds_alternative<MessageCatalog>(read));
  }
  // A huge count and offsets pointing past the end.
  for (std::size_t at : {8u, 12u, 16u}) {
    std::string damaged = bytes;
    damaged[at + 3] = '\x7f';
    SCOPED_TRACE(at);
    EXPECT_FALSE(std::holds_alternative<MessageCatalog>(MessageCatalog::fromBytes(damaged)));
  }
  EXPECT_NE(std::get<std::string>(MessageCatalog::read("/nonexistent/pafcal.mo")).find(
                "/nonexistent/pafcal.mo"),
            std::string::npos);
}

TEST(Phrases, PlaceholdersAreFilledOnceAndBracesKept) {
  const struct {
    std::string_view pattern;
    std::string_view filled;
  } rows[] = {
      {"{name} turns {age}", "Ann {age} turns 50"},
      {"{age}{age}", "5050"},
      {"{{name}} {unknown} {", "{name} {unknown} {"},
      {"}{name", "}{name"},
      {"", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.pattern));
    EXPECT_EQ(filled(row.pattern, {{"name", "Ann {age}"}, {"age", 50}}), row.filled);
  }
  // English: the singular for 1 only.
  const Phrases english;
  EXPECT_EQ(english.trn("in {n} day", "in {n} days", 1), "in 1 day");
  EXPECT_EQ(english.trn("in {n} day", "in {n} days", 0), "in 0 days");
  EXPECT_EQ(english.trn("in {n} day", "in {n} days", 21), "in 21 days");
}

}  // namespace
}  // namespace corvandel::i18n
