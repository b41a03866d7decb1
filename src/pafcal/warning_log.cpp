#include "pafcal/warning_log.h"

#include <optional>

#include "text/utf8.h"

namespace corvandel::pafcal {

namespace {

// What the counting line calls the warnings of a kind past the named ones.
std::string_view pluralOf(WarningKind kind) {
  switch (kind) {
    case WarningKind::BadLine: return "lines that do not parse";
    case WarningKind::BadBytes: return "lines with bytes not valid in the character set";
    case WarningKind::UnknownCharset: return "unknown character sets";
    case WarningKind::ValueCut: return "values cut at 4 KiB";
    case WarningKind::NoTrailer: return "missing trailers";
    case WarningKind::AfterTrailer: return "records after the trailer";
    case WarningKind::DuplicateXref: return "duplicate cross references";
    case WarningKind::DanglingPointer: return "pointers to no record";
    case WarningKind::ThirdPartner: return "families with a third partner";
    case WarningKind::NoDate: return "dates that are no date";
    case WarningKind::NoCalendarDay: return "dates with no day in the calendar";
    case WarningKind::BadUid: return "UIDs that cannot be used";
    case WarningKind::Private: return "notes of private records";
  }
  return "warnings";
}

// A warning quotes what a file holds, and goes to a terminal: control
// characters (which could drive it) become "?", and bytes that are not UTF-8
// the replacement character.
std::string printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    const std::optional<char32_t> c = text::nextCodePoint(text, i);
    if (!c) {
      out += "\uFFFD";
      ++i;
    } else if (*c < 0x20 || (*c >= 0x7F && *c < 0xA0)) {
      out += '?';
    } else {
      out.append(text.substr(start, i - start));
    }
  }
  return out;
}

}  // namespace

void WarningLog::warn(WarningKind kind, std::string text) {
  std::size_t& count = counts_[static_cast<std::size_t>(kind)];
  if (++count <= kNamedWarningsOfAKind) named_.push_back(printable(text));
}

std::vector<std::string> WarningLog::lines() const {
  std::vector<std::string> lines = named_;
  for (std::size_t k = 0; k < kKinds; ++k)
    if (counts_[k] > kNamedWarningsOfAKind)
      lines.push_back("and " + groupedNumber(counts_[k] - kNamedWarningsOfAKind) + " more " +
                      std::string(pluralOf(static_cast<WarningKind>(k))));
  return lines;
}

std::size_t WarningLog::count(WarningKind kind) const {
  return counts_[static_cast<std::size_t>(kind)];
}

std::string groupedNumber(std::size_t count) {
  const std::string digits = std::to_string(count);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i != 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

}  // namespace corvandel::pafcal
