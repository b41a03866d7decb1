#include "pafcal/gedcom_file.h"

#include "gedcom/file_kind.h"
#include "gedcom/file_source.h"
#include "gedcom/gedzip_source.h"
#include "gedcom/line_reader.h"
#include "gedcom/tree_reader.h"

namespace corvandel::pafcal {

namespace {

// The gedcom.ged inside a GEDZIP, once it is known to be GEDCOM too: its first
// bytes are inflated twice, once to tell, once to read.
std::variant<std::unique_ptr<gedcom::ByteSource>, i18n::Message> openGedzip(
    const std::filesystem::path& path, const std::string& label) {
  auto first = gedcom::GedzipSource::open(path);
  if (auto* error = std::get_if<i18n::Message>(&first)) return std::move(*error);
  std::variant<gedcom::FileKind, i18n::Message> inner = gedcom::sniffSource(*std::get<0>(first));
  if (auto* error = std::get_if<i18n::Message>(&inner)) return std::move(*error);
  if (std::get<gedcom::FileKind>(inner) != gedcom::FileKind::Gedcom)
    return gedcom::fileError(
        label,
        i18n::Message(i18n::phrase("its gedcom.ged is not a GEDCOM file (no \"0 HEAD\" line)")));
  auto opened = gedcom::GedzipSource::open(path);
  if (auto* error = std::get_if<i18n::Message>(&opened)) return std::move(*error);
  return std::unique_ptr<gedcom::ByteSource>(std::move(std::get<0>(opened)));
}

}  // namespace

std::variant<LoadedGedcom, i18n::Message> loadGedcom(const std::filesystem::path& path,
                                                     gedcom::WarningSink& warnings) {
  const std::string label = path.string();
  // A plain file is opened once: its first bytes tell its kind, then it is
  // read again from its start.
  auto file = gedcom::FileSource::open(path);
  if (auto* error = std::get_if<i18n::Message>(&file)) return std::move(*error);
  std::unique_ptr<gedcom::FileSource> plain = std::move(std::get<0>(file));
  std::variant<gedcom::FileKind, i18n::Message> sniffed = gedcom::sniffSource(*plain);
  if (auto* error = std::get_if<i18n::Message>(&sniffed)) return std::move(*error);
  const gedcom::FileKind kind = std::get<gedcom::FileKind>(sniffed);
  if (kind == gedcom::FileKind::NotGedcom) return gedcom::notGedcomMessage(label);
  std::unique_ptr<gedcom::ByteSource> source;
  if (kind == gedcom::FileKind::Gedzip) {
    plain.reset();
    auto opened = openGedzip(path, label);
    if (auto* error = std::get_if<i18n::Message>(&opened)) return std::move(*error);
    source = std::move(std::get<0>(opened));
  } else {
    if (std::optional<i18n::Message> error = plain->rewind()) return std::move(*error);
    source = std::move(plain);
  }
  gedcom::LineReader reader(*source, label, warnings);
  LoadedGedcom loaded;
  loaded.tree = gedcom::readFamilyTree(reader, label, warnings);
  if (reader.error()) return *reader.error();
  std::error_code ignored;
  loaded.file = std::filesystem::canonical(path, ignored);
  if (loaded.file.empty()) loaded.file = std::filesystem::absolute(path, ignored);
  return loaded;
}

}  // namespace corvandel::pafcal
