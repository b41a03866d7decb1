#include "gedcom/line_reader.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>
#include <span>
#include <utility>
#include <variant>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

bool isContinuationTag(std::string_view tag) { return tagIs(tag, "CONC") || tagIs(tag, "CONT"); }

static_assert(kMaxValueBytes == 4096, "the warning of a cut value names the bound");

// The warning of a CHAR value not in the table, with the set the file is read in.
Message unknownCharset(std::string_view declared, Charset charset) {
  // TRANSLATORS: the HEAD's CHAR value, then a character set's name (UTF-8, CP1252).
  return Message(phrase("unknown character set \"{declared}\", read as {charset}"),
                 {{"declared", declared}, {"charset", charsetName(charset)}});
}

// The head and the end of the most common lines, "L [@XREF@ ]TAG[ VALUE]" with
// a one-digit level and single blanks, found without the general path's
// checks: false for any other line, which parseLineHead then reads (and
// judges). The first 32 bytes are looked at together: in most lines they hold
// the whole head, and often the end. start has 32 readable bytes (the block's
// margin), of which only those before stop count.
[[gnu::always_inline]] inline bool scanCommonLine(const char* start, const char* stop, LineHead& head, const char*& lineEnd) {
  if (stop - start < 3 || !isDigit(start[0]) || start[1] != ' ') return false;
#if defined(__SSE2__)
  const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(start));
  const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(start + 16));
  // For each of the 32 bytes, a bit: where a line ends, and where a name stops
  // (at a blank, control or non-ASCII byte, below '!' as a signed byte; '@'; DEL).
  const auto mask = [](__m128i bytes, bool names) {
    const __m128i lineEnds = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')),
                                          _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')));
    const __m128i stops = _mm_or_si128(_mm_cmplt_epi8(bytes, _mm_set1_epi8('!')),
                                       _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('@')),
                                                    _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\x7F'))));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(names ? stops : lineEnds));
  };
  const std::uint32_t counted = stop - start >= 32 ? 0xFFFFFFFFU : (1U << (stop - start)) - 1;
  const std::uint32_t ends = (mask(low, false) | mask(high, false) << 16) & counted;
  const std::uint32_t stops = (mask(low, true) | mask(high, true) << 16) & counted;
  unsigned tagStart = 2;
  head.xref = {};
  if (start[2] == '@') {
    const std::uint32_t after = stops & ~0x7U;  // past the opening '@'
    if (after == 0) return false;
    const auto close = static_cast<unsigned>(__builtin_ctz(after));
    if (close == 3 || close + 2 >= 32 || start[close] != '@' || start[close + 1] != ' ') return false;
    head.xref = std::string_view(start + 3, close - 3);
    tagStart = close + 2;
  }
  if (((stops >> tagStart) & 1U) != 0) return false;  // no tag, or more than one blank before it
  const std::uint32_t past = tagStart + 1 < 32 ? stops & (0xFFFFFFFFU << (tagStart + 1)) : 0;
  if (past == 0) return false;  // a long head, or the block ends: the general path
  const auto tagEnd = static_cast<unsigned>(__builtin_ctz(past));
  const char* end = ends != 0 ? start + __builtin_ctz(ends) : nullptr;
  if (end == nullptr) {
    if (stop - start < 32) return false;
    end = findLineEnd(start + 32, stop);
    if (end == stop) return false;
  }
  const char* const tagStop = start + tagEnd;
  if (tagStop > end || (tagStop < end && *tagStop != ' ')) return false;
  head.level = start[0] - '0';
  head.tag = std::string_view(start + tagStart, tagEnd - tagStart);
  head.hasValue = tagStop < end;
  head.valueStart = tagEnd + (head.hasValue ? 1 : 0);
  head.problem = nullptr;
  lineEnd = end;
  return true;
#else
  const char* const end = findLineEnd(start, stop);
  if (end == stop) return false;
  const char* tag = start + 2;
  head.xref = {};
  if (*tag == '@') {
    const char* const xref = tag + 1;
    const char* close = xref;
    while (close < end && isNameByte(*close)) ++close;
    if (close == xref || end - close < 3 || close[0] != '@' || close[1] != ' ') return false;
    head.xref = std::string_view(xref, static_cast<std::size_t>(close - xref));
    tag = close + 2;
  }
  const char* at = tag;
  while (at < end && isNameByte(*at)) ++at;
  if (at == tag || (at < end && *at != ' ')) return false;
  head.level = start[0] - '0';
  head.tag = std::string_view(tag, static_cast<std::size_t>(at - tag));
  head.hasValue = at < end;
  head.valueStart = static_cast<std::size_t>(at - start) + (head.hasValue ? 1 : 0);
  head.problem = nullptr;
  lineEnd = end;
  return true;
#endif
}

constexpr std::size_t kNoBit = ~std::size_t{0};

// Four letters as the 32-bit word they make in memory.
constexpr std::uint32_t fourLetters(const char (&letters)[5]) {
  const auto byte = [&letters](int k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(letters[k])); };
  return std::endian::native == std::endian::little
             ? byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24
             : byte(3) | byte(2) << 8 | byte(1) << 16 | byte(0) << 24;
}

// The first set bit at or after from in a bitmap of words words. The next
// 64 bits are looked at together, whichever word they lie in, so that a short
// line crossing a word costs no branch.
inline std::size_t nextBit(const std::uint64_t* bits, std::size_t words, std::size_t from) {
  std::size_t word = from >> 6;
  if (word + 1 < words) {
    const unsigned shift = from & 63;
    const std::uint64_t ahead = bits[word] >> shift | (bits[word + 1] << 1) << (63 - shift);
    if (ahead != 0) return from + static_cast<std::size_t>(std::countr_zero(ahead));
  }
  if (word >= words) return kNoBit;
  std::uint64_t rest = bits[word] & (~std::uint64_t{0} << (from & 63));
  while (rest == 0) {
    if (++word == words) return kNoBit;
    rest = bits[word];
  }
  return word << 6 | static_cast<std::size_t>(std::countr_zero(rest));
}


}  // namespace

LineReader::LineReader(ByteSource& source, std::string fileLabel, WarningSink& warnings,
                       std::size_t blockBytes)
    : source_(source),
      label_(std::move(fileLabel)),
      warnings_(warnings),
      blockBytes_(std::max(blockBytes, kLeastBlockBytes)) {
  for (std::vector<char>& block : blocks_) block.resize(blockBytes_ + kMargin);
  data_ = blocks_[0].data();
  batch_.resize(kBatchLines);
}

bool LineReader::start() {
  started_ = true;
  // The look-ahead: the first block, up to kLookAheadBytes, for the CHAR line.
  const std::size_t window = std::min(kLookAheadBytes, blockBytes_);
  while (end_ < window && !sourceDone_) {
    const ReadResult got = source_.read(std::span<char>(data_ + end_, window - end_));
    if (got.error) {
      error_ = got.error;
      return false;
    }
    if (got.count == 0) sourceDone_ = true;
    end_ += got.count;
  }
  const CharsetDecision decision = decideCharset(std::string_view(data_, end_), sourceDone_);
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
    raw_.resize(blockBytes_);
    rawEnd_ = end_ - begin_;
    std::memcpy(raw_.data(), data_ + begin_, rawEnd_);
    begin_ = end_ = 0;
  }
  updateSmooth();
  return !error_;
}

void LineReader::useCharset(Charset charset) {
  charset_ = charset;
  auto made = TextDecoder::forCharset(charset);
  if (auto* failure = std::get_if<Message>(&made)) {
    error_ = fileError(label_, std::move(*failure));
    updateSmooth();
    return;
  }
  decoder_.emplace(std::move(std::get<TextDecoder>(made)));
}

void LineReader::warnLine(WarningKind kind, std::uint64_t number, Message what) {
  warnings_.warn(kind, label_ + ":" + std::to_string(number), std::move(what));
}

// The states that need the general path change only there, which then calls this.
void LineReader::updateSmooth() {
  smooth_ = started_ && skipAbove_ < 0 && !trailerSeen_ && charsetSettled_ && !finished_ && !error_;
}

void LineReader::consumeLineEnd() {
  if (begin_ < end_ && isLineEnd(data_[begin_])) {
    // CR LF and LF CR are one end; the second byte may be in the next block.
    const char paired = data_[begin_] == '\n' ? '\r' : '\n';
    ++begin_;
    ++lineNumber_;
    if (begin_ == end_)
      pairedEnd_ = paired;
    else if (data_[begin_] == paired)
      ++begin_;
  }
}

void LineReader::skipLineRest() {
  if (!lineOpen_) return;
  if (!lineEndKnown_) return skipLineRestSlowly();
  begin_ = lineEnd_;
  lineEndKnown_ = false;
  lineOpen_ = false;
  consumeLineEnd();
}

void LineReader::appendLineRest() {
  if (!lineOpen_) return;
  if (!lineEndKnown_ || pinned_ || !joined_.empty()) return appendLineRestSlowly();
  // The common case: the value lies whole in the block and is all there is so
  // far, so it is kept where it lies.
  pinned_ = true;
  pin_ = std::string_view(data_ + begin_, lineEnd_ - begin_);
  begin_ = lineEnd_;
  lineEndKnown_ = false;
  lineOpen_ = false;
  consumeLineEnd();
}

bool LineReader::isContinuation(const LineHead& head) const {
  return lastLevel_ >= 0 && head.level == lastLevel_ + 1 && isContinuationTag(head.tag);
}

void LineReader::keep(const LineHead& head) {
  pending_.level = head.level;
  pending_.xref = head.xref;
  pending_.tag = head.tag;
  pending_.number = lineNumber_;
}

bool LineReader::readHead(LineHead& head) {
  // The common line: it starts at once with a one-digit level, ends inside the
  // block and stands where it may.
  if (begin_ < end_ && smooth_ && pairedEnd_ == 0) {
    const char* end = nullptr;
    if (scanCommonLine(data_ + begin_, data_ + end_, head, end) && head.level <= lastLevel_ + 1) {
      lineOpen_ = true;
      lineEndKnown_ = true;
      lineEnd_ = static_cast<std::size_t>(end - data_);
      lastNumber_ = lineNumber_;
      begin_ += head.valueStart;
      return true;
    }
  }
  return readHeadSlowly(head);
}

// The line after the open one that ends at lineEnd, when it is of the common
// form, lies in the block, and neither continues the open line nor jumps:
// its head, where it starts (at) and its end. Nothing is consumed.
bool LineReader::peekCommonLine(std::size_t lineEnd, LineHead& head, std::size_t& at,
                                const char*& headEnd) const {
  at = lineEnd + 1;
  if (at >= end_) return false;
  if (data_[at] == (data_[lineEnd] == '\n' ? '\r' : '\n')) ++at;
  return at < end_ && scanCommonLine(data_ + at, data_ + end_, head, headEnd) && head.level <= lastLevel_ + 1 &&
         !isContinuation(head);
}

void LineReader::makeCurrent(const Head& head, Line& line) {
  current_ = head;
  haveCurrent_ = true;
  holdsCurrent_ = head.tag.data() >= data_ && head.tag.data() < data_ + blockBytes_;
  valueDone_ = false;
  value_ = {};
  lastLevel_ = head.level;
  line.level = head.level;
  line.xref = head.xref;
  line.tag = head.tag;
  line.number = head.number;
}

bool LineReader::nextInGeneral(Line& line) {
  if (inBatch_ && nextInBatch(line)) return true;
  if (havePending_ && smooth_) {
    // The line after the value asked for, read then.
    havePending_ = false;
    makeCurrent(pending_, line);
    if (current_.level == 0) noteRareLine();
    return true;
  }
  // At a line start (the current line's rest passed, if it was not asked for),
  // the lines ahead are scanned together.
  if (haveCurrent_ && !valueDone_ && lineOpen_ && lineEndKnown_ && smooth_) skipLineRest();
  if (!havePending_ && !lineOpen_ && pairedEnd_ == 0 && smooth_ && scanBatch() && nextInBatch(line)) return true;
  return nextSlowly(line);
}

bool LineReader::nextInBatch(Line& line) {
  // The continuations of a line whose value was not asked for are passed.
  if (!valueDone_)
    while (batchAt_ < batchEnd_ && batch_[batchAt_].continuation) ++batchAt_;
  if (batchAt_ == batchEnd_) {
    inBatch_ = false;
    return false;
  }
  const Scanned& scanned = batch_[batchAt_++];
  makeCurrent({scanned.level, scanned.number, scanned.xref, scanned.tag}, line);
  inBatch_ = true;
  if (scanned.level == 0) noteRareLine();
  return true;
}


// Marks, for each byte of [base, base + size), where a line ends (CR, LF) and
// where a name stops (a blank, control or non-ASCII byte, '@' or DEL; the
// line ends too): 64 bytes at a time, so that finding each line's parts then
// takes a bit scan rather than a look at every byte. Up to 63 bytes past the
// end are read (the block's margin) and not marked.
void LineReader::markBytes(const char* base, std::size_t size) {
  const std::size_t words = (size + 63) / 64;
  for (std::size_t word = 0; word < words; ++word) {
    const char* const at = base + word * 64;
    std::uint64_t ends = 0;
    std::uint64_t stops = 0;
#if defined(__SSE2__)
    for (int part = 0; part < 4; ++part) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * part));
      const __m128i lineEnds = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')),
                                            _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')));
      const __m128i nameStops = _mm_or_si128(_mm_cmplt_epi8(bytes, _mm_set1_epi8('!')),
                                             _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('@')),
                                                          _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\x7F'))));
      ends |= static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(lineEnds))) << (16 * part);
      stops |= static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(nameStops))) << (16 * part);
    }
#else
    for (int k = 0; k < 64; ++k) {
      const char c = at[k];
      if (isLineEnd(c)) ends |= std::uint64_t{1} << k;
      if (!isNameByte(c)) stops |= std::uint64_t{1} << k;
    }
#endif
    endBits_[word] = ends;
    stopBits_[word] = stops;
  }
  if (size % 64 != 0) {
    const std::uint64_t counted = (std::uint64_t{1} << (size % 64)) - 1;
    endBits_[words - 1] &= counted;
    stopBits_[words - 1] &= counted;
  }
}

// Scans the common lines from begin_, a line start, into the batch: each of
// the form "L [@XREF@ ]TAG[ VALUE]" with a one-digit level and single blanks,
// ending inside the window looked at (its CR LF or LF CR too), and standing
// where it may. A continuation is marked as such. The scan stops before any
// other line, which the general path then reads (and judges), and after
// 0 TRLR.
bool LineReader::scanBatch() {
  const char* const base = data_ + begin_;
  const std::size_t size = std::min(end_ - begin_, kScanWindow);
  markBytes(base, size);
  const std::size_t words = (size + 63) / 64;
  const std::uint64_t* const ends = endBits_.data();
  const std::uint64_t* const stops = stopBits_.data();
  const auto marked = [](const std::uint64_t* bits, std::size_t at) { return (bits[at >> 6] >> (at & 63) & 1) != 0; };
  std::size_t at = 0;
  int last = lastLevel_;
  std::uint64_t number = lineNumber_;
  std::size_t count = 0;
  while (count < kBatchLines && at + 3 < size) {
    const char* const start = base + at;
    if (!isDigit(start[0]) || start[1] != ' ') break;
    std::size_t tagStart = at + 2;
    std::string_view xref;
    if (start[2] == '@') {
      const std::size_t close = nextBit(stops, words, at + 3);
      if (close == kNoBit || close == at + 3 || close + 1 >= size || base[close] != '@' || base[close + 1] != ' ')
        break;
      xref = std::string_view(start + 3, close - at - 3);
      tagStart = close + 2;
    }
    if (tagStart >= size || marked(stops, tagStart)) break;  // no tag, or more than one blank before it
    const std::size_t tagEnd = nextBit(stops, words, tagStart + 1);
    if (tagEnd == kNoBit) break;
    // The tag stops at the line's end or at the blank before the value.
    const std::size_t lineEnd = nextBit(ends, words, tagEnd);
    if (lineEnd == kNoBit || (lineEnd != tagEnd && base[tagEnd] != ' ')) break;
    const std::string_view tag(base + tagStart, tagEnd - tagStart);
    const int level = start[0] - '0';
    // Tested without branches, as the lines' kinds follow no pattern a
    // predictor could learn: the tag's first four bytes (the margin makes them
    // readable) against CONC, CONT and TRLR.
    std::uint32_t four = 0;
    std::memcpy(&four, tag.data(), 4);
    const auto bit = [](bool condition) { return static_cast<unsigned>(condition); };
    const unsigned fourLong = bit(tag.size() == 4);
    const bool continuation = (bit(last >= 0) & bit(level == last + 1) & fourLong &
                               (bit(four == fourLetters("CONC")) | bit(four == fourLetters("CONT")))) != 0;
    const bool trailer = (bit(level == 0) & fourLong & bit(four == fourLetters("TRLR"))) != 0;
    if (!continuation && level > last + 1) break;
    std::size_t after = lineEnd + 1;
    if (begin_ + after >= end_) break;  // the second byte of a CR LF may be in the next block
    if (base[after] == (base[lineEnd] == '\n' ? '\r' : '\n')) ++after;
    Scanned& scanned = batch_[count++];
    scanned.xref = xref;
    scanned.tag = tag;
    const std::size_t valueStart = tagEnd + static_cast<std::size_t>(lineEnd != tagEnd);
    scanned.value = std::string_view(base + valueStart, lineEnd - valueStart);
    scanned.number = number++;
    scanned.level = level;
    scanned.continuation = continuation;
    scanned.cont = continuation && four == fourLetters("CONT");
    at = after;
    last = continuation ? last : level;
    if (trailer) break;
  }
  if (count == 0) return false;
  begin_ += at;
  lineNumber_ = number;
  lastNumber_ = number - 1;
  batchAt_ = 0;
  batchEnd_ = count;
  inBatch_ = true;
  return true;
}

bool LineReader::nextSlowly(Line& line) {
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
      updateSmooth();
      return false;
    }
    keep(head);
  }
  havePending_ = false;
  makeCurrent(pending_, line);
  if (current_.level == 0 || !charsetSettled_) noteRareLine();
  return true;
}

void LineReader::noteRareLine() {
  if (current_.level == 0) {
    inHead_ = !returnedAny_ && tagIs(current_.tag, "HEAD");
    returnedAny_ = true;
    if (tagIs(current_.tag, "TRLR")) trailerSeen_ = true;
  }
  // A CHAR line past the look-ahead still sets the set for the rest of the file.
  if (!charsetSettled_ && inHead_ && current_.level == 1 && tagIs(current_.tag, "CHAR")) {
    charsetSettled_ = true;
    unescaped_.assign(value());
    value_ = unescaped_;
    const Charset charset = charsetForDeclaration(unescaped_, lookAheadIsUtf8_);
    if (!charsetOfDeclaration(unescaped_))
      warnLine(WarningKind::UnknownCharset, current_.number, unknownCharset(unescaped_, charset));
    if (charset != charset_) useCharset(charset);
  }
  updateSmooth();
}

std::string_view LineReader::valueInGeneral() {
  if (valueDone_ || !haveCurrent_) return value_;
  if (inBatch_) return valueInBatch();
  // The common case, straight: the value lies whole in the block, and the
  // line after it is of the common form and no continuation.
  if (lineOpen_ && lineEndKnown_ && !havePending_ && smooth_) {
    LineHead head;
    std::size_t at = 0;
    const char* headEnd = nullptr;
    if (peekCommonLine(lineEnd_, head, at, headEnd)) {
      valueDone_ = true;
      const std::string_view raw(data_ + begin_, lineEnd_ - begin_);
      ++lineNumber_;
      lastNumber_ = lineNumber_;
      begin_ = at + head.valueStart;
      lineEnd_ = static_cast<std::size_t>(headEnd - data_);
      pending_ = {head.level, lineNumber_, head.xref, head.tag};
      havePending_ = true;
      // Most values are short ASCII with no "@@": they are what they stand as.
      if (raw.size() <= kMaxValueBytes && isPlainText(raw)) return value_ = raw;
      joinedCut_ = false;
      return value_ = finishValue(raw);
    }
  }
  return valueSlowly();
}

std::string_view LineReader::valueInBatch() {
  valueDone_ = true;
  const std::string_view raw = batch_[batchAt_ - 1].value;
  joinedCut_ = false;
  if (batchAt_ < batchEnd_ && !batch_[batchAt_].continuation) {
    if (raw.size() <= kMaxValueBytes && isPlainText(raw)) return value_ = raw;
    return value_ = finishValue(raw);
  }
  // Continuations: those scanned, then any the stream holds after the batch.
  joined_.clear();
  pinned_ = true;
  pin_ = raw;
  while (batchAt_ < batchEnd_ && batch_[batchAt_].continuation) {
    const Scanned& more = batch_[batchAt_++];
    spillPin();
    if (more.cont) appendKept("\n");
    appendKept(more.value);
  }
  if (batchAt_ == batchEnd_) {
    inBatch_ = false;
    gatherContinuations();
  }
  const std::string_view joined = pinned_ ? pin_ : std::string_view(joined_);
  if (joined.size() <= kMaxValueBytes && isPlainText(joined)) return value_ = joined;
  return value_ = finishValue(joined);
}

std::string_view LineReader::valueSlowly() {
  valueDone_ = true;
  joined_.clear();
  joinedCut_ = false;
  pinned_ = false;
  appendLineRest();
  gatherContinuations();
  const std::string_view raw = pinned_ ? pin_ : std::string_view(joined_);
  if (raw.size() <= kMaxValueBytes && isPlainText(raw)) return value_ = raw;
  return value_ = finishValue(raw);
}

// Joins the continuation lines that the stream holds next to the kept value,
// and keeps the line after them as the pending one.
void LineReader::gatherContinuations() {
  for (;;) {
    LineHead head;
    if (!readHead(head)) break;
    if (!isContinuation(head)) {
      keep(head);
      havePending_ = true;
      break;
    }
    spillPin();
    if (tagIs(head.tag, "CONT")) appendKept("\n");
    appendLineRest();
  }
}

// Decoded, "@@" read as "@", cut at kMaxValueBytes; the warnings of the line.
std::string_view LineReader::finishValue(std::string_view raw) {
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
  return text;
}

void LineReader::skipSubstructure() {
  if (!haveCurrent_) return;
  const int level = current_.level;
  if (inBatch_) {
    valueDone_ = true;  // a value not asked for yet stays empty
    while (batchAt_ < batchEnd_ && batch_[batchAt_].level > level) {
      if (!batch_[batchAt_].continuation) lastLevel_ = batch_[batchAt_].level;
      ++batchAt_;
    }
    if (batchAt_ < batchEnd_) return;
    inBatch_ = false;
  }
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
      keep(head);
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
      keep(head);
      havePending_ = true;
      return;
    }
    skipLineRest();
  }
}

bool LineReader::readHeadSlowly(LineHead& head) {
  const bool read = readHeadInGeneral(head);
  updateSmooth();
  return read;
}

bool LineReader::readHeadInGeneral(LineHead& head) {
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
      end = findLineEnd(data_ + begin_ + scanned, data_ + end_);
      if (end < data_ + end_ || end_ - begin_ >= kMaxHeadBytes) break;
      scanned = end_ - begin_;
      if (!refill()) {
        end = data_ + end_;
        break;
      }
    }
    if (error_) return false;
    const bool ended = end < data_ + end_ || end_ - begin_ < kMaxHeadBytes;
    lineOpen_ = true;
    lineEndKnown_ = ended;
    lineEnd_ = static_cast<std::size_t>(end - data_);
    lastNumber_ = lineNumber_;
    const char* start = data_ + begin_;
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
      const char c = data_[begin_];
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

void LineReader::skipLineRestSlowly() {
  for (;;) {
    const char* end = findLineEnd(data_ + begin_, data_ + end_);
    if (end < data_ + end_) {
      begin_ = static_cast<std::size_t>(end - data_);
      break;
    }
    begin_ = end_;
    if (!refill()) break;
  }
  lineOpen_ = false;
  consumeLineEnd();
}

void LineReader::appendLineRestSlowly() {
  for (;;) {
    if (lineEndKnown_) {
      appendKept(std::string_view(data_ + begin_, lineEnd_ - begin_));
      begin_ = lineEnd_;
      break;
    }
    const char* end = findLineEnd(data_ + begin_, data_ + end_);
    appendKept(std::string_view(data_ + begin_, static_cast<std::size_t>(end - data_) - begin_));
    begin_ = static_cast<std::size_t>(end - data_);
    if (begin_ < end_) break;
    if (!refill()) break;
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
  appendKept(pin_);
}

bool LineReader::refill() {
  if (error_) return false;
  if (begin_ > 0) {
    // The line read ahead keeps its names whatever moves.
    if (havePending_) {
      movedXref_.assign(pending_.xref);
      movedTag_.assign(pending_.tag);
      pending_.xref = movedXref_;
      pending_.tag = movedTag_;
    }
    const std::size_t unread = end_ - begin_;
    if (holdsCurrent_) {
      // The current line lies in this block: its bytes stay where they are,
      // and reading goes on in the other block.
      active_ ^= 1;
      char* const other = blocks_[active_].data();
      std::memcpy(other, data_ + begin_, unread);
      data_ = other;
      holdsCurrent_ = false;
    } else {
      // A value kept in this block is copied out before the block moves.
      if (pinned_ && pin_.data() >= data_ && pin_.data() < data_ + blockBytes_) spillPin();
      std::memmove(data_, data_ + begin_, unread);
    }
    if (lineEndKnown_) lineEnd_ -= begin_;
    end_ = unread;
    begin_ = 0;
  }
  const std::size_t room = blockBytes_ - end_;
  assert(room >= kLeastBlockBytes - kMaxHeadBytes && "the unread rest of a block is short");
  if (!utf16_) {
    if (sourceDone_) return false;
    const ReadResult got = source_.read(std::span<char>(data_ + end_, room));
    if (got.error) {
      error_ = got.error;
      updateSmooth();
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
        updateSmooth();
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
                                               std::span<char>(data_ + end_, room));
      rawBegin_ += take;
      end_ += wrote;
      if (wrote > 0) return true;
      continue;
    }
    if (utf16Finished_) return false;
    utf16Finished_ = true;
    const std::size_t wrote = utf16_->finish(std::span<char>(data_ + end_, room));
    end_ += wrote;
    return wrote > 0;
  }
}

}  // namespace corvandel::gedcom
