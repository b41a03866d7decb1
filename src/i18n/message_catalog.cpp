#include "i18n/message_catalog.h"

#include <fstream>
#include <sstream>

#include "text/ascii_case.h"
#include "text/utf8.h"

namespace corvandel::i18n {

namespace {

// The .mo layout: a magic number, the revision, the number of strings, and
// the offsets of two tables of (length, offset) pairs, the originals' and the
// translations'. Each string is followed by a NUL; a plural message's forms
// are joined by NULs, and so are its singular and plural msgids.
constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kSwappedMagic = 0xde120495;
constexpr char kContextEnd = '\x04';

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  std::optional<std::uint32_t> word(std::size_t at) const {
    if (at > bytes_.size() || bytes_.size() - at < 4) return std::nullopt;
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const auto byte = static_cast<std::uint8_t>(bytes_[at + static_cast<std::size_t>(i)]);
      value |= static_cast<std::uint32_t>(byte) << (swapped_ ? 8 * (3 - i) : 8 * i);
    }
    return value;
  }

  // The string of the table entry: length and offset, within the bytes.
  std::optional<std::string_view> entry(std::size_t table, std::uint32_t index) const {
    const std::optional<std::uint32_t> length = word(table + 8 * std::size_t{index});
    const std::optional<std::uint32_t> offset = word(table + 8 * std::size_t{index} + 4);
    if (!length || !offset || *offset > bytes_.size() || bytes_.size() - *offset <= *length)
      return std::nullopt;
    return bytes_.substr(*offset, *length);
  }

  void setSwapped(bool swapped) { swapped_ = swapped; }

 private:
  std::string_view bytes_;
  bool swapped_ = false;
};

std::vector<std::string> splitForms(std::string_view text) {
  std::vector<std::string> forms;
  std::size_t start = 0;
  for (;;) {
    const std::size_t nul = text.find('\0', start);
    forms.emplace_back(text.substr(start, nul == std::string_view::npos ? nul : nul - start));
    if (nul == std::string_view::npos) return forms;
    start = nul + 1;
  }
}

// A header field's value: "Plural-Forms: nplurals=2; plural=(n != 1);".
std::optional<std::string_view> headerField(std::string_view header, std::string_view name) {
  std::size_t start = 0;
  while (start < header.size()) {
    std::size_t end = header.find('\n', start);
    if (end == std::string_view::npos) end = header.size();
    const std::string_view line = header.substr(start, end - start);
    if (line.size() > name.size() && line.substr(0, name.size()) == name &&
        line[name.size()] == ':')
      return line.substr(name.size() + 1);
    start = end + 1;
  }
  return std::nullopt;
}

// Whether the header's Content-Type names UTF-8 (or says nothing, as for a
// catalog of plain ASCII).
bool isUtf8Charset(std::string_view header) {
  const std::optional<std::string_view> type = headerField(header, "Content-Type");
  if (!type) return true;
  const std::size_t at = type->find("charset=");
  if (at == std::string_view::npos) return true;
  const std::string_view value = type->substr(at + 8);
  const std::string charset = text::upperCaseAscii(value.substr(0, value.find_first_of("; \n")));
  return charset == "UTF-8" || charset == "UTF8" || charset == "ASCII" || charset == "US-ASCII" ||
         charset == "CHARSET";
}

std::string key(std::string_view msgid, std::string_view context) {
  if (context.empty()) return std::string(msgid);
  std::string joined(context);
  joined += kContextEnd;
  joined += msgid;
  return joined;
}

}  // namespace

std::variant<MessageCatalog, std::string> MessageCatalog::fromBytes(std::string_view bytes) {
  Reader reader(bytes);
  const std::optional<std::uint32_t> magic = reader.word(0);
  if (!magic || (*magic != kMagic && *magic != kSwappedMagic)) return std::string("not a message catalog");
  reader.setSwapped(*magic == kSwappedMagic);
  const std::optional<std::uint32_t> revision = reader.word(4);
  const std::optional<std::uint32_t> count = reader.word(8);
  const std::optional<std::uint32_t> originals = reader.word(12);
  const std::optional<std::uint32_t> translations = reader.word(16);
  if (!revision || !count || !originals || !translations) return std::string("a truncated message catalog");
  if ((*revision >> 16) > 1) return std::string("a message catalog of an unknown revision");

  MessageCatalog catalog;
  for (std::uint32_t i = 0; i < *count; ++i) {
    const std::optional<std::string_view> original = reader.entry(*originals, i);
    const std::optional<std::string_view> translation = reader.entry(*translations, i);
    if (!original || !translation) return std::string("a message catalog with a string past its end");
    if (original->empty()) {
      if (!isUtf8Charset(*translation)) return std::string("a message catalog not in UTF-8");
      if (const auto forms = headerField(*translation, "Plural-Forms")) {
        std::optional<PluralRule> rule = PluralRule::parse(*forms);
        if (!rule) return std::string("a message catalog with a malformed Plural-Forms");
        catalog.rule_ = *rule;
      }
      continue;
    }
    if (!text::isUtf8(*original) || !text::isUtf8(*translation)) continue;
    // A plural message is keyed by its singular msgid alone.
    const std::size_t nul = original->find('\0');
    catalog.messages_.emplace(std::string(original->substr(0, nul)), splitForms(*translation));
  }
  return catalog;
}

std::variant<MessageCatalog, std::string> MessageCatalog::read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return file.string() + ": cannot be read";
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::variant<MessageCatalog, std::string> catalog = fromBytes(bytes.str());
  if (auto* error = std::get_if<std::string>(&catalog)) return file.string() + ": " + *error;
  return catalog;
}

std::optional<std::string_view> MessageCatalog::find(std::string_view msgid,
                                                     std::string_view context) const {
  const auto found = messages_.find(key(msgid, context));
  if (found == messages_.end() || found->second.front().empty()) return std::nullopt;
  return found->second.front();
}

std::optional<std::string_view> MessageCatalog::findPlural(std::string_view singular,
                                                           std::uint64_t n,
                                                           std::string_view context) const {
  const auto found = messages_.find(key(singular, context));
  if (found == messages_.end()) return std::nullopt;
  const unsigned form = rule_.formFor(n);
  if (form >= found->second.size() || found->second[form].empty()) return std::nullopt;
  return found->second[form];
}

}  // namespace corvandel::i18n
