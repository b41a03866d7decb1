// A plain GEDCOM file's bytes, read front to back in large blocks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "gedcom/byte_source.h"

namespace corvandel::gedcom {

/// A regular file open for reading, and its size when opened.
struct RegularFile {
  int fd = -1;
  std::uint64_t size = 0;
};

/// Opens path read-only without blocking, so that a FIFO with no writer cannot
/// hang the run; anything but a regular file is closed again and refused with
/// notRegular. The system's error line naming the file when it cannot be opened.
[[nodiscard]] std::variant<RegularFile, i18n::Message> openRegularFile(
    const std::filesystem::path& path, i18n::Message notRegular);

class FileSource final : public ByteSource {
 public:
  /// Opens path for reading: a regular file only (a FIFO or a device is
  /// refused without blocking). An error line naming the file otherwise.
  [[nodiscard]] static std::variant<std::unique_ptr<FileSource>, i18n::Message> open(
      const std::filesystem::path& path);
  ~FileSource() override;
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  [[nodiscard]] ReadResult read(std::span<char> buffer) override;
  /// Goes back to the file's first byte, so that bytes read to tell its kind
  /// are read again; the system's error line naming the file when it cannot.
  [[nodiscard]] std::optional<i18n::Message> rewind();

 private:
  FileSource(int fd, std::string label) : fd_(fd), label_(std::move(label)) {}
  int fd_;
  std::string label_;
};

}  // namespace corvandel::gedcom
