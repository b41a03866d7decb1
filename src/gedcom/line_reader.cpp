#include "gedcom/line_reader.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <span>
#include <utility>
#include <variant>

namespace corvandel::gedcom {
namespace {

using i18n::Message;
using i18n::phrase;

// The raw bytes of a value kept before it is decoded. Decoding never makes a
// text shorter than a third of its bytes (NFC's strongest, Hangul jamo, is
// three to one; "@@" is two to one), so a value cut here still decodes to
// more than kMaxValueBytes, and the cut after decoding is the one that counts.
constexpr std::size_t kKeptRawBytes = 3 * (kMaxValueBytes + 1) + 4;

constexpr std::size_t kLeastBlockBytes = 4096;

bool isContinuationTag(std::string_view tag) { return tag == "CONC" || tag == "CONT"; }

static_assert(kMaxValueBytes == 4096, "the warning of a cut value names the bound");

// The warning of a CHAR value not in the table, with the set the file is read in.
Message unknownCharset(std::string_view declared, Charset charset) {
  // TRANSLATORS: the HEAD's CHAR value, then a character set's name (UTF-8, CP1252).
  return Message(phrase("unknown character set \"{declared}\", read as {charset}"),
                 {{"declared", declared}, {"charset", charsetName(charset)}});
}

}  // namespace

LineReader::LineReader(ByteSource& source, std::string fileLabel, WarningSink& warnings,
                       std::size_t blockBytes)
    : source_(source),
      label_(std::move(fileLabel)),
      warnings_(warnings),
      block_(std::max(blockBytes, kLeastBlockBytes)) {}

bool LineReader::start() {
  started_ = true;
  // The look-ahead: the first block, up to kLookAheadBytes, for the CHAR line.
  const std::size_t window = std::min(kLookAheadBytes, block_.size());
  while (end_ < window && !sourceDone_) {
    const ReadResult got = source_.read(std::span<char>(block_.data() + end_, window - end_));
    if (got.error) {
      error_ = got.error;
      return false;
    }
    if (got.count == 0) sourceDone_ = true;
    end_ += got.count;
  }
  const CharsetDecision decision = decideCharset(std::string_view(block_.data(), end_), sourceDone_);
  begin_ = decision.markBytes;
  charsetSettled_ = decision.settled;
  lookAheadIsUtf8_ = decision.lookAheadIsUtf8;
  useCharset(decision.charset);
  if (decision.unknownDeclaration)
    warnLine(WarningKind::UnknownCharset, decision.declarationLine,
             unknownCharset(*decision.unknownDeclaration, decision.charset));
  if (charset_ == Charset::Utf16Le || charset_ == Charset::Utf16Be) {
    // The look-ahead's bytes become the first raw bytes, decoded as they are read.
    utf16_.emplace(charset_ == Charset::Utf16Be);
    raw_.resize(block_.size());
    rawEnd_ = end_ - begin_;
    std::memcpy(raw_.data(), block_.data() + begin_, rawEnd_);
    begin_ = end_ = 0;
  }
  return !error_;
}

void LineReader::useCharset(Charset charset) {
  charset_ = charset;
  auto made = TextDecoder::forCharset(charset);
  if (auto* failure = std::get_if<Message>(&made)) {
    error_ = fileError(label_, std::move(*failure));
    return;
  }
  decoder_.emplace(std::move(std::get<TextDecoder>(made)));
}

void LineReader::warnLine(WarningKind kind, std::uint64_t number, Message what) {
  warnings_.warn(kind, label_ + ":" + std::to_string(number), std::move(what));
}

bool LineReader::next(Line& line) {
  if (!started_ && !start()) return false;
  if (finished_ || error_) return false;
  if (haveCurrent_ && !valueDone_) passContinuations();
  haveCurrent_ = false;
  if (!havePending_) {
    LineHead head;
    if (!readHead(head)) {
      if (!finished_ && !error_ && !trailerSeen_)
        warnLine(WarningKind::NoTrailer, lastNumber_,
                 Message(phrase("the file ends without a \"0 TRLR\" line")));
      finished_ = true;
      return false;
    }
    keep(head, pending_);
  }
  havePending_ = false;
  std::swap(current_, pending_);
  haveCurrent_ = true;
  valueDone_ = false;
  value_ = {};
  lastLevel_ = current_.level;
  if (current_.level == 0) {
    inHead_ = !returnedAny_ && current_.tag == "HEAD";
    if (current_.tag == "TRLR") trailerSeen_ = true;
  }
  returnedAny_ = true;
  line.level = current_.level;
  line.xref = current_.xref;
  line.tag = current_.tag;
  line.number = current_.number;

  // A CHAR line past the look-ahead still sets the set for the rest of the file.
  if (!charsetSettled_ && inHead_ && current_.level == 1 && current_.tag == "CHAR") {
    charsetSettled_ = true;
    unescaped_.assign(value());
    value_ = unescaped_;
    const Charset charset = charsetForDeclaration(unescaped_, lookAheadIsUtf8_);
    if (!charsetOfDeclaration(unescaped_))
      warnLine(WarningKind::UnknownCharset, current_.number, unknownCharset(unescaped_, charset));
    if (charset != charset_) useCharset(charset);
  }
  return true;
}

std::string_view LineReader::value() {
  if (valueDone_ || !haveCurrent_) return value_;
  valueDone_ = true;
  joined_.clear();
  joinedCut_ = false;
  pinned_ = false;
  appendLineRest();
  for (;;) {
    LineHead head;
    if (!readHead(head)) break;
    if (!isContinuation(head)) {
      keep(head, pending_);
      havePending_ = true;
      break;
    }
    spillPin();
    if (head.tag == "CONT") appendKept("\n");
    appendLineRest();
  }

  const std::string_view raw =
      pinned_ ? std::string_view(block_.data() + pinStart_, pinLength_) : std::string_view(joined_);
  bool badBytes = false;
  std::string_view text = decoder_->decode(raw, joinedCut_, badBytes);
  if (text.find("@@") != std::string_view::npos) {
    std::string unescaped;
    unescaped.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
      unescaped += text[i];
      if (text[i] == '@' && i + 1 < text.size() && text[i + 1] == '@') ++i;
    }
    unescaped_ = std::move(unescaped);
    text = unescaped_;
  }
  if (text.size() > kMaxValueBytes) {
    std::size_t keep = kMaxValueBytes;
    while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;
    text = text.substr(0, keep);
    warnLine(WarningKind::ValueCut, current_.number,
             Message(phrase("value longer than 4,096 bytes, cut")));
  }
  if (badBytes)
    warnLine(WarningKind::BadBytes, current_.number,
             Message(phrase("bytes not valid in {charset}, read as U+FFFD"),
                     {{"charset", charsetName(charset_)}}));
  value_ = text;
  return value_;
}

void LineReader::skipSubstructure() {
  if (!haveCurrent_) return;
  const int level = current_.level;
  if (!valueDone_) {
    passContinuations();
    valueDone_ = true;
    value_ = {};
  }
  if (havePending_) {
    if (pending_.level <= level) return;
    havePending_ = false;
    lastLevel_ = pending_.level;
    skipLineRest();
  }
  for (;;) {
    LineHead head;
    if (!readHead(head)) return;
    if (head.level <= level) {
      keep(head, pending_);
      havePending_ = true;
      return;
    }
    if (!isContinuation(head)) lastLevel_ = head.level;
    skipLineRest();
  }
}

void LineReader::passContinuations() {
  skipLineRest();
  for (;;) {
    LineHead head;
    if (!readHead(head)) return;
    if (!isContinuation(head)) {
      keep(head, pending_);
      havePending_ = true;
      return;
    }
    skipLineRest();
  }
}

bool LineReader::isContinuation(const LineHead& head) const {
  return head.level == lastLevel_ + 1 && isContinuationTag(head.tag);
}

void LineReader::keep(const LineHead& head, Head& into) {
  into.level = head.level;
  into.xref.assign(head.xref);
  into.tag.assign(head.tag);
  into.number = lineNumber_;
}

bool LineReader::readHead(LineHead& head) {
  for (;;) {
    if (!skipToLineStart()) return false;
    if (trailerSeen_) {
      // Told once, however often the reader is asked past the trailer.
      if (!finished_)
        warnLine(WarningKind::AfterTrailer, lineNumber_,
                 Message(phrase("lines after \"0 TRLR\" are ignored")));
      finished_ = true;
      return false;
    }
    // The head must lie whole in the block: up to the line's end, or
    // kMaxHeadBytes of a longer line.
    const char* end = nullptr;
    std::size_t scanned = 0;  // bytes from begin_ already known to hold no line end
    for (;;) {
      end = findLineEnd(block_.data() + begin_ + scanned, block_.data() + end_);
      if (end < block_.data() + end_ || end_ - begin_ >= kMaxHeadBytes) break;
      scanned = end_ - begin_;
      if (!refill()) {
        end = block_.data() + end_;
        break;
      }
    }
    if (error_) return false;
    const bool ended = end < block_.data() + end_ || end_ - begin_ < kMaxHeadBytes;
    lineOpen_ = true;
    lineEndKnown_ = ended;
    lineEnd_ = static_cast<std::size_t>(end - block_.data());
    lastNumber_ = lineNumber_;
    const char* start = block_.data() + begin_;
    head = parseLineHead(std::string_view(start, static_cast<std::size_t>(end - start)), ended);
    if (head.problem != nullptr) {
      warnLine(WarningKind::BadLine, lineNumber_, Message(head.problem));
      skipAbove_ = head.level;
      skipLineRest();
      continue;
    }
    if (skipAbove_ >= 0 && head.level > skipAbove_) {
      skipLineRest();
      continue;
    }
    skipAbove_ = -1;
    if (head.level > lastLevel_ + 1) {
      warnLine(WarningKind::BadLine, lineNumber_,
               lastLevel_ < 0
                   // TRANSLATORS: a GEDCOM line's level (0 to 99), more than one below the
                   // level of the line before it.
                   ? Message(phrase("level {level} on the first line"), {{"level", head.level}})
                   : Message(phrase("level {level} after a line of level {previous}"),
                             {{"level", head.level}, {"previous", lastLevel_}}));
      skipAbove_ = head.level;
      skipLineRest();
      continue;
    }
    begin_ += head.valueStart;
    return true;
  }
}

bool LineReader::skipToLineStart() {
  for (;;) {
    while (begin_ < end_) {
      const char c = block_[begin_];
      if (pairedEnd_ != 0) {
        const char paired = std::exchange(pairedEnd_, 0);
        if (c == paired) {
          ++begin_;
          continue;
        }
      }
      if (isBlank(c) || (trailerSeen_ && (c == '\0' || c == '\x1A'))) {
        // After TRLR, the NUL and Ctrl-Z padding of old DOS files is no record.
        ++begin_;
      } else if (isLineEnd(c)) {
        consumeLineEnd();
      } else {
        return true;
      }
    }
    if (!refill()) return false;
  }
}

void LineReader::consumeLineEnd() {
  if (begin_ < end_ && isLineEnd(block_[begin_])) {
    pairedEnd_ = block_[begin_] == '\n' ? '\r' : '\n';
    ++begin_;
    ++lineNumber_;
  }
}

void LineReader::skipLineRest() {
  if (!lineOpen_) return;
  for (;;) {
    if (lineEndKnown_) {
      begin_ = lineEnd_;
      break;
    }
    const char* end = findLineEnd(block_.data() + begin_, block_.data() + end_);
    if (end < block_.data() + end_) {
      begin_ = static_cast<std::size_t>(end - block_.data());
      break;
    }
    begin_ = end_;
    if (!refill()) break;
  }
  lineEndKnown_ = false;
  lineOpen_ = false;
  consumeLineEnd();
}

void LineReader::appendLineRest() {
  if (!lineOpen_) return;
  if (lineEndKnown_ && !pinned_ && joined_.empty()) {
    // The common case: the value lies whole in the block and is all there is
    // so far, so it is kept where it lies.
    pinned_ = true;
    pinStart_ = begin_;
    pinLength_ = lineEnd_ - begin_;
    begin_ = lineEnd_;
  } else {
    for (;;) {
      if (lineEndKnown_) {
        appendKept(std::string_view(block_.data() + begin_, lineEnd_ - begin_));
        begin_ = lineEnd_;
        break;
      }
      const char* end = findLineEnd(block_.data() + begin_, block_.data() + end_);
      appendKept(std::string_view(block_.data() + begin_, static_cast<std::size_t>(end - block_.data()) - begin_));
      begin_ = static_cast<std::size_t>(end - block_.data());
      if (begin_ < end_) break;
      if (!refill()) break;
    }
  }
  lineEndKnown_ = false;
  lineOpen_ = false;
  consumeLineEnd();
}

void LineReader::appendKept(std::string_view bytes) {
  const std::size_t room = kKeptRawBytes - std::min(joined_.size(), kKeptRawBytes);
  if (bytes.size() > room) {
    joined_.append(bytes.substr(0, room));
    joinedCut_ = true;
  } else {
    joined_.append(bytes);
  }
}

void LineReader::spillPin() {
  if (!pinned_) return;
  pinned_ = false;
  appendKept(std::string_view(block_.data() + pinStart_, pinLength_));
}

bool LineReader::refill() {
  if (error_) return false;
  if (begin_ > 0) {
    // The unread bytes move to the front; a value kept in the block is copied out first.
    spillPin();
    std::memmove(block_.data(), block_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    if (lineEndKnown_) lineEnd_ -= begin_;
    begin_ = 0;
  }
  const std::size_t room = block_.size() - end_;
  assert(room >= kLeastBlockBytes - kMaxHeadBytes && "the unread rest of a block is short");
  if (!utf16_) {
    if (sourceDone_) return false;
    const ReadResult got = source_.read(std::span<char>(block_.data() + end_, room));
    if (got.error) {
      error_ = got.error;
      return false;
    }
    if (got.count == 0) {
      sourceDone_ = true;
      return false;
    }
    end_ += got.count;
    return true;
  }
  for (;;) {
    if (rawBegin_ == rawEnd_ && !sourceDone_) {
      const ReadResult got = source_.read(std::span<char>(raw_.data(), raw_.size()));
      if (got.error) {
        error_ = got.error;
        return false;
      }
      rawBegin_ = 0;
      rawEnd_ = got.count;
      if (got.count == 0) sourceDone_ = true;
    }
    if (rawBegin_ < rawEnd_) {
      // As many raw bytes as surely fit once decoded.
      const std::size_t take = std::min(rawEnd_ - rawBegin_, (room - 8) / 3 * 2);
      const std::size_t wrote = utf16_->decode(std::string_view(raw_.data() + rawBegin_, take),
                                               std::span<char>(block_.data() + end_, room));
      rawBegin_ += take;
      end_ += wrote;
      if (wrote > 0) return true;
      continue;
    }
    if (utf16Finished_) return false;
    utf16Finished_ = true;
    const std::size_t wrote = utf16_->finish(std::span<char>(block_.data() + end_, room));
    end_ += wrote;
    return wrote > 0;
  }
}

}  // namespace corvandel::gedcom
