// Where a synthetic GEDCOM file goes as it is written: lines gathered as UTF-8,
// encoded in the file's character set and written out a block at a time, so
// that a file of any size needs no more memory than a block.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "gedcom_charset.h"

namespace corvandel::paftool {

class GedcomOutput {
 public:
  /// Writes to an open stream (not closed here), the byte-order mark first.
  GedcomOutput(std::FILE* stream, Charset charset);

  /// The UTF-8 text not yet written; append whole lines, each ended by "\n".
  std::string& text() { return text_; }

  /// Writes the gathered text once it fills a block; call between lines.
  void lineEnded() {
    if (text_.size() >= kBlock) flush();
  }

  /// Writes what is left and flushes the stream. The fault, if any: a write
  /// that failed, or a character the set cannot hold (the first one).
  [[nodiscard]] std::optional<std::string> finish();

 private:
  static constexpr std::size_t kBlock = 1 << 20;

  void flush();

  std::FILE* stream_;
  Charset charset_;
  std::string text_;
  std::string encoded_;
  bool failed_ = false;
  int errorNumber_ = 0;
  std::optional<char32_t> unheld_;
};

}  // namespace corvandel::paftool
