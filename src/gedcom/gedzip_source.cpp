#include "gedcom/gedzip_source.h"

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "gedcom/file_source.h"
#include "gedcom/gedzip_limits.h"
#include "gedcom/zip_input.h"
#include "text/ascii_case.h"
#include "text/printable.h"

namespace corvandel::gedcom {

namespace {

using i18n::Message;
using i18n::phrase;
using i18n::pluralPhrase;

constexpr std::string_view kMemberName = "gedcom.ged";
// The most libzip may read to open a zip: its end record and a central
// directory of some 60,000 members, room for a family's media. libzip keeps a
// few hundred bytes for each member it reads, so a forged directory of millions
// of members would otherwise hold as many megabytes.
constexpr std::uint64_t kMaxOpeningRead = std::uint64_t{8} << 20;
// The most one call to libzip inflates, so that the bytes read for it are
// counted often enough for the ratio to stop a bomb within a block.
constexpr std::size_t kStep = 64 * 1024;
// Newer libzip tells a file that begins as a zip but has no end record apart
// from one that is no zip; ours tells them apart itself, either way.
constexpr std::string_view kEncrypted = phrase("gedcom.ged is encrypted, which cannot be read");
#ifdef ZIP_ER_TRUNCATED_ZIP
constexpr int kTruncatedZip = ZIP_ER_TRUNCATED_ZIP;
#else
constexpr int kTruncatedZip = ZIP_ER_NOZIP;
#endif

// A name from the zip as it may stand in an error line: control characters
// and bytes that are no UTF-8 become '?', so a name cannot steer the terminal;
// a long one is cut.
std::string printableName(std::string_view name) {
  constexpr std::size_t kMaxShown = 120;
  return text::printableText(name, "?", kMaxShown);
}

// The reason a libzip error gives, in words a user can act on.
Message zipReason(const zip_error_t* error) {
  const int system = zip_error_code_system(error);
  switch (zip_error_code_zip(error)) {
    case ZIP_ER_INVAL:  // a seek past the input's end: an offset in the zip points outside it
      return Message(phrase("damaged zip file (it points past its own end)"));
    case ZIP_ER_INCONS:
      return Message(phrase("damaged zip file (its central directory is inconsistent)"));
    case ZIP_ER_EOF:
      return Message(phrase("zip file cut short (gedcom.ged's data runs past its end)"));
    case ZIP_ER_CRC:
      return Message(phrase("damaged zip file (gedcom.ged fails its CRC check)"));
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
      return Message(phrase("damaged zip file (gedcom.ged's compressed data is invalid)"));
    case ZIP_ER_MULTIDISK:
      return Message(phrase("a zip split over several files, which cannot be read"));
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
    case ZIP_ER_ENCRNOTSUPP:
      return Message(kEncrypted);
    case ZIP_ER_MEMORY:
      return Message(phrase("out of memory"));
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
      if (system != 0) return Message::untranslated(std::strerror(system));
      break;
    default:
      break;
  }
  zip_error_t copy;
  zip_error_init_with_code(&copy, zip_error_code_zip(error));
  // libzip's own words for the rest, which are rare.
  Message reason(phrase("zip error: {reason}"),
                 {{"reason", std::string_view(zip_error_strerror(&copy))}});
  zip_error_fini(&copy);
  return reason;
}

// The index of the one member named gedcom.ged at the top of the zip, or why
// there is none to read: none at all (naming the member that looks like the one
// meant, a gedcom.ged in a folder or in another case), or more than one, where
// readers would disagree on which is the file.
std::variant<zip_uint64_t, Message> findMember(zip_t* archive) {
  std::optional<zip_uint64_t> found;
  int exact = 0;
  std::string lookalike;
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
    if (name == nullptr) continue;
    const std::string_view path = name;
    if (path == kMemberName) {
      ++exact;
      if (!found) found = static_cast<zip_uint64_t>(i);
      continue;
    }
    const std::size_t slash = path.find_last_of("/\\");
    const std::string_view base = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (lookalike.empty() && text::upperCaseAscii(base) == "GEDCOM.GED") lookalike = printableName(path);
  }
  if (exact > 1)
    return Message(pluralPhrase("the zip holds {n} member named gedcom.ged, so it is no GEDZIP",
                                "the zip holds {n} members named gedcom.ged, so it is no GEDZIP"),
                   static_cast<std::uint64_t>(exact));
  if (found) return *found;
  if (!lookalike.empty())
    return Message(
        phrase("no gedcom.ged at the top of the zip, so it is no GEDZIP (it holds \"{member}\")"),
        {{"member", lookalike}});
  return Message(phrase("no gedcom.ged at the top of the zip, so it is no GEDZIP"));
}

// Why libzip finds no zip in the input: no zip at all, one cut short (it begins
// as a zip but its whole end record is gone) or one whose end record is there
// but whose directory cannot be read.
Message unreadableZipReason(ZipInput& input) {
  constexpr std::size_t kEndRecord = 22;
  constexpr std::size_t kEndSearch = kEndRecord + 65535;  // the record and the longest comment
  const std::uint64_t from = input.size() > kEndSearch ? input.size() - kEndSearch : 0;
  const std::string tail = input.bytesAt(from, static_cast<std::size_t>(input.size() - from));
  const std::size_t end = tail.rfind(std::string_view("PK\5\6", 4));
  if (end != std::string::npos && tail.size() - end >= kEndRecord)
    return Message(phrase("damaged zip file (its central directory cannot be read)"));
  if (startsLikeZip(input.bytesAt(0, 4)))
    return Message(phrase("zip file cut short (no central directory at its end)"));
  return Message(phrase("not a zip file"));
}

}  // namespace

bool startsLikeZip(std::span<const char> firstBytes) {
  return firstBytes.size() >= 4 && std::string_view(firstBytes.data(), 4) == std::string_view("PK\3\4", 4);
}

GedzipSource::GedzipSource(std::unique_ptr<ZipInput> input, std::string label)
    : input_(std::move(input)), label_(std::move(label)) {}

GedzipSource::~GedzipSource() {
  if (member_ != nullptr) zip_fclose(member_);
  if (archive_ != nullptr) zip_discard(archive_);
}

std::variant<std::unique_ptr<GedzipSource>, Message> GedzipSource::open(
    const std::filesystem::path& path) {
  std::string label = path.string();
  auto opened =
      openRegularFile(path, fileError(label, Message(phrase("not a GEDCOM file (not a regular file)"))));
  if (auto* error = std::get_if<Message>(&opened)) return std::move(*error);
  const RegularFile file = std::get<RegularFile>(opened);
  return openInput(std::make_unique<ZipInput>(file.fd, file.size), std::move(label));
}

std::variant<std::unique_ptr<GedzipSource>, Message> GedzipSource::open(std::span<const char> bytes,
                                                                          std::string label) {
  return openInput(std::make_unique<ZipInput>(bytes), std::move(label));
}

std::variant<std::unique_ptr<GedzipSource>, Message> GedzipSource::openInput(
    std::unique_ptr<ZipInput> input, std::string label) {
  std::unique_ptr<GedzipSource> source(new GedzipSource(std::move(input), std::move(label)));
  if (std::optional<Message> reason = source->openMember())
    return fileError(source->label_, std::move(*reason));
  return source;
}

std::optional<Message> GedzipSource::openMember() {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* zipSource = input_->makeSource(&error);
  if (zipSource != nullptr) {
    input_->limitReads(kMaxOpeningRead);
    archive_ = zip_open_from_source(zipSource, ZIP_RDONLY, &error);
    input_->limitReads(ZipInput::kNoLimit);
    if (archive_ == nullptr) zip_source_free(zipSource);
  }
  if (archive_ == nullptr) {
    Message reason;
    const int code = zip_error_code_zip(&error);
    if (input_->limitReached())
      reason = Message(
          phrase("the zip's central directory is larger than 8 MiB, more than a GEDZIP holds"));
    else if (code == ZIP_ER_NOZIP || code == kTruncatedZip)
      reason = unreadableZipReason(*input_);
    else
      reason = zipReason(&error);
    zip_error_fini(&error);
    return reason;
  }
  zip_error_fini(&error);

  const std::variant<zip_uint64_t, Message> found = findMember(archive_);
  if (const auto* reason = std::get_if<Message>(&found)) return *reason;
  const zip_uint64_t index = std::get<zip_uint64_t>(found);
  zip_stat_t stat;
  zip_stat_init(&stat);
  constexpr zip_uint64_t kNeeded =
      ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
  if (zip_stat_index(archive_, index, 0, &stat) != 0 || (stat.valid & kNeeded) != kNeeded)
    return zipReason(zip_get_error(archive_));
  if (stat.encryption_method != ZIP_EM_NONE) return Message(kEncrypted);
  if (zip_compression_method_supported(stat.comp_method, 0) == 0)
    return Message(phrase("gedcom.ged is compressed by a method that cannot be inflated here (zip "
                          "method {method})"),
                   {{"method", static_cast<int>(stat.comp_method)}});
  if (std::optional<Message> reason = refuseDeclaredSize(stat.size, stat.comp_size)) return reason;
  declaredSize_ = stat.size;

  member_ = zip_fopen_index(archive_, index, 0);
  if (member_ == nullptr) return zipReason(zip_get_error(archive_));
  inputBeforeMember_ = input_->bytesRead();
  return std::nullopt;
}

std::uint64_t GedzipSource::compressedBytesRead() const {
  return input_->bytesRead() - inputBeforeMember_;
}

ReadResult GedzipSource::fail(Message reason) {
  error_ = fileError(label_, std::move(reason));
  return {0, error_};
}

ReadResult GedzipSource::read(std::span<char> buffer) {
  if (error_) return {0, error_};
  std::size_t filled = 0;
  while (!ended_ && filled < buffer.size()) {
    // One byte past the declared size is asked for, so that a stream longer
    // than its header says shows itself without inflating further.
    const std::uint64_t ceiling = std::min(declaredSize_, kMaxInflatedSize) - inflated_ + 1;
    const std::size_t want = static_cast<std::size_t>(
        std::min<std::uint64_t>({buffer.size() - filled, kStep, ceiling}));
    const zip_int64_t got = zip_fread(member_, buffer.data() + filled, want);
    if (got < 0) return fail(zipReason(zip_file_get_error(member_)));
    if (got == 0) {
      if (inflated_ != declaredSize_)
        return fail(Message(pluralPhrase("zip file damaged or cut short (gedcom.ged ends after "
                                         "{inflated} of its {n} byte)",
                                         "zip file damaged or cut short (gedcom.ged ends after "
                                         "{inflated} of its {n} bytes)"),
                            declaredSize_, {{"inflated", inflated_}}));
      ended_ = true;
      break;
    }
    inflated_ += static_cast<std::uint64_t>(got);
    if (std::optional<Message> reason =
            refuseInflated(inflated_, compressedBytesRead(), declaredSize_))
      return fail(std::move(*reason));
    filled += static_cast<std::size_t>(got);
  }
  return {filled, std::nullopt};
}

}  // namespace corvandel::gedcom
