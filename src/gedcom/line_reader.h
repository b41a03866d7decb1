// GEDCOM bytes to logical lines, pulled one at a time from a ByteSource read
// in blocks. The character set is decided from the first block (a byte-order
// mark, UTF-16's zero bytes, else HEAD's CHAR line); UTF-16 is made UTF-8 as
// it is read. Lines end with CR LF, LF, CR or LF CR; blank lines and the blanks
// and tabs before a level are skipped. A line's value is decoded only when the
// consumer asks for it: the values nobody asks for stream past the block
// buffer unread, so no line, however long, costs more memory than the buffer.
//
// Lines that do not parse, or that stand more than one level below the line
// before them, are skipped with their substructure and a warning; so are the
// lines after 0 TRLR. A CONC or CONT line one level below a line belongs to its
// value and is never returned itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gedcom/byte_source.h"
#include "gedcom/charset.h"
#include "gedcom/line_syntax.h"
#include "gedcom/text_decoder.h"
#include "gedcom/utf16_decoder.h"
#include "gedcom/warning_sink.h"
#include "i18n/message.h"

namespace corvandel::gedcom {

/// The longest value kept, in bytes of UTF-8; a longer one is cut at the last
/// whole character before it, with a warning.
inline constexpr std::size_t kMaxValueBytes = 4096;

/// One logical line. The views stay valid until the next call of next() or
/// skipSubstructure().
struct Line {
  int level = 0;
  std::string_view xref;  // without its @ signs; empty when the line has none
  std::string_view tag;
  std::uint64_t number = 0;  // the number of its first line in the file, from 1
};

class LineReader {
 public:
  /// The size of a block read from the source.
  static constexpr std::size_t kBlockBytes = 256 * 1024;

  /// Reads source, naming it fileLabel in warnings ("FILE:LINE: what").
  /// blockBytes (at least 4 KiB) is for tests of lines across blocks.
  LineReader(ByteSource& source, std::string fileLabel, WarningSink& warnings,
             std::size_t blockBytes = kBlockBytes);

  /// The next logical line; false after the last one (0 TRLR), at the end of
  /// the data (then with a warning that TRLR is missing), or when the source
  /// failed (see error()).
  [[nodiscard]] bool next(Line& line);

  /// The value of the line next() returned last: decoded to NFC UTF-8, its
  /// CONC and CONT lines joined to it (CONT with a line feed), "@@" read as
  /// "@", cut to kMaxValueBytes. Empty for a line without one, and after
  /// skipSubstructure(). Valid until the next call of next().
  [[nodiscard]] std::string_view value();

  /// Skips every line below the line next() returned last (its substructure),
  /// unread; the next call of next() returns the next line at its level or
  /// above.
  void skipSubstructure();

  /// The character set the file is read in (decided at the first next()).
  [[nodiscard]] Charset charset() const { return charset_; }

  /// The error line of a source that could not be read or decoded; the lines
  /// returned before it are all there is.
  [[nodiscard]] const std::optional<i18n::Message>& error() const { return error_; }

 private:
  // A line's head, copied out of the block so that it outlives a refill.
  struct Head {
    int level = 0;
    std::string xref;
    std::string tag;
    std::uint64_t number = 0;
  };

  bool start();
  bool readHead(LineHead& head);
  void keep(const LineHead& head, Head& into);
  bool isContinuation(const LineHead& head) const;
  bool skipToLineStart();
  void skipLineRest();
  void appendLineRest();
  void consumeLineEnd();
  bool refill();
  void spillPin();
  void appendKept(std::string_view bytes);
  void passContinuations();
  void useCharset(Charset charset);
  void warnLine(WarningKind kind, std::uint64_t number, i18n::Message what);

  ByteSource& source_;
  std::string label_;
  WarningSink& warnings_;
  std::optional<i18n::Message> error_;

  // The block: unread bytes in [begin_, end_). The physical line being read
  // (lineOpen_) has its rest from begin_; lineEnd_ is its end when found.
  std::vector<char> block_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  std::size_t lineEnd_ = 0;
  bool lineEndKnown_ = false;
  bool lineOpen_ = false;
  bool sourceDone_ = false;
  char pairedEnd_ = 0;  // a CR or LF that, next, ends nothing more: CR LF and LF CR are one end
  std::uint64_t lineNumber_ = 1;  // the physical line at begin_
  std::uint64_t lastNumber_ = 1;  // the last line that was not blank

  // UTF-16: the raw bytes read and not yet decoded.
  std::optional<Utf16Decoder> utf16_;
  std::vector<char> raw_;
  std::size_t rawBegin_ = 0;
  std::size_t rawEnd_ = 0;
  bool utf16Finished_ = false;

  Charset charset_ = Charset::Utf8;
  std::optional<TextDecoder> decoder_;
  bool started_ = false;
  bool charsetSettled_ = true;
  bool lookAheadIsUtf8_ = true;
  bool inHead_ = false;

  // Line structure.
  int lastLevel_ = -1;     // the level of the last line returned or skipped over
  int skipAbove_ = -1;     // lines deeper than this belong to a skipped bad line
  bool trailerSeen_ = false;
  bool finished_ = false;
  bool returnedAny_ = false;

  Head current_;
  Head pending_;
  bool havePending_ = false;
  bool haveCurrent_ = false;
  bool valueDone_ = false;
  std::string_view value_;

  // A kept value: its bytes while they lie in the block (the pin), else joined_.
  bool pinned_ = false;
  std::size_t pinStart_ = 0;
  std::size_t pinLength_ = 0;
  std::string joined_;
  bool joinedCut_ = false;
  std::string unescaped_;
};

}  // namespace corvandel::gedcom
