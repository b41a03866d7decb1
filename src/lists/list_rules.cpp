#include "lists/list_rules.h"

namespace corvandel::lists {

bool keepsBirthday(ListKind kind, const EventDate& birth, bool living, int currentYear) {
  if (kind == ListKind::LivingBirthdays &&
      (!living || !bornWithinLivingAge(birth.year, currentYear)))
    return false;
  return hasDayAndMonth(birth.month, birth.day);
}

bool keepsMarriage(ListKind kind, const EventDate& date, bool ended, bool spouse1Living,
                   bool spouse2Living, int currentYear) {
  if (kind == ListKind::LivingMarriages &&
      (!marriedWithinLivingYears(date.year, currentYear) ||
       !marriageOfTheLiving(ended, spouse1Living, spouse2Living)))
    return false;
  return hasDayAndMonth(date.month, date.day);
}

bool keepsDeath(const EventDate& death) { return hasDayAndMonth(death.month, death.day); }

}  // namespace corvandel::lists
