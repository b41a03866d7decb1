// JSON written an entry at a time, each entry one line of the array, so that a
// long list never stands whole in memory as a tree.
#include <nlohmann/json.hpp>

#include "pafcal/calendar_words.h"
#include "pafcal/formats.h"

namespace corvandel::pafcal {

namespace {

using Json = nlohmann::ordered_json;

Json orNull(bool present, long value) { return present ? Json(value) : Json(nullptr); }

// A record id: a PAF number as a number, a GEDCOM cross reference as a string;
// null when absent or empty.
Json idOrNull(bool present, const RecordRef& ref, bool numeric) {
  if (!present || ref.id.empty()) return Json(nullptr);
  return numeric ? Json(std::stol(ref.id)) : Json(ref.id);
}

Json entryObject(const CalendarEntry& e, bool numericIds) {
  const bool marriage = e.isMarriage();
  const std::string_view qualifier = qualifierName(e.qualifier);
  Json object;
  object["list"] = listName(e.list);
  object["month"] = e.month;
  object["day"] = e.day;
  object["year"] = e.year;
  object["date"] = e.date;
  object["qualifier"] = qualifier.empty() ? Json(nullptr) : Json(qualifier);
  object["rin"] = idOrNull(!marriage, e.record, numericIds);
  object["mrin"] = idOrNull(marriage, e.record, numericIds);
  object["name"] = e.name;
  object["spouse1_rin"] = idOrNull(marriage, e.spouse1.ref, numericIds);
  object["spouse2_rin"] = idOrNull(marriage, e.spouse2.ref, numericIds);
  object["age"] = orNull(e.age.has_value(), e.age.value_or(0));
  object["approximate"] = e.approximate;
  object["on"] = e.on ? Json(isoDate(*e.on)) : Json(nullptr);
  object["calendar_day"] = e.calendarDay;
  return object;
}

}  // namespace

void writeJson(const Calendar& calendar, Sink& out) {
  Json lists = Json::array();
  for (lists::ListKind kind : calendar.lists) lists.push_back(listName(kind));
  out.write("{\n  \"title\": " + Json(calendar.title).dump() +
            ",\n  \"year\": " + std::to_string(calendar.year) + ",\n  \"lists\": " + lists.dump() +
            ",\n  \"generated\": " + Json(isoTimestamp(calendar.generated)).dump() +
            ",\n  \"entries\": [");
  const char* separator = "\n    ";
  for (const CalendarEntry& entry : calendar.entries) {
    out.write(separator + entryObject(entry, calendar.numericIds).dump());
    separator = ",\n    ";
  }
  out.write(calendar.entries.empty() ? "]\n}\n" : "\n  ]\n}\n");
}

}  // namespace corvandel::pafcal
