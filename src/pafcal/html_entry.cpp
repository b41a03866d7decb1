#include "pafcal/html_entry.h"

#include "pafcal/calendar_words.h"
#include "pafcal/entry_name.h"
#include "pafcal/html_text.h"

namespace corvandel::pafcal {

namespace {

// HEAVY ASTERISK, the genealogist's sign for a birth; MARRIAGE SYMBOL; LATIN
// CROSS for a death; BLACK STAR. Each has text presentation only.
constexpr std::string_view kBirthSymbol = "\u2731";
constexpr std::string_view kMarriageSymbol = "\u26AD";
constexpr std::string_view kDeathSymbol = "\u271D";
constexpr std::string_view kRoundMark = "\u2605";

std::string symbolOf(EventKind kind) {
  std::string_view label = "birthday";
  std::string_view symbol = kBirthSymbol;
  if (kind == EventKind::Marriage) label = "wedding anniversary", symbol = kMarriageSymbol;
  if (kind == EventKind::Death) label = "day of remembrance", symbol = kDeathSymbol;
  return "<span class=\"sym\" role=\"img\" aria-label=\"" + std::string(label) + "\">" +
         std::string(symbol) + "</span>";
}

std::string_view classOf(EventKind kind) {
  switch (kind) {
    case EventKind::Birth: return "b";
    case EventKind::Death: return "d";
    case EventKind::Marriage: return "m";
  }
  return "b";
}

std::string roundMark() {
  return "<span class=\"star\" role=\"img\" aria-label=\"round number\">" +
         std::string(kRoundMark) + "</span> ";
}

}  // namespace

std::string entryItem(const CalendarEntry& entry, bool spill) {
  std::string classes(classOf(entry.kind));
  if (reachesMilestone(entry)) classes += " ms";
  if (spill) classes += " spill";
  std::string item = "<li class=\"" + classes + "\" data-" +
                     (entry.isMarriage() ? "mrin" : "rin") + "=\"" +
                     htmlEscaped(entry.record.id) + "\">" + symbolOf(entry.kind);
  if (reachesMilestone(entry)) item += roundMark();
  // Isolated, so that a name in a right-to-left script keeps the line around it in order.
  item += "<span class=\"name\"><bdi>" + htmlEscaped(entryName(entry)) + "</bdi></span>";
  if (const std::string age = ageText(entry); !age.empty())
    item += " <span class=\"age\">" + htmlEscaped(age) + "</span>";
  return item + "</li>\n";
}

PrintedEntry printedEntry(const CalendarEntry& entry) {
  const bool round = reachesMilestone(entry);
  std::string words = round ? std::string(kRoundMark) + " " : std::string();
  words += entryName(entry);
  if (const std::string age = ageText(entry); !age.empty()) words += " " + age;
  return {words, round};
}

std::string legendList(bool deaths) {
  return "<ul class=\"legend\">\n"
         "<li class=\"b\">" + symbolOf(EventKind::Birth) + "birthday</li>\n"
         "<li class=\"m\">" + symbolOf(EventKind::Marriage) + "wedding anniversary</li>\n" +
         (deaths ? "<li class=\"d\">" + symbolOf(EventKind::Death) + "day of remembrance</li>\n"
                 : std::string()) +
         "<li class=\"ms\">" + roundMark() + "round number</li>\n"
         "</ul>\n";
}

}  // namespace corvandel::pafcal
