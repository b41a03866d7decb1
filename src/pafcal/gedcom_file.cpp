#include "pafcal/gedcom_file.h"

#include "gedcom/file_kind.h"
#include "gedcom/file_source.h"
#include "gedcom/line_reader.h"
#include "gedcom/tree_reader.h"

namespace corvandel::pafcal {

std::variant<LoadedGedcom, std::string> loadGedcom(const std::filesystem::path& path,
                                                   gedcom::WarningSink& warnings) {
  const std::string label = path.string();
  std::variant<gedcom::FileKind, std::string> kind = gedcom::sniffFile(path);
  if (auto* error = std::get_if<std::string>(&kind)) return *error;
  switch (std::get<gedcom::FileKind>(kind)) {
    case gedcom::FileKind::NotGedcom: return gedcom::notGedcomMessage(label);
    case gedcom::FileKind::Gedzip: return label + ": GEDZIP files are not read yet";
    case gedcom::FileKind::Gedcom: break;
  }
  std::variant<std::unique_ptr<gedcom::FileSource>, std::string> opened =
      gedcom::FileSource::open(path);
  if (auto* error = std::get_if<std::string>(&opened)) return *error;
  gedcom::FileSource& source = *std::get<0>(opened);
  gedcom::LineReader reader(source, label, warnings);
  LoadedGedcom loaded;
  loaded.tree = gedcom::readFamilyTree(reader, label, warnings);
  if (reader.error()) return *reader.error();
  std::error_code ignored;
  loaded.file = std::filesystem::canonical(path, ignored);
  if (loaded.file.empty()) loaded.file = std::filesystem::absolute(path, ignored);
  return loaded;
}

}  // namespace corvandel::pafcal
