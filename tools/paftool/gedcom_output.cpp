#include "gedcom_output.h"

#include <cerrno>
#include <cstring>

namespace corvandel::paftool {

GedcomOutput::GedcomOutput(std::FILE* stream, Charset charset) : stream_(stream), charset_(charset) {
  text_.reserve(kBlock + 64 * 1024);
  encoded_.assign(byteOrderMark(charset));
}

void GedcomOutput::flush() {
  if (const std::optional<char32_t> unheld = encodeLines(charset_, text_, encoded_); unheld && !unheld_)
    unheld_ = unheld;
  text_.clear();
  if (!failed_ && !encoded_.empty() && std::fwrite(encoded_.data(), 1, encoded_.size(), stream_) != encoded_.size()) {
    failed_ = true;
    errorNumber_ = errno;
  }
  encoded_.clear();
}

std::optional<std::string> GedcomOutput::finish() {
  flush();
  if (!failed_ && (std::fflush(stream_) != 0 || std::ferror(stream_) != 0)) {
    failed_ = true;
    errorNumber_ = errno;
  }
  if (failed_) return std::string(std::strerror(errorNumber_ != 0 ? errorNumber_ : EIO));
  if (unheld_) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(*unheld_));
    return std::string(charValue(charset_)) + " cannot hold the character " + code;
  }
  return std::nullopt;
}

}  // namespace corvandel::paftool
