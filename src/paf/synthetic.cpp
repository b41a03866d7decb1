// A fixed generator (splitmix64) and integer arithmetic only, so that a seed
// gives the same database with every compiler and library.
#include "paf/synthetic.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "paf/date_encoder.h"
#include "text/cp437.h"

namespace corvandel::paf {
namespace {

class Generator {
 public:
  explicit Generator(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  /// A number from 0 to n - 1.
  int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
  /// True in `percent` out of a hundred (tenths allowed: per mille).
  bool perMille(int chance) { return below(1000) < chance; }
  template <class T, std::size_t N>
  const T& pick(const std::array<T, N>& items) {
    return items[static_cast<std::size_t>(below(static_cast<int>(N)))];
  }

 private:
  std::uint64_t state_;
};

constexpr std::array<std::string_view, 48> kGivenNames{
    "John",   "Mary",    "William", "Elizabeth", "James",  "Sarah",   "Thomas",  "Anna",
    "George", "Margaret", "Henry",  "Catherine", "Joseph", "Emma",    "Charles", "Alice",
    "Peter",  "Hannah",  "Samuel",  "Martha",    "Robert", "Jane",    "Edward",  "Ellen",
    "Hans",   "Greta",   "Jürgen",  "Dörte",     "Björn",  "Åsa",     "Renée",   "José",
    "Noël",   "Zoë",     "François", "Mónica",   "Ulla",   "Ingrid",  "Karl",    "Lars",
    "David",  "Ruth",    "Paul",    "Lucy",      "Mark",   "Grace",   "Daniel",  "Rose"};

constexpr std::array<std::string_view, 40> kSurnames{
    "Smith",  "Miller",   "Brown",  "Taylor",  "Wilson",   "Clark",    "Lewis",   "Walker",
    "Hall",   "Young",    "King",   "Wright",  "Green",    "Baker",    "Carter",  "Turner",
    "Müller", "Ångström", "Schäfer", "Björk",  "Nuñez",    "Lefèvre",  "Öberg",   "García",
    "Jensen", "Nielsen",  "Larsen", "Berg",    "van Dyke", "de la Cruz", "O'Neill", "MacLeod",
    "Lee",    "Kim",      "Novak",  "Kovač",   "Fischer",  "Weber",    "Meyer",   "Wagner"};

std::string cp437(std::string_view utf8) {
  // Every pool name has a CP437 form; anything else would be dropped.
  return text::utf8ToCp437(utf8).value_or(std::string());
}

int daysIn(int month, int year) {
  static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

struct Drawn {
  PafDate date{};
  int year = 0;  // the year the date stands for, known or not (0 when no date)
};

// A date of an event in `year`, with missing parts and qualifiers in the
// proportions of a hand-kept family file.
Drawn eventDate(Generator& random, int year, bool allowStatus) {
  Drawn drawn;
  drawn.year = year;
  const int month = 1 + random.below(12);
  const int day = 1 + random.below(daysIn(month, year));
  const int roll = random.below(1000);
  const int qualifier = random.perMille(50) ? std::array<int, 3>{0, 1, 3}[static_cast<std::size_t>(random.below(3))] : 2;
  if (roll < 25) {
    drawn.date = kEmptyDate;
    drawn.year = 0;
  } else if (roll < 40 && allowStatus) {
    const int code = 13 + random.below(12);
    drawn.date = encodeDate(0, code, random.perMille(300) ? year : 0, 0, 0);
  } else if (roll < 75) {
    drawn.date = encodeDate(0, 0, year, std::array<int, 4>{0, 1, 2, 3}[static_cast<std::size_t>(random.below(4))], 0);
  } else if (roll < 120) {
    drawn.date = encodeDate(0, month, year, qualifier, 0);
  } else if (roll < 140) {
    drawn.date = encodeDate(day, month, 0, 2, 0);
  } else if (roll < 150) {
    drawn.date = encodeDate(day, 0, year, 2, 0);
  } else if (year < 1752 && random.perMille(400)) {
    drawn.date = encodeDate(day, month, year, qualifier, 1);
  } else {
    drawn.date = encodeDate(day, month, year, qualifier, 0);
  }
  return drawn;
}

}  // namespace

Fixture synthesizeFixture(int individuals, int marriages, std::uint64_t seed) {
  individuals = std::clamp(individuals, 0, static_cast<int>(kMaxFixtureNumber));
  marriages = std::clamp(marriages, 0, static_cast<int>(kMaxFixtureNumber));
  Generator random(seed);
  constexpr int kThisYear = 2026;
  Fixture fixture;
  fixture.individuals.reserve(static_cast<std::size_t>(individuals));
  std::vector<int> birthYears(static_cast<std::size_t>(individuals) + 1, 0);

  for (int rin = 1; rin <= individuals; ++rin) {
    FixtureIndividual person;
    person.rin = rin;
    const int givenCount = std::array<int, 20>{0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3}
        [static_cast<std::size_t>(random.below(20))];
    for (int i = 0; i < givenCount; ++i)
      person.givenNames[static_cast<std::size_t>(i)].text = cp437(random.pick(kGivenNames));
    if (!random.perMille(30)) person.surname.text = cp437(random.pick(kSurnames));

    // Birth years lean towards the present: 1700 + 326 * sqrt(u).
    const int u = random.below(1'000'000);
    int root = 0;
    while ((root + 1) * (root + 1) <= u) ++root;  // sqrt of u, 0 to 999
    const int year = 1700 + root * 326 / 1000;
    const Drawn birth = eventDate(random, year, true);
    person.birthDate = birth.date;
    birthYears[static_cast<std::size_t>(rin)] = year;

    const bool old = year < kThisYear - 105;
    if (random.perMille(old ? 900 : year < 1960 ? 300 : 40)) {
      const int deathYear = year + std::min(random.below(70) + random.below(40), 104);
      if (deathYear <= kThisYear) person.deathDate = eventDate(random, deathYear, false).date;
      // A death with nothing known of it is still a death.
      if (person.deathDate == kEmptyDate) person.deathDate = encodeDate(0, 0, deathYear, 1, 0);
      if (deathYear > kThisYear) person.deathDate = kEmptyDate;
    }
    const int flagRoll = random.below(1000);
    person.statusFlag = flagRoll < 10 ? 'D' : flagRoll < 15 ? 'd' : 0;
    fixture.individuals.push_back(std::move(person));
  }

  fixture.marriages.reserve(static_cast<std::size_t>(marriages));
  for (int mrin = 1; mrin <= marriages; ++mrin) {
    FixtureMarriage marriage;
    marriage.mrin = mrin;
    const int spouse1 = individuals == 0 || random.perMille(20) ? 0 : 1 + random.below(individuals);
    int spouse2 = individuals == 0 || random.perMille(20) ? 0 : 1 + random.below(individuals);
    if (spouse2 == spouse1 && individuals > 1) spouse2 = spouse2 % individuals + 1;
    marriage.spouse1Rin = static_cast<std::int16_t>(spouse1);
    marriage.spouse2Rin = static_cast<std::int16_t>(spouse2);
    const int base = spouse1 != 0 ? birthYears[static_cast<std::size_t>(spouse1)]
                                  : 1800 + random.below(220);
    const int year = std::min(base + 18 + random.below(28), kThisYear);
    marriage.marriageDate = eventDate(random, year, false).date;
    const int flagRoll = random.below(1000);
    marriage.statusFlag = flagRoll < 20   ? 'D'
                          : flagRoll < 30 ? 'd'
                          : flagRoll < 60 ? 'Y'
                          : flagRoll < 70 ? 'y'
                                          : 0;
    fixture.marriages.push_back(marriage);
  }
  return fixture;
}

}  // namespace corvandel::paf
