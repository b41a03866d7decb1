// The tree grows a generation at a time with years counted from the founders'
// births. A generation marries around its own nominal year, whenever within it
// its people were born, so that the spread of birth years stays the same from
// the first generation to the last. Once the tree holds everyone, every year is moved so that the youngest
// person is born in kLatestBirthYear. Marriages and their ends that then fall
// after kLatestEventYear have not happened yet: such a couple is a family
// without a marriage, such a marriage has not ended. Each child made leaves
// room in the count for three quarters of a spouse, so that the last
// generations still marry and the tree keeps a little fewer families than half
// its people.
#include "gedcom_pedigree.h"

#include <algorithm>
#include <cassert>

#include "synth_random.h"

namespace corvandel::paftool {
namespace {

// Children of a family, 0 to 6, per mille: a mean of about 2.25.
constexpr std::array<int, 7> kChildCountShares{180, 180, 230, 180, 120, 70, 40};

// The birth year of the youngest person: late marriages then reach the present.
constexpr int kLatestBirthYear = 2012;
// Years from one generation's nominal birth year to the next one's.
constexpr int kGenerationYears = 31;

Sex otherSex(Sex sex) { return sex == Sex::Male ? Sex::Female : Sex::Male; }

class Builder {
 public:
  Builder(int target, std::uint64_t seed)
      : target_(target), random_(Random::forRecord(seed, Stream::Pedigree, 0)) {
    pedigree_.people.reserve(static_cast<std::size_t>(target));
    pedigree_.families.reserve(static_cast<std::size_t>(target) / 2 + 16);
  }

  Pedigree build() {
    std::vector<int> families;
    const int couples = target_ < 6 ? target_ / 2 : std::max(3, target_ / 10'000);
    for (int i = 0; i < couples; ++i) foundLine(families);
    std::vector<int> generation;
    std::vector<int> next;
    while (room(1)) {
      generation.clear();
      const bool full = !bearChildren(families, generation);
      ++generation_;
      if (generation.empty()) {
        if (full) break;
        // Every line died out: a new one starts in this generation.
        families.clear();
        foundLine(families);
        continue;
      }
      next.clear();
      marryGeneration(generation, next);
      if (full) {
        // The count is reached in this generation: no later one may start, or a
        // few stragglers would move the whole tree's years.
        fillGeneration(families, generation, next);
        break;
      }
      families.swap(next);
    }
    moveYears();
    return std::move(pedigree_);
  }

  bool room(int more) const { return static_cast<int>(pedigree_.people.size()) + more <= target_; }

  PedigreePerson& person(int index) { return pedigree_.people[static_cast<std::size_t>(index)]; }
  PedigreeFamily& family(int index) { return pedigree_.families[static_cast<std::size_t>(index)]; }

  int addPerson(Sex sex, int birthYear, int childOf) {
    assert(room(1) && "the count of people is fixed");
    PedigreePerson added;
    added.sex = sex;
    added.birthYear = static_cast<std::int16_t>(birthYear);
    added.childOf = childOf;
    pedigree_.people.push_back(added);
    return static_cast<int>(pedigree_.people.size()) - 1;
  }

  bool hasRoomForFamily(int index) {
    return index < 0 || person(index).partnerIn[kMaxFamiliesPerPerson - 1] == -1;
  }

  // A family of the two partners (-1 for one not recorded), the man first.
  int addFamily(int first, int second, int marriageYear, std::vector<int>& families) {
    if (first >= 0 && second >= 0 && person(first).sex == Sex::Female && person(second).sex == Sex::Male)
      std::swap(first, second);
    PedigreeFamily added;
    added.partners = {first, second};
    added.marriageYear = static_cast<std::int16_t>(marriageYear);
    pedigree_.families.push_back(added);
    const int index = static_cast<int>(pedigree_.families.size()) - 1;
    for (int partner : {first, second}) {
      if (partner < 0) continue;
      auto& slots = person(partner).partnerIn;
      *std::find(slots.begin(), slots.end(), -1) = index;
    }
    families.push_back(index);
    return index;
  }

  int nominalBirth() const { return generation_ * kGenerationYears; }

  // A marriage of the generation being married, when both partners are 17 or older.
  int marriageYear(int birth, int otherBirth) {
    return std::max(nominalBirth() + 25 + random_.between(-6, 7), std::max(birth, otherBirth) + 17);
  }

  void foundLine(std::vector<int>& families) {
    const int born = nominalBirth() + random_.between(-6, 6);
    if (room(2)) {
      const int husband = addPerson(Sex::Male, born, -1);
      const int wife = addPerson(Sex::Female, born + random_.between(-6, 2), -1);
      addFamily(husband, wife, marriageYear(person(husband).birthYear, person(wife).birthYear), families);
    } else if (room(1)) {
      addPerson(random_.chance(500) ? Sex::Male : Sex::Female, born, -1);
    }
  }

  // The last year a child of the family can be born in.
  int lastChildYear(const PedigreeFamily& f) {
    int last = f.marriageYear + 30;
    for (int partner : f.partners)
      if (partner >= 0) last = std::min(last, person(partner).birthYear + (person(partner).sex == Sex::Female ? 45 : 65));
    if (f.end == FamilyEnd::Divorce || f.end == FamilyEnd::Widowhood) last = std::min<int>(last, f.endYear);
    return last;
  }

  int childCount() {
    int roll = random_.below(1000);
    for (int count = 0; count < static_cast<int>(kChildCountShares.size()); ++count) {
      if (roll < kChildCountShares[static_cast<std::size_t>(count)]) return count;
      roll -= kChildCountShares[static_cast<std::size_t>(count)];
    }
    return 0;
  }

  // Children of one family, each leaving room for three quarters of a spouse
  // for each child of the generation so far. False when the count stopped it.
  bool bearChildrenOf(int index, std::vector<int>& generation) {
    const int wanted = childCount();
    const int last = lastChildYear(family(index));
    int year = family(index).marriageYear + random_.between(0, 2);
    family(index).firstChild = static_cast<std::int32_t>(pedigree_.people.size());
    for (int made = 0; made < wanted && year <= last; ++made) {
      const int spouses = (3 * (static_cast<int>(generation.size()) + 1)) / 4;
      if (!room(1 + spouses)) return false;
      const int child = addPerson(random_.chance(512) ? Sex::Male : Sex::Female, year, index);
      const int lineage = random_.below(1000);
      person(child).lineage = lineage < 12 ? Lineage::Adopted : lineage < 18 ? Lineage::Foster : Lineage::Birth;
      person(child).diesYoung = random_.chance(60);
      ++family(index).childCount;
      generation.push_back(child);
      year += random_.between(1, 4);
    }
    return true;
  }

  // False when the count stopped the generation.
  bool bearChildren(const std::vector<int>& families, std::vector<int>& generation) {
    for (int index : families)
      if (!bearChildrenOf(index, generation)) return false;
    return true;
  }

  // Fills what is left of the count within the last generation: children for
  // the parents' families that the count left childless, who marry in turn;
  // then spouses from outside for the unmarried; last, people of no family.
  void fillGeneration(const std::vector<int>& parents, const std::vector<int>& generation, std::vector<int>& families) {
    std::vector<int> batch;
    for (int index : parents) {
      if (!room(2)) break;
      if (family(index).childCount != 0) continue;
      batch.clear();
      bearChildrenOf(index, batch);
      marryGeneration(batch, families);
    }
    int year = nominalBirth();
    for (int single : generation) {
      if (!room(1)) return;
      const PedigreePerson& p = person(single);
      if (p.diesYoung || p.partnerIn[0] != -1) continue;
      year = p.birthYear;
      const int spouse = addPerson(otherSex(p.sex), p.birthYear + random_.between(-5, 5), -1);
      addFamily(single, spouse, marriageYear(p.birthYear, person(spouse).birthYear), families);
    }
    while (room(1)) addPerson(random_.chance(500) ? Sex::Male : Sex::Female, year + random_.between(-10, 0), -1);
  }

  // Someone of the same generation to marry within the tree: of the other sex,
  // unmarried, no sibling; -1 when a few tries find none.
  int spouseWithinTree(int seeker, const std::vector<int>& generation) {
    for (int attempt = 0; attempt < 6; ++attempt) {
      const int candidate = generation[static_cast<std::size_t>(random_.below(static_cast<int>(generation.size())))];
      const PedigreePerson& c = person(candidate);
      if (candidate != seeker && c.sex != person(seeker).sex && !c.diesYoung && c.partnerIn[0] == -1 &&
          c.childOf != person(seeker).childOf)
        return candidate;
    }
    return -1;
  }

  // Someone from outside the tree to marry; now and then with an earlier
  // marriage of their own, ended by divorce or death before this one.
  int spouseFromOutside(Sex sex, int nearYear, int& earliestMarriage, std::vector<int>& families) {
    const int spouse = addPerson(sex, nearYear + random_.between(-6, 6), -1);
    if (random_.chance(30) && room(1)) {
      const int former = addPerson(otherSex(sex), person(spouse).birthYear + random_.between(-4, 4), -1);
      const int married = std::max(person(spouse).birthYear, person(former).birthYear) + random_.between(18, 24);
      const int earlier = addFamily(spouse, former, married, families);
      const int ended = married + random_.between(1, 8);
      family(earlier).endYear = static_cast<std::int16_t>(ended);
      if (random_.chance(600)) {
        family(earlier).end = FamilyEnd::Divorce;
      } else {
        family(earlier).end = FamilyEnd::Widowhood;
        person(former).diedBy = static_cast<std::int16_t>(ended);
      }
      earliestMarriage = std::max(earliestMarriage, ended + 1);
    }
    return spouse;
  }

  // How a family ends, if it does; a widowhood needs a second partner to die.
  void endFamily(int index, int widowed) {
    PedigreeFamily& f = family(index);
    const int roll = random_.below(1000);
    if (roll < 90) {
      f.endYear = static_cast<std::int16_t>(f.marriageYear + random_.between(2, 20));
      f.end = random_.chance(100) ? FamilyEnd::DivorceAndRemarry : FamilyEnd::Divorce;
    } else if (roll < 130 && widowed >= 0) {
      f.endYear = static_cast<std::int16_t>(f.marriageYear + random_.between(3, 25));
      f.end = FamilyEnd::Widowhood;
      person(widowed).diedBy = f.endYear;
    }
  }

  void marryGeneration(const std::vector<int>& generation, std::vector<int>& families) {
    for (int seeker : generation) {
      if (person(seeker).diesYoung || person(seeker).partnerIn[0] != -1) continue;
      if (!random_.chance(780)) continue;
      const int birth = person(seeker).birthYear;
      int married = marriageYear(birth, birth);
      const int kind = random_.below(1000);
      int partner = -1;
      bool recorded = true;
      if (kind < 40) {
        recorded = false;  // the other partner is not in the tree
      } else if (kind < 110) {
        partner = spouseWithinTree(seeker, generation);
        if (partner >= 0) married = marriageYear(birth, person(partner).birthYear);
      }
      if (recorded && partner < 0) {
        if (!room(1)) continue;
        const Sex sex = kind >= 110 && kind < 130 ? person(seeker).sex : otherSex(person(seeker).sex);
        partner = spouseFromOutside(sex, birth, married, families);
        married = std::max(married, person(partner).birthYear + 17);
      }
      int current = addFamily(seeker, partner, married, families);
      // Marriages that end make room for the next, up to the most a person holds.
      while (true) {
        endFamily(current, partner);
        const PedigreeFamily& ended = family(current);
        const bool again = (ended.end == FamilyEnd::Divorce && random_.chance(450)) ||
                           (ended.end == FamilyEnd::Widowhood && random_.chance(550));
        if (!again || !hasRoomForFamily(seeker) || !room(1)) break;
        partner = addPerson(otherSex(person(seeker).sex), birth + random_.between(-8, 8), -1);
        const int nextMarriage = std::max(ended.endYear + random_.between(1, 6), person(partner).birthYear + 17);
        current = addFamily(seeker, partner, nextMarriage, families);
      }
    }
  }

  // Moves every year so that the youngest person is born in kLatestBirthYear,
  // and undoes what would happen after kLatestEventYear.
  void moveYears() {
    int latest = 0;
    for (std::size_t i = 0; i < pedigree_.people.size(); ++i)
      latest = i == 0 ? pedigree_.people[i].birthYear : std::max<int>(latest, pedigree_.people[i].birthYear);
    const int shift = kLatestBirthYear - latest;
    for (PedigreePerson& p : pedigree_.people) {
      p.birthYear = static_cast<std::int16_t>(p.birthYear + shift);
      if (p.diedBy != 0) p.diedBy = static_cast<std::int16_t>(p.diedBy + shift);
    }
    for (PedigreeFamily& f : pedigree_.families) {
      f.marriageYear = static_cast<std::int16_t>(f.marriageYear + shift);
      if (f.end != FamilyEnd::None) f.endYear = static_cast<std::int16_t>(f.endYear + shift);
      if (f.marriageYear > kLatestEventYear) {
        // Children are born after the marriage, so a family this late has none.
        f.married = false;
        f.marriageYear = kLatestEventYear;
      }
      if (f.end != FamilyEnd::None && (!f.married || f.endYear >= kLatestEventYear)) {
        for (int partner : f.partners)
          if (partner >= 0 && person(partner).diedBy == f.endYear) person(partner).diedBy = 0;
        f.end = FamilyEnd::None;
        f.endYear = 0;
      }
    }
  }

  int target_;
  Random random_;
  Pedigree pedigree_;
  int generation_ = 0;  // the generation being born and married; the founders' is 0
};

}  // namespace

Pedigree buildPedigree(int individuals, std::uint64_t seed) {
  if (individuals <= 0) return {};
  return Builder(individuals, seed).build();
}

}  // namespace corvandel::paftool
