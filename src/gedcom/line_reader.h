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

#include <array>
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

/// One logical line. The views stay valid until the next call of next().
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
  [[nodiscard]] [[gnu::always_inline]] inline bool next(Line& line) {
    // Inline, as the consumer's loop calls it for every line: the common line,
    // scanned ahead with those around it, is handed over at once.
    if (inBatch_ && batchAt_ < batchEnd_) {
      const Scanned& scanned = batch_[batchAt_];
      // (A record's first line needs a look only for HEAD and TRLR.)
      if (!scanned.continuation &&
          (scanned.level != 0 || (returnedAny_ && !inHead_ && !tagIs(scanned.tag, "TRLR")))) {
        ++batchAt_;
        current_ = {scanned.level, scanned.number, scanned.xref, scanned.tag};
        valueDone_ = false;
        value_ = {};
        lastLevel_ = scanned.level;
        line = {scanned.level, scanned.xref, scanned.tag, scanned.number};
        return true;
      }
    }
    return nextInGeneral(line);
  }

  /// The value of the line next() returned last: decoded to NFC UTF-8, its
  /// CONC and CONT lines joined to it (CONT with a line feed), "@@" read as
  /// "@", cut to kMaxValueBytes. Empty for a line without one, and after
  /// skipSubstructure() if it was not asked for before. Valid until the next
  /// call of next().
  [[nodiscard]] [[gnu::always_inline]] inline std::string_view value() {
    // Inline for the common value: one line, plain ASCII, no "@@".
    if (inBatch_ && !valueDone_ && batchAt_ < batchEnd_ && !batch_[batchAt_].continuation) {
      const std::string_view raw = batch_[batchAt_ - 1].value;
      if (raw.size() <= kMaxValueBytes && isPlainText(raw)) {
        valueDone_ = true;
        return value_ = raw;
      }
    }
    return valueInGeneral();
  }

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
  // A line's level, number and names; the names are views into the block
  // that holds the line (see blocks_), or into moved copies.
  struct Head {
    int level = 0;
    std::uint64_t number = 0;
    std::string_view xref;
    std::string_view tag;
  };

  // A line of the common form found by scanBatch(), its views into the
  // active block.
  struct Scanned {
    std::string_view xref;
    std::string_view tag;
    std::string_view value;  // as it stands
    std::uint64_t number;
    int level;
    bool continuation;  // a CONC or CONT of the line before it
    bool cont;          // CONT rather than CONC
  };
  static constexpr std::size_t kBatchLines = 256;
  static constexpr std::size_t kScanWindow = 4096;  // bytes looked at by one scan

  bool start();
  void useCharset(Charset charset);
  void warnLine(WarningKind kind, std::uint64_t number, i18n::Message what);
  void updateSmooth();
  bool scanBatch();
  void markBytes(const char* base, std::size_t size);
  bool nextInGeneral(Line& line);
  std::string_view valueInGeneral();
  [[gnu::always_inline]] inline bool nextInBatch(Line& line);
  std::string_view valueInBatch();
  void gatherContinuations();
  // The path of every line, inlined into its callers; the rare cases (a line
  // across blocks, a line not of the common form, a refill) go to the
  // functions beside them.
  [[gnu::always_inline]] inline void consumeLineEnd();
  [[gnu::always_inline]] inline void skipLineRest();
  [[gnu::always_inline]] inline void appendLineRest();
  [[gnu::always_inline]] inline bool isContinuation(const LineHead& head) const;
  [[gnu::always_inline]] inline void keep(const LineHead& head);
  [[gnu::always_inline]] inline bool readHead(LineHead& head);
  [[gnu::always_inline]] inline bool peekCommonLine(std::size_t lineEnd, LineHead& head, std::size_t& at,
                                                    const char*& headEnd) const;
  void passContinuations();
  void makeCurrent(const Head& head, Line& line);
  [[gnu::noinline]] bool nextSlowly(Line& line);
  [[gnu::noinline]] std::string_view valueSlowly();
  std::string_view finishValue(std::string_view raw);
  [[gnu::noinline]] void noteRareLine();
  [[gnu::noinline]] bool readHeadSlowly(LineHead& head);
  bool readHeadInGeneral(LineHead& head);
  [[gnu::noinline]] void skipLineRestSlowly();
  [[gnu::noinline]] void appendLineRestSlowly();
  bool skipToLineStart();
  void appendKept(std::string_view bytes);
  void spillPin();
  bool refill();

  ByteSource& source_;
  std::string label_;
  WarningSink& warnings_;
  std::optional<i18n::Message> error_;

  // Two blocks of blockBytes_ each, and a margin of 64 bytes, so that bytes
  // can always be looked at 64 together. Bytes are read into the active one,
  // data_; unread bytes lie in [begin_, end_). A refill while the current
  // line lies in the active block goes on in the other one, so that the
  // line's names and value stay where they are until the next call of next().
  // The physical line being read (lineOpen_) has its rest from begin_;
  // lineEnd_ is its end when found.
  static constexpr std::size_t kMargin = 64;
  std::vector<char> blocks_[2];
  int active_ = 0;
  char* data_ = nullptr;
  std::size_t blockBytes_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  std::size_t lineEnd_ = 0;
  bool lineEndKnown_ = false;
  bool lineOpen_ = false;
  bool holdsCurrent_ = false;  // the current line lies in the active block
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

  // Lines scanned ahead, [batchAt_, batchEnd_) not yet returned; inBatch_
  // while the current line is one of them (batchAt_ - 1).
  std::vector<Scanned> batch_;
  std::array<std::uint64_t, kScanWindow / 64> endBits_{};
  std::array<std::uint64_t, kScanWindow / 64> stopBits_{};
  std::size_t batchAt_ = 0;
  std::size_t batchEnd_ = 0;
  bool inBatch_ = false;

  // Line structure.
  bool smooth_ = false;  // started, and none of the states below that need the general path
  int lastLevel_ = -1;   // the level of the last line returned or skipped over
  int skipAbove_ = -1;   // lines deeper than this belong to a skipped bad line
  bool trailerSeen_ = false;
  bool finished_ = false;
  bool returnedAny_ = false;

  Head current_;
  Head pending_;  // the line after the current one, read to see whether it continues its value
  std::string movedXref_;
  std::string movedTag_;
  bool havePending_ = false;
  bool haveCurrent_ = false;
  bool valueDone_ = false;
  std::string_view value_;

  // A kept value: its bytes while they lie in a block (the pin), else joined_.
  bool pinned_ = false;
  std::string_view pin_;
  std::string joined_;
  bool joinedCut_ = false;
  std::string unescaped_;
};

}  // namespace corvandel::gedcom
