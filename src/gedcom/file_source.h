// A plain GEDCOM file's bytes, read front to back in large blocks.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <variant>

#include "gedcom/byte_source.h"

namespace corvandel::gedcom {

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

 private:
  FileSource(int fd, std::string label) : fd_(fd), label_(std::move(label)) {}
  int fd_;
  std::string label_;
};

}  // namespace corvandel::gedcom
