// The tree's shape comes first (gedcom_pedigree); each record is then written
// from its own random stream, so that a record reads the same whatever was
// drawn for another, for padding, or for another name pool. NOTE and SOUR
// structures are gathered whole before they are written, so that padding can
// add their K-1 copies' worth of continuation lines after them.
#include "gedcom_synth.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <vector>

#include "gedcom_pedigree.h"
#include "synth_dates.h"
#include "synth_random.h"

namespace corvandel::paftool {
namespace {

// A note line longer than this is now and then cut into CONC lines.
constexpr std::size_t kConcLength = 248;

struct Line {
  int level = 0;
  std::string_view tag;
  std::string value;
  char xrefKind = 0;  // 'N', 'S': the record's cross reference @N12@, with xrefNumber
  int xrefNumber = 0;
};

void appendNumber(std::string& out, long long number) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  out.append(digits, end);
}

// A cross reference: "@I12@".
void appendPointer(std::string& out, char kind, int number) {
  out += '@';
  out += kind;
  appendNumber(out, number);
  out += '@';
}

std::string pointer(char kind, int number) {
  std::string text;
  appendPointer(text, kind, number);
  return text;
}

// A cut of a long text for CONC: not at a blank, not inside a character.
std::size_t cutBefore(std::string_view text, std::size_t at) {
  while (at > 1 && ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80 || text[at] == ' ' || text[at - 1] == ' '))
    --at;
  return at;
}

class Writer {
 public:
  Writer(const SynthOptions& options, GedcomOutput& out)
      : options_(options), out_(out), pedigree_(buildPedigree(options.individuals, options.seed)) {
    const int people = static_cast<int>(pedigree_.people.size());
    notes_ = people == 0 ? 0 : std::max(1, people / 40);
    sources_ = people == 0 ? 0 : std::max(1, people / 100);
    repositories_ = people == 0 ? 0 : std::max(1, sources_ / 25);
    nameLines();
  }

  void write() {
    header();
    for (int i = 0; i < static_cast<int>(pedigree_.people.size()); ++i) individual(i);
    for (int f = 0; f < static_cast<int>(pedigree_.families.size()); ++f) family(f);
    for (int k = 0; k < notes_; ++k) noteRecord(k);
    for (int k = 0; k < sources_; ++k) sourceRecord(k);
    for (int k = 0; k < repositories_; ++k) repositoryRecord(k);
    line(0, "TRLR");
    out_.lineEnded();
  }

 private:
  const PedigreePerson& person(int i) const { return pedigree_.people[static_cast<std::size_t>(i)]; }
  const PedigreeFamily& familyAt(int f) const { return pedigree_.families[static_cast<std::size_t>(f)]; }

  // Each line's surname: drawn for those born outside the tree, else the father's
  // (or the one recorded parent's). Parents come before their children.
  void nameLines() {
    surnames_.resize(pedigree_.people.size());
    for (std::size_t i = 0; i < pedigree_.people.size(); ++i) {
      const PedigreePerson& p = pedigree_.people[i];
      if (p.childOf < 0) {
        Random random = Random::forRecord(options_.seed, Stream::Surname, i);
        surnames_[i] = drawSurname(random, options_.names);
      } else {
        const PedigreeFamily& parents = familyAt(p.childOf);
        const int parent = parents.partners[0] >= 0 ? parents.partners[0] : parents.partners[1];
        surnames_[i] = surnames_[static_cast<std::size_t>(parent)];
      }
    }
  }

  // Lines -----------------------------------------------------------------

  std::string& text() { return out_.text(); }

  void begin(int level, std::string_view tag) {
    appendNumber(text(), level);
    text() += ' ';
    text() += tag;
  }
  void line(int level, std::string_view tag) {
    begin(level, tag);
    text() += '\n';
  }
  void line(int level, std::string_view tag, std::string_view value) {
    begin(level, tag);
    text() += ' ';
    text() += value;
    text() += '\n';
  }
  void pointerLine(int level, std::string_view tag, char kind, int number) {
    begin(level, tag);
    text() += ' ';
    appendPointer(text(), kind, number);
    text() += '\n';
  }
  void recordLine(char kind, int number, std::string_view tag) {
    text() += "0 ";
    appendPointer(text(), kind, number);
    text() += ' ';
    text() += tag;
    text() += '\n';
  }
  void writeLine(const Line& l) {
    if (l.xrefKind != 0) {
      appendNumber(text(), l.level);
      text() += ' ';
      appendPointer(text(), l.xrefKind, l.xrefNumber);
      text() += ' ';
      text() += l.tag;
      if (!l.value.empty()) text() += ' ';
      text() += l.value;
      text() += '\n';
    } else if (l.value.empty()) {
      line(l.level, l.tag);
    } else {
      line(l.level, l.tag, l.value);
    }
  }

  // A NOTE or SOUR structure, with (pad - 1) times its line count added at its
  // end: continuation lines of a NOTE, or a NOTE and its CONT lines in a SOUR.
  // The added text repeats the structure's own, pointers left out.
  void structure(const std::vector<Line>& lines) {
    for (const Line& l : lines) writeLine(l);
    const std::size_t added = static_cast<std::size_t>(options_.pad - 1) * lines.size();
    if (added == 0) return;
    std::vector<std::string_view> words;
    for (const Line& l : lines)
      if (!l.value.empty() && l.value.front() != '@') words.push_back(l.value);
    if (words.empty()) words.push_back("Transcribed from the original.");
    const int base = lines.front().level;
    const bool note = lines.front().tag == "NOTE";
    for (std::size_t i = 0; i < added; ++i) {
      const std::string_view filler = words[i % words.size()];
      if (note)
        line(base + 1, "CONT", filler);
      else if (i == 0)
        line(base + 1, "NOTE", filler);
      else
        line(base + 2, "CONT", filler);
    }
  }

  // Text of notes: paragraphs on CONT lines, long ones sometimes cut on CONC lines.
  void paragraphs(Random& random, int level, std::string_view tag, std::vector<Line>& lines, bool concFirst) {
    const int roll = random.below(10);
    const int count = roll < 6 ? 1 : roll < 9 ? 2 : 3;
    for (int p = 0; p < count; ++p) {
      std::string paragraph(drawSentence(random));
      if (random.chance(100)) {
        const std::size_t length = static_cast<std::size_t>(random.between(300, 800));
        while (paragraph.size() < length) (paragraph += ' ') += drawSentence(random);
      } else {
        for (int more = random.below(3); more > 0; --more) (paragraph += ' ') += drawSentence(random);
      }
      std::string_view rest = paragraph;
      std::vector<std::string_view> pieces;
      if (rest.size() > kConcLength && random.chance(500)) {
        while (rest.size() > kConcLength) {
          const std::size_t cut = cutBefore(rest, static_cast<std::size_t>(random.between(180, kConcLength)));
          pieces.push_back(rest.substr(0, cut));
          rest.remove_prefix(cut);
        }
      }
      pieces.push_back(rest);
      for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (p == 0 && i == 0 && !concFirst) {
          lines.push_back({level, tag, std::string(pieces[i])});
        } else if (p == 0 && i == 0) {
          lines.push_back({level, tag, {}});
          lines.push_back({level + 1, "CONC", std::string(pieces[i])});
        } else {
          lines.push_back({level + 1, i == 0 ? "CONT" : "CONC", std::string(pieces[i])});
        }
      }
    }
  }

  void inlineNote(Random& random, int level) {
    std::vector<Line> lines;
    paragraphs(random, level, "NOTE", lines, false);
    structure(lines);
  }

  void citation(Random& random, int level) {
    std::vector<Line> lines;
    lines.push_back({level, "SOUR", pointer('S', 1 + random.below(sources_))});
    if (random.chance(700)) {
      std::string page = "p. ";
      appendNumber(page, random.between(1, 400));
      lines.push_back({level + 1, "PAGE", std::move(page)});
    }
    if (random.chance(300)) lines.push_back({level + 1, "QUAY", std::string(1, static_cast<char>('0' + random.below(4)))});
    if (random.chance(100)) {
      lines.push_back({level + 1, "DATA", {}});
      lines.push_back({level + 2, "TEXT", std::string(drawSentence(random))});
    }
    structure(lines);
  }

  void uid(Random& random, int level) {
    const std::uint64_t high = random.next();
    const std::uint64_t low = random.next();
    const int form = random.below(10);
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string hex;
    unsigned checksum = 0;
    for (int i = 0; i < 32; ++i) {
      const std::uint64_t word = i < 16 ? high : low;
      const unsigned digit = static_cast<unsigned>((word >> (4 * (15 - i % 16))) & 0xF);
      checksum += digit * static_cast<unsigned>(i + 1);
      hex += kHex[digit];
    }
    std::string value;
    if (form == 8) {  // {8-4-4-4-12}
      value += '{';
      for (std::size_t i = 0; i < hex.size(); ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) value += '-';
        value += hex[i];
      }
      value += '}';
    } else if (form == 9) {  // with a four-digit check of its own
      value = hex;
      for (int shift = 12; shift >= 0; shift -= 4) value += kHex[(checksum >> shift) & 0xF];
    } else {
      value = hex;
    }
    line(level, "_UID", value);
  }

  // A record's last change, as CHAN with DATE and TIME.
  void changeLines(Random& random, std::vector<Line>& lines) {
    lines.push_back({1, "CHAN", {}});
    lines.push_back({2, "DATE", exactDate(drawDay(random, random.between(2000, kLatestEventYear)))});
    std::string time;
    for (int part : {random.below(24), random.below(60), random.below(60)}) {
      if (!time.empty()) time += ':';
      if (part < 10) time += '0';
      appendNumber(time, part);
    }
    lines.push_back({3, "TIME", std::move(time)});
  }

  void change(Random& random) {
    std::vector<Line> lines;
    changeLines(random, lines);
    for (const Line& l : lines) writeLine(l);
  }

  void date(Random& random, int level, CalendarDay day, SurnameId home) {
    line(level, "DATE", dateValue(random, day, DateUse::Event, isFrench(home)));
  }

  void place(Random& random, int level, SurnameId home) { line(level, "PLAC", drawPlace(random, home)); }

  void privacy(Random& random, int level) {
    static constexpr std::array<std::string_view, 4> kPrivate{"confidential", "privacy", "CONFIDENTIAL, LOCKED",
                                                              "Privacy"};
    const int roll = random.below(100);
    line(level, "RESN", kPrivate[roll < 55 ? 0 : roll < 85 ? 1 : roll < 95 ? 2 : 3]);
  }

  // Records ----------------------------------------------------------------

  void header() {
    line(0, "HEAD");
    line(1, "SOUR", "PAFTOOL");
    line(2, "NAME", "Corvandel paftool gedcom-synth");
    line(2, "CORP", "Corvandel");
    line(1, "DEST", "ANY");
    line(1, "DATE", "1 JAN 2025");
    line(2, "TIME", "12:00:00");
    line(1, "SUBM", "@U1@");
    line(1, "GEDC");
    line(2, "VERS", "5.5.1");
    line(2, "FORM", "LINEAGE-LINKED");
    line(1, "CHAR", charValue(options_.charset));
    line(1, "LANG", "English");
    line(1, "COPR", "Synthetic data: no living or dead person is meant");
    recordLine('U', 1, "SUBM");
    line(1, "NAME", "Corvandel test data");
    line(1, "EMAIL", "synth@@example.org");
    out_.lineEnded();
  }

  // The last year the person is known to be alive in: marriages, their ends, children.
  int lastEvent(int i) const {
    int last = person(i).birthYear;
    for (int f : person(i).partnerIn) {
      if (f < 0) continue;
      const PedigreeFamily& fam = familyAt(f);
      last = std::max<int>(last, fam.marriageYear);
      if (fam.end == FamilyEnd::Divorce) last = std::max<int>(last, fam.endYear);
      if (fam.end == FamilyEnd::DivorceAndRemarry) last = std::max(last, fam.endYear + 3);
      if (fam.end == FamilyEnd::Widowhood) last = std::max<int>(last, fam.endYear);
      if (fam.childCount > 0) last = std::max<int>(last, person(fam.firstChild + fam.childCount - 1).birthYear);
    }
    return last;
  }

  int deathYear(Random& random, const PedigreePerson& p, int last) {
    if (p.diesYoung) return p.birthYear + random.between(0, 12);
    if (p.diedBy != 0) return random.between(std::min<int>(p.diedBy, std::max(last, p.diedBy - 3)), p.diedBy);
    const int low = p.birthYear < 1700 ? 25 : p.birthYear < 1850 ? 30 : p.birthYear < 1920 ? 40 : 60;
    const int high = p.birthYear < 1700 ? 85 : p.birthYear < 1850 ? 90 : p.birthYear < 1920 ? 98 : 105;
    const int age = (random.between(low, high) + random.between(low, high)) / 2;
    return std::max(p.birthYear + age, last + random.between(0, 8));
  }

  void names(int i, Random& random) {
    const PedigreePerson& p = person(i);
    const SurnameId surname = surnames_[static_cast<std::size_t>(i)];
    const int roll = random.below(1000);
    std::string given(drawGivenName(random, surname, p.sex));
    const bool second = random.chance(250);
    const std::string_view secondName = drawGivenName(random, surname, p.sex);
    if (second && secondName != given) (given += ' ') += secondName;
    static constexpr std::array<std::string_view, 4> kSuffixes{"Jr.", "Sr.", "II", "III"};
    const std::string_view suffix = p.sex == Sex::Male && random.chance(15) ? kSuffixes[static_cast<std::size_t>(random.below(4))] : "";
    const std::string_view family = surnameText(surname, p.sex);
    if (roll < 4) return;  // no NAME at all
    if (roll < 5) {        // a NAME with no name in it
      line(1, "NAME", random.chance(500) ? "//" : "");
      return;
    }
    std::string value;
    if (roll < 25) {  // no surname: "Anna" or "Anna //"
      value = given;
      if (random.chance(500)) value += " //";
      line(1, "NAME", value);
      line(2, "GIVN", given);
      return;
    }
    const bool noGiven = roll < 35;
    if (!noGiven) (value = given) += ' ';
    ((value += '/') += family) += '/';
    if (!suffix.empty()) (value += ' ') += suffix;
    line(1, "NAME", value);
    if (!noGiven) line(2, "GIVN", given);
    line(2, "SURN", family);
    if (!suffix.empty()) line(2, "NSFX", suffix);
    // A married name after the husband's, as some programs add it.
    if (p.sex == Sex::Female && !noGiven && p.partnerIn[0] >= 0 && random.chance(60)) {
      const int husband = familyAt(p.partnerIn[0]).partners[0];
      if (husband >= 0 && husband != i && person(husband).sex == Sex::Male) {
        line(1, "NAME", given + " /" + std::string(surnameText(surnames_[static_cast<std::size_t>(husband)], Sex::Female)) + "/");
        line(2, "TYPE", "married");
      }
    }
    if (random.chance(10)) line(1, "_AKA", drawGivenName(random, surname, p.sex));
  }

  void individual(int i) {
    const PedigreePerson& p = person(i);
    const SurnameId home = surnames_[static_cast<std::size_t>(i)];
    Random random = Random::forRecord(options_.seed, Stream::Individual, static_cast<std::uint64_t>(i));
    Random nameRandom = Random::forRecord(options_.seed, Stream::GivenName, static_cast<std::uint64_t>(i));
    const int death = deathYear(random, p, lastEvent(i));
    const bool dead = death <= kPresentYear;
    recordLine('I', i + 1, "INDI");
    const int restriction = random.below(1000);
    if (restriction < (dead ? 5 : 50))
      privacy(random, 1);
    else if (restriction >= 990)
      line(1, "RESN", "locked");
    names(i, nameRandom);
    if (!random.chance(5)) line(1, "SEX", p.sex == Sex::Male ? "M" : "F");
    if (random.chance(920)) uid(random, 1);

    const CalendarDay born = drawDay(random, p.birthYear);
    if (random.chance(950)) {
      const int kind = random.below(1000);
      if (kind < 960) {
        line(1, "BIRT");
        if (kind < 930) date(random, 2, born, home);
        if (kind >= 930 || random.chance(600)) place(random, 2, home);
      } else {
        line(1, "BIRT", "Y");
      }
      if (random.chance(150)) citation(random, 2);
      if (random.chance(10)) inlineNote(random, 2);
      if (random.chance(5)) privacy(random, 2);
      if (random.chance(20)) {  // an alternative birth, from another source
        line(1, "BIRT");
        date(random, 2, drawDay(random, p.birthYear + random.between(-1, 1)), home);
        citation(random, 2);
      }
    }
    if (random.chance(200)) {
      line(1, random.chance(700) ? "CHR" : "BAPM");
      date(random, 2, daysLater(born, random.between(0, 20)), home);
      if (random.chance(500)) place(random, 2, home);
    }
    if (dead) deathEvents(random, p, born, death, home);
    if (random.chance(120)) line(1, "OCCU", drawOccupation(random));
    // Events of a life, each only when the person lived to see it.
    const int lastAlive = dead ? death : kLatestEventYear;
    if (random.chance(60)) {
      const int year = p.birthYear + random.between(18, 40);
      if (year <= lastAlive) {
        line(1, "RESI");
        line(2, "DATE", dateValue(random, drawDay(random, year), DateUse::Residence, false));
        place(random, 2, home);
      }
    }
    if (p.sex == Sex::Male && p.birthYear >= 1850 && p.birthYear <= 1960 && random.chance(30)) {
      const int year = p.birthYear + random.between(18, 24);
      if (year <= lastAlive) {
        line(1, "_MILT");  // an event of a program's own, with a date of its own
        line(2, "DATE", dateValue(random, drawDay(random, year), DateUse::Event, false));
        place(random, 2, home);
      }
    }
    if (random.chance(10)) {
      const int year = p.birthYear + random.between(16, 40);
      if (year <= lastAlive) {
        line(1, "EVEN");
        line(2, "TYPE", "Emigration");
        line(2, "DATE", dateValue(random, drawDay(random, year), DateUse::Event, false));
      }
    }
    if (p.childOf >= 0) {
      pointerLine(1, "FAMC", 'F', p.childOf + 1);
      if (p.lineage == Lineage::Adopted)
        line(2, "PEDI", "adopted");
      else if (p.lineage == Lineage::Foster)
        line(2, "PEDI", "foster");
      else if (random.chance(30))
        line(2, "PEDI", "birth");
    }
    for (int f : p.partnerIn)
      if (f >= 0) pointerLine(1, "FAMS", 'F', f + 1);
    if (random.chance(80)) inlineNote(random, 1);
    if (random.chance(40)) pointerLine(1, "NOTE", 'N', 1 + random.below(notes_));
    if (random.chance(120)) citation(random, 1);
    if (random.chance(20)) {
      line(1, "OBJE");
      std::string file = "photos/portrait-";
      appendNumber(file, i + 1);
      line(2, "FILE", file + ".jpg");
      line(2, "FORM", "jpg");
      line(2, "TITL", "Portrait");
    }
    if (random.chance(600)) change(random);
    out_.lineEnded();
  }

  void deathEvents(Random& random, const PedigreePerson& p, CalendarDay born, int death, SurnameId home) {
    const CalendarDay died = death == p.birthYear ? daysLater(born, random.below(60)) : drawDay(random, death);
    const int kind = random.below(1000);
    bool buried = false;
    if (kind < 700) {
      line(1, "DEAT");
      date(random, 2, died, home);
      if (random.chance(500)) place(random, 2, home);
      if (random.chance(50)) line(2, "CAUS", "Fever");
    } else if (kind < 820) {
      line(1, "DEAT", "Y");
    } else if (kind < 870) {
      line(1, "DEAT");
      place(random, 2, home);
    } else if (kind < 890) {
      line(1, "DEAT");
    } else if (kind < 960) {
      buried = true;
      line(1, kind < 940 || death < 1880 ? "BURI" : "CREM");
      if (random.chance(600)) date(random, 2, daysLater(died, random.between(2, 6)), home);
      place(random, 2, home);
    } else {
      line(1, "DEAT", "Y");
    }
    if (!buried && random.chance(250)) {
      line(1, death >= 1900 && random.chance(150) ? "CREM" : "BURI");
      date(random, 2, daysLater(died, random.between(2, 6)), home);
      if (random.chance(700)) place(random, 2, home);
    }
  }

  void family(int f) {
    const PedigreeFamily& fam = familyAt(f);
    Random random = Random::forRecord(options_.seed, Stream::Family, static_cast<std::uint64_t>(f));
    const int first = fam.partners[0] >= 0 ? fam.partners[0] : fam.partners[1];
    const SurnameId home = first >= 0 ? surnames_[static_cast<std::size_t>(first)] : SurnameId{};
    recordLine('F', f + 1, "FAM");
    const int restriction = random.below(1000);
    if (restriction < 10)
      privacy(random, 1);
    else if (restriction >= 995)
      line(1, "RESN", "locked");
    std::array<int, 2> order{fam.partners[0], fam.partners[1]};
    if (random.chance(30)) std::swap(order[0], order[1]);
    for (int partner : order)
      if (partner >= 0) pointerLine(1, person(partner).sex == Sex::Male ? "HUSB" : "WIFE", 'I', partner + 1);
    if (random.chance(850)) uid(random, 1);

    const bool single = fam.partners[0] < 0 || fam.partners[1] < 0;
    const bool divorced = fam.end == FamilyEnd::Divorce || fam.end == FamilyEnd::DivorceAndRemarry;
    const bool divorceFirst = divorced && random.chance(300);
    if (divorceFirst) divorce(random, fam, home);
    if (fam.married && random.chance(30)) {
      line(1, "ENGA");
      date(random, 2, drawDay(random, fam.marriageYear - random.between(0, 1)), home);
    }
    if (fam.married && random.chance(single ? 400 : 930)) {
      const int kind = random.below(1000);
      if (kind < 930) {
        line(1, "MARR");
        if (kind < 880) date(random, 2, drawDay(random, fam.marriageYear), home);
        if (kind >= 880 || random.chance(500)) place(random, 2, home);
        if (random.chance(5)) privacy(random, 2);
        if (random.chance(80)) citation(random, 2);
      } else {
        line(1, "MARR", "Y");
      }
    }
    if (divorced && !divorceFirst) divorce(random, fam, home);
    if (fam.end == FamilyEnd::DivorceAndRemarry) {
      line(1, "MARR");
      const int again = std::min(fam.endYear + random.between(1, 3), kLatestEventYear);
      line(2, "DATE", exactDate(drawDay(random, again)));
    }
    for (int c = 0; c < fam.childCount; ++c) {
      const int child = fam.firstChild + c;
      pointerLine(1, "CHIL", 'I', child + 1);
      const Lineage lineage = person(child).lineage;
      if (lineage != Lineage::Birth && random.chance(500)) {
        line(2, "_FREL", lineage == Lineage::Adopted ? "Adopted" : "Foster");
        line(2, "_MREL", lineage == Lineage::Adopted ? "Adopted" : "Foster");
      } else if (random.chance(20)) {
        line(2, "_FREL", "Natural");
        line(2, "_MREL", "Natural");
      }
    }
    if (random.chance(30)) inlineNote(random, 1);
    if (random.chance(60)) citation(random, 1);
    if (random.chance(500)) change(random);
    out_.lineEnded();
  }

  void divorce(Random& random, const PedigreeFamily& fam, SurnameId home) {
    if (random.chance(700)) {
      line(1, "DIV");
      date(random, 2, drawDay(random, fam.endYear), home);
    } else {
      line(1, "DIV", "Y");
    }
  }

  void noteRecord(int k) {
    Random random = Random::forRecord(options_.seed, Stream::NoteRecord, static_cast<std::uint64_t>(k));
    std::vector<Line> lines;
    paragraphs(random, 0, "NOTE", lines, random.chance(150));
    lines.front().xrefKind = 'N';
    lines.front().xrefNumber = k + 1;
    structure(lines);
    out_.lineEnded();
  }

  void sourceRecord(int k) {
    Random random = Random::forRecord(options_.seed, Stream::SourceRecord, static_cast<std::uint64_t>(k));
    std::vector<Line> lines;
    lines.push_back({0, "SOUR", {}, 'S', k + 1});
    lines.push_back({1, "TITL", std::string(drawSourceTitle(random))});
    if (random.chance(500)) lines.push_back({1, "AUTH", std::string(drawRepositoryName(random))});
    if (random.chance(300)) {
      std::string published = "Microfilm, ";
      appendNumber(published, random.between(1950, 2010));
      lines.push_back({1, "PUBL", std::move(published)});
    }
    if (random.chance(600)) {
      lines.push_back({1, "REPO", pointer('R', 1 + random.below(repositories_))});
      if (random.chance(300)) {
        std::string film = "Film ";
        appendNumber(film, random.between(100000, 999999));
        lines.push_back({2, "CALN", std::move(film)});
      }
    }
    if (random.chance(300)) paragraphs(random, 1, "TEXT", lines, false);
    if (random.chance(150)) paragraphs(random, 1, "NOTE", lines, false);
    if (random.chance(500)) changeLines(random, lines);
    structure(lines);
    out_.lineEnded();
  }

  void repositoryRecord(int k) {
    Random random = Random::forRecord(options_.seed, Stream::RepositoryRecord, static_cast<std::uint64_t>(k));
    recordLine('R', k + 1, "REPO");
    line(1, "NAME", drawRepositoryName(random));
    out_.lineEnded();
  }

  const SynthOptions& options_;
  GedcomOutput& out_;
  Pedigree pedigree_;
  std::vector<SurnameId> surnames_;
  int notes_ = 0;
  int sources_ = 0;
  int repositories_ = 0;
};

}  // namespace

void writeSyntheticGedcom(const SynthOptions& options, GedcomOutput& out) { Writer(options, out).write(); }

}  // namespace corvandel::paftool
