#include "pafcal/html_entry.h"

#include "pafcal/calendar_words.h"
#include "pafcal/html_text.h"

namespace corvandel::pafcal {

namespace {

// HEAVY ASTERISK, the genealogist's sign for a birth; MARRIAGE SYMBOL; LATIN
// CROSS for a death; BLACK STAR. Each has text presentation only.
constexpr std::string_view kBirthSymbol = "\u2731";
constexpr std::string_view kMarriageSymbol = "\u26AD";
constexpr std::string_view kDeathSymbol = "\u271D";
constexpr std::string_view kRoundMark = "\u2605";

// What each mark means, in the legend and to a screen reader.
std::string labelOf(EventKind kind, const i18n::Phrases& phrases) {
  switch (kind) {
    case EventKind::Birth: return phrases.tr("birthday");
    case EventKind::Marriage: return phrases.tr("wedding anniversary");
    case EventKind::Death: return phrases.tr("day of remembrance");
  }
  return {};
}

std::string symbolOf(EventKind kind, const i18n::Phrases& phrases) {
  std::string_view symbol = kBirthSymbol;
  if (kind == EventKind::Marriage) symbol = kMarriageSymbol;
  if (kind == EventKind::Death) symbol = kDeathSymbol;
  return "<span class=\"sym\" role=\"img\" aria-label=\"" +
         htmlEscaped(labelOf(kind, phrases)) + "\">" + std::string(symbol) + "</span>";
}

std::string_view classOf(EventKind kind) {
  switch (kind) {
    case EventKind::Birth: return "b";
    case EventKind::Death: return "d";
    case EventKind::Marriage: return "m";
  }
  return "b";
}

std::string roundMark(const i18n::Phrases& phrases) {
  return "<span class=\"star\" role=\"img\" aria-label=\"" +
         htmlEscaped(phrases.tr("round number")) + "\">" + std::string(kRoundMark) + "</span> ";
}

}  // namespace

std::string entryItem(const CalendarEntry& entry, bool spill, const i18n::Phrases& phrases) {
  std::string classes(classOf(entry.kind));
  if (reachesMilestone(entry)) classes += " ms";
  if (spill) classes += " spill";
  std::string item = "<li class=\"" + classes + "\" data-" +
                     (entry.isMarriage() ? "mrin" : "rin") + "=\"" +
                     htmlEscaped(entry.record.id) + "\">" + symbolOf(entry.kind, phrases);
  if (reachesMilestone(entry)) item += roundMark(phrases);
  // Isolated, so that a name in a right-to-left script keeps the line around it in order.
  item += "<span class=\"name\"><bdi>" + htmlEscaped(entryNameIn(entry, phrases)) + "</bdi></span>";
  if (const std::string age = ageText(entry, phrases); !age.empty())
    item += " <span class=\"age\">" + htmlEscaped(age) + "</span>";
  return item + "</li>\n";
}

PrintedEntry printedEntry(const CalendarEntry& entry, const i18n::Phrases& phrases) {
  const bool round = reachesMilestone(entry);
  std::string words = round ? std::string(kRoundMark) + " " : std::string();
  words += entryNameIn(entry, phrases);
  if (const std::string age = ageText(entry, phrases); !age.empty()) words += " " + age;
  return {words, round};
}

std::string legendList(bool deaths, const i18n::Phrases& phrases) {
  const auto item = [&phrases](EventKind kind) {
    return "<li class=\"" + std::string(classOf(kind)) + "\">" + symbolOf(kind, phrases) +
           htmlEscaped(labelOf(kind, phrases)) + "</li>\n";
  };
  return "<ul class=\"legend\">\n" + item(EventKind::Birth) + item(EventKind::Marriage) +
         (deaths ? item(EventKind::Death) : std::string()) +
         "<li class=\"ms\">" + roundMark(phrases) + htmlEscaped(phrases.tr("round number")) +
         "</li>\n</ul>\n";
}

}  // namespace corvandel::pafcal
