#include "gedcom/file_kind.h"

#include <memory>
#include <vector>

#include "gedcom/charset.h"
#include "gedcom/file_source.h"
#include "gedcom/gedzip_source.h"
#include "gedcom/line_syntax.h"
#include "gedcom/utf16_decoder.h"

namespace corvandel::gedcom {
namespace {

// Whether the first line that is not blank is "0 HEAD".
bool opensWithHead(std::string_view text, bool complete) {
  bool head = false;
  forEachLine(text, complete, [&head](std::size_t, std::string_view line) {
    const LineHead parsed = parseLineHead(line);
    head = parsed.problem == nullptr && parsed.level == 0 && parsed.xref.empty() && parsed.tag == "HEAD";
    return false;
  });
  return head;
}

}  // namespace

FileKind sniffFileKind(std::string_view firstBytes) {
  if (startsLikeZip(firstBytes)) return FileKind::Gedzip;
  const bool complete = firstBytes.size() < kSniffBytes;
  firstBytes = firstBytes.substr(0, kSniffBytes);
  const CharsetDecision decision = decideCharset(firstBytes, complete);
  std::string_view text = firstBytes.substr(decision.markBytes);
  std::vector<char> decoded;
  if (decision.charset == Charset::Utf16Le || decision.charset == Charset::Utf16Be) {
    Utf16Decoder decoder(decision.charset == Charset::Utf16Be);
    decoded.resize(Utf16Decoder::maxOutput(text.size()));
    const std::size_t size = decoder.decode(text, decoded);
    text = std::string_view(decoded.data(), size);
  }
  return opensWithHead(text, complete) ? FileKind::Gedcom : FileKind::NotGedcom;
}

std::variant<FileKind, i18n::Message> sniffSource(ByteSource& source) {
  std::vector<char> first(kSniffBytes);
  std::size_t size = 0;
  while (size < first.size()) {
    const ReadResult got = source.read(std::span<char>(first.data() + size, first.size() - size));
    if (got.error) return *got.error;
    if (got.count == 0) break;
    size += got.count;
  }
  return sniffFileKind(std::string_view(first.data(), size));
}

std::variant<FileKind, i18n::Message> sniffFile(const std::filesystem::path& path) {
  auto opened = FileSource::open(path);
  if (auto* error = std::get_if<i18n::Message>(&opened)) return std::move(*error);
  return sniffSource(*std::get<std::unique_ptr<FileSource>>(opened));
}

i18n::Message notGedcomMessage(std::string_view fileLabel) {
  return fileError(fileLabel,
                   i18n::Message(i18n::phrase("not a GEDCOM file (no \"0 HEAD\" line)")));
}

}  // namespace corvandel::gedcom
