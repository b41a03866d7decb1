#include "pafcal/warning_log.h"

#include "text/printable.h"

namespace corvandel::pafcal {

namespace {

// The line that counts the warnings of a kind past the named ones, for each
// kind; a kind without a row of its own is counted as warnings.
struct MoreLine {
  WarningKind kind;
  i18n::PluralPhrase forms;
};

// TRANSLATORS: the line after the first ten warnings of a kind.
constexpr MoreLine kMoreLines[] = {
    {WarningKind::BadLine, i18n::pluralPhrase("and {count} more line that does not parse",
                                              "and {count} more lines that do not parse")},
    {WarningKind::BadBytes,
     i18n::pluralPhrase("and {count} more line with bytes not valid in the character set",
                        "and {count} more lines with bytes not valid in the character set")},
    {WarningKind::UnknownCharset, i18n::pluralPhrase("and {count} more unknown character set",
                                                     "and {count} more unknown character sets")},
    {WarningKind::ValueCut, i18n::pluralPhrase("and {count} more value cut at 4 KiB",
                                               "and {count} more values cut at 4 KiB")},
    {WarningKind::NoTrailer, i18n::pluralPhrase("and {count} more missing trailer",
                                                "and {count} more missing trailers")},
    {WarningKind::AfterTrailer, i18n::pluralPhrase("and {count} more record after the trailer",
                                                   "and {count} more records after the trailer")},
    {WarningKind::DuplicateXref,
     i18n::pluralPhrase("and {count} more duplicate cross reference",
                        "and {count} more duplicate cross references")},
    {WarningKind::DanglingPointer, i18n::pluralPhrase("and {count} more pointer to no record",
                                                      "and {count} more pointers to no record")},
    {WarningKind::ThirdPartner,
     i18n::pluralPhrase("and {count} more family with a third partner",
                        "and {count} more families with a third partner")},
    {WarningKind::NoDate, i18n::pluralPhrase("and {count} more date that is no date",
                                             "and {count} more dates that are no date")},
    {WarningKind::NoCalendarDay,
     i18n::pluralPhrase("and {count} more date with no day in the calendar",
                        "and {count} more dates with no day in the calendar")},
    {WarningKind::BadUid, i18n::pluralPhrase("and {count} more UID that cannot be used",
                                             "and {count} more UIDs that cannot be used")},
    {WarningKind::Private, i18n::pluralPhrase("and {count} more note of a private record",
                                              "and {count} more notes of private records")},
};

std::string moreOf(WarningKind kind, std::size_t more, const i18n::Language& language) {
  i18n::PluralPhrase forms =
      i18n::pluralPhrase("and {count} more warning", "and {count} more warnings");
  for (const MoreLine& line : kMoreLines)
    if (line.kind == kind) forms = line.forms;
  return language.phrases.trn(forms.singular, forms.plural, static_cast<long long>(more),
                              {{"count", language.dates.number(more)}});
}

// A warning quotes what a file holds, and goes to a terminal: control
// characters (which could drive it) become "?", and bytes that are not UTF-8
// the replacement character.
std::string printableWarning(std::string_view text) { return text::printableText(text, "\uFFFD"); }

}  // namespace

bool WarningLog::named(WarningKind kind) {
  return ++counts_[static_cast<std::size_t>(kind)] <= kNamedWarningsOfAKind;
}

void WarningLog::warn(WarningKind kind, std::string place, i18n::Message what) {
  if (named(kind)) named_.push_back({{}, std::move(place), std::move(what)});
}

void WarningLog::warn(WarningKind kind, std::string text) {
  if (named(kind)) named_.push_back({std::move(text), {}, std::nullopt});
}

std::vector<std::string> WarningLog::lines(const i18n::Language& language) const {
  std::vector<std::string> lines;
  for (const Named& warning : named_) {
    if (!warning.what) {
      lines.push_back(printableWarning(warning.text));
      continue;
    }
    // TRANSLATORS: a warning of a GEDCOM file: where (FILE:LINE or a record's
    // cross reference, I12), then what (a phrase of its own).
    const i18n::Message line(i18n::phrase("{place}: {warning}"),
                             {{"place", warning.place}, {"warning", *warning.what}});
    lines.push_back(printableWarning(language.phrases.text(line)));
  }
  for (std::size_t k = 0; k < kKinds; ++k)
    if (counts_[k] > kNamedWarningsOfAKind)
      lines.push_back(
          moreOf(static_cast<WarningKind>(k), counts_[k] - kNamedWarningsOfAKind, language));
  return lines;
}

std::size_t WarningLog::count(WarningKind kind) const {
  return counts_[static_cast<std::size_t>(kind)];
}

}  // namespace corvandel::pafcal
