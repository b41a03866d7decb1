// Where a calendar is written: standard output, a device as it is, or a file
// replaced whole. A file is written to a temporary file beside it and renamed
// over it only once every byte is on disk, so a failure (or a signal) leaves
// an earlier file as it was and no temporary file behind.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "i18n/phrases.h"

namespace corvandel::pafcal {

/// What a format writes to, text appended in order.
class Sink {
 public:
  virtual ~Sink() = default;
  virtual void write(std::string_view text) = 0;
};

/// A sink that keeps the text, for tests and for formats that build a part first.
class StringSink final : public Sink {
 public:
  void write(std::string_view text) override { text_ += text; }
  [[nodiscard]] const std::string& text() const { return text_; }

 private:
  std::string text_;
};

class OutputFile final : public Sink {
 public:
  /// Standard output when file is absent. A file that is absent or regular is
  /// replaced (mode from the old file, else from the umask); a character
  /// device or a pipe is written as it stands; a directory is an error. The
  /// error is one line naming the file, in the phrases' language.
  [[nodiscard]] static std::variant<std::unique_ptr<OutputFile>, std::string> open(
      const std::optional<std::filesystem::path>& file,
      const i18n::Phrases& phrases = i18n::englishPhrases());

  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  /// Removes a temporary file that was not finished.
  ~OutputFile() override;

  /// Buffers the text; a failure is kept and told by finish().
  void write(std::string_view text) override;
  /// Writes what is buffered and, for a replaced file, puts it in place.
  /// Nothing when every byte was written; else the reason, naming the file.
  [[nodiscard]] std::optional<std::string> finish();

 private:
  OutputFile() = default;
  void flush();

  int fd_ = -1;
  bool ownsFd_ = false;
  std::string shownName_;             // the file as the user named it
  std::filesystem::path target_;      // the file a replacement is renamed over
  std::filesystem::path temporary_;   // empty unless a file is replaced
  std::string buffer_;
  int error_ = 0;                     // the first failed write's errno
};

}  // namespace corvandel::pafcal
