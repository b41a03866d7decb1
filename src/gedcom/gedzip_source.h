// A GEDZIP's bytes: the member gedcom.ged of a zip, inflated by libzip as it is
// read, a block at a time; the member is never held whole. Only a member named
// exactly gedcom.ged at the top of the zip counts: one in a folder or spelt in
// another case is not the GEDZIP's file, and the error line names it, so the
// user knows what to rename. Its sizes are held to the limits of gedzip_limits.h
// before the first byte is inflated and while it inflates, on the bytes counted
// here rather than on what the zip's headers say.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include "gedcom/byte_source.h"
#include "i18n/message.h"

struct zip;
struct zip_file;

namespace corvandel::gedcom {

class ZipInput;

/// Whether bytes begin as a zip does ("PK\3\4"), told from the first four of a file.
[[nodiscard]] bool startsLikeZip(std::span<const char> firstBytes);

class GedzipSource final : public ByteSource {
 public:
  /// Opens the zip at path (a regular file only: a FIFO or a device is refused
  /// without blocking) and its gedcom.ged. An error line naming the file when
  /// it cannot be read, is no zip or a damaged one, has no gedcom.ged, or holds
  /// one that is encrypted, compressed by a method that cannot be inflated, or
  /// declared too large.
  [[nodiscard]] static std::variant<std::unique_ptr<GedzipSource>, i18n::Message> open(
      const std::filesystem::path& path);
  /// The same over a zip held in memory, which must outlive the source.
  [[nodiscard]] static std::variant<std::unique_ptr<GedzipSource>, i18n::Message> open(
      std::span<const char> bytes, std::string label);
  ~GedzipSource() override;
  GedzipSource(const GedzipSource&) = delete;
  GedzipSource& operator=(const GedzipSource&) = delete;

  /// The next inflated bytes of gedcom.ged. An error once the member inflates
  /// past a limit (nothing of the block that passed it is given), fails its
  /// CRC check at the end, ends before its declared size or cannot be read;
  /// after an error every read gives the same error.
  [[nodiscard]] ReadResult read(std::span<char> buffer) override;

  /// The compressed bytes read from the zip for gedcom.ged so far.
  [[nodiscard]] std::uint64_t compressedBytesRead() const;

 private:
  GedzipSource(std::unique_ptr<ZipInput> input, std::string label);
  static std::variant<std::unique_ptr<GedzipSource>, i18n::Message> openInput(
      std::unique_ptr<ZipInput> input, std::string label);
  [[nodiscard]] std::optional<i18n::Message> openMember();
  ReadResult fail(i18n::Message reason);

  std::unique_ptr<ZipInput> input_;
  std::string label_;
  struct zip* archive_ = nullptr;
  struct zip_file* member_ = nullptr;
  std::uint64_t declaredSize_ = 0;
  std::uint64_t inflated_ = 0;
  std::uint64_t inputBeforeMember_ = 0;  // what opening the zip read, before the member's data
  bool ended_ = false;
  std::optional<i18n::Message> error_;
};

}  // namespace corvandel::gedcom
