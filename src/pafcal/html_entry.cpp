#include "pafcal/html_entry.h"

#include "pafcal/calendar_words.h"
#include "pafcal/html_text.h"

namespace corvandel::pafcal {

namespace {

// HEAVY ASTERISK, the genealogist's sign for a birth; MARRIAGE SYMBOL; BLACK
// STAR. Each has text presentation only.
constexpr std::string_view kBirthSymbol = "\u2731";
constexpr std::string_view kMarriageSymbol = "\u26AD";
constexpr std::string_view kRoundMark = "\u2605";

std::string symbolOf(bool birthday) {
  return std::string("<span class=\"sym\" role=\"img\" aria-label=\"") +
         (birthday ? "birthday\">" : "wedding anniversary\">") +
         std::string(birthday ? kBirthSymbol : kMarriageSymbol) + "</span>";
}

std::string roundMark() {
  return "<span class=\"star\" role=\"img\" aria-label=\"round number\">" +
         std::string(kRoundMark) + "</span> ";
}

// The name shown; a record with an empty name is named by its RIN, so that
// it can be found.
std::string shownName(const CalendarEntry& entry) {
  if (!entry.name.empty()) return entry.name;
  return "(no name, RIN " + std::to_string(entry.rin) + ")";
}

}  // namespace

std::string entryItem(const CalendarEntry& entry, bool spill) {
  const bool birthday = entry.isBirthday();
  std::string classes = birthday ? "b" : "m";
  if (reachesMilestone(entry)) classes += " ms";
  if (spill) classes += " spill";
  std::string item = "<li class=\"" + classes + "\" data-" + (birthday ? "rin" : "mrin") + "=\"" +
                     std::to_string(entry.recordId()) + "\">" + symbolOf(birthday);
  if (reachesMilestone(entry)) item += roundMark();
  item += "<span class=\"name\">" + htmlEscaped(shownName(entry)) + "</span>";
  if (const std::string age = ageText(entry); !age.empty())
    item += " <span class=\"age\">" + htmlEscaped(age) + "</span>";
  return item + "</li>\n";
}

PrintedEntry printedEntry(const CalendarEntry& entry) {
  const bool round = reachesMilestone(entry);
  std::string words = round ? std::string(kRoundMark) + " " : std::string();
  words += shownName(entry);
  if (const std::string age = ageText(entry); !age.empty()) words += " " + age;
  return {words, round};
}

std::string legendList() {
  return "<ul class=\"legend\">\n"
         "<li class=\"b\">" + symbolOf(true) + "birthday</li>\n"
         "<li class=\"m\">" + symbolOf(false) + "wedding anniversary</li>\n"
         "<li class=\"ms\">" + roundMark() + "round number</li>\n"
         "</ul>\n";
}

}  // namespace corvandel::pafcal
