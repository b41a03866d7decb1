// A GEDCOM file's individuals and families as the lists and a family's circle
// need them: the few fields of each that they use, packed, with every text in
// one arena, so that a file of a million people stays small in memory (an
// individual is 64 bytes and its texts, a family 48). The records keep the
// file's order; pointers between them are indices.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "gedcom/record_array.h"
#include "gedcom/text_arena.h"
#include "gedcom/xref_index.h"
#include "lists/event_date.h"

namespace corvandel::gedcom {

/// A piece of the tree's text arena; length 0 is no text.
struct TextSpan {
  std::uint32_t offset = 0;
  std::uint32_t length = 0;
  [[nodiscard]] bool empty() const { return length == 0; }
};

/// An index into the individuals or the families; kNoRecord for none.
inline constexpr std::uint32_t kNoRecord = 0xFFFF'FFFF;

/// The date of an event, as its first DATE that is a date read.
struct KeptDate {
  std::int16_t year = 0;         // on the Gregorian calendar; 0 when not known
  std::int16_t countedYear = 0;  // the later year of a double year, else year
  std::uint8_t month = 0;        // 0 when there is none
  std::uint8_t day = 0;
  lists::Qualifier qualifier = lists::Qualifier::Unknown;
  bool approximate : 1 = false;
  bool present : 1 = false;  // the event has a date
  bool problem : 1 = false;  // no date, but a DATE value that was warned of as no date
  TextSpan text;             // the value as written, its outer blanks cut
};

struct Individual {
  TextSpan xref;      // without its @ signs; empty when it has none (or it was another's)
  TextSpan name;      // the display name; empty when it has none
  TextSpan uid;       // a usable UID, normalised; empty when it has none
  std::uint32_t line = 0;  // the line of its 0 INDI
  KeptDate birth;     // of the first BIRT with a date
  KeptDate death;     // of the first DEAT with a date
  bool notLiving = false;  // a DEAT, BURI or CREM in any form
  bool isPrivate = false;  // RESN confidential or privacy on it or on the BIRT of its birth
};

struct Family {
  TextSpan xref;
  TextSpan uid;
  std::uint32_t line = 0;
  std::uint32_t spouse1 = kNoRecord;  // the first two partners (HUSB or WIFE) in the file's order
  std::uint32_t spouse2 = kNoRecord;
  KeptDate marriage;  // the MARR that the anniversary is kept on
  bool ended = false;      // divorced or annulled, and not married again since
  bool isPrivate = false;  // RESN on the family or on the MARR of its marriage
};

/// A child of a family: a FAMC of the child or a CHIL of the family, whatever
/// its pedigree (adopted and foster count).
struct ChildLink {
  std::uint32_t family = kNoRecord;
  std::uint32_t child = kNoRecord;
};

class FamilyTree {
 public:
  RecordArray<Individual> individuals;
  RecordArray<Family> families;
  std::vector<ChildLink> children;  // each link once, sorted by family then child

  [[nodiscard]] std::string_view text(TextSpan span) const {
    return arena_.view().substr(span.offset, span.length);
  }
  /// Adds text to the arena; an empty text is the empty span.
  TextSpan keep(std::string_view value);

  /// Makes the individual (its cross reference not empty) findable by its
  /// cross reference, unless an individual indexed before has it: returns
  /// that one, else individual. The same for a family.
  std::uint32_t indexIndividual(std::uint32_t individual);
  std::uint32_t indexFamily(std::uint32_t family);

  /// The individual whose cross reference is xref (without @ signs), among
  /// those indexed.
  [[nodiscard]] std::optional<std::uint32_t> findIndividual(std::string_view xref) const;
  /// The family whose cross reference is xref.
  [[nodiscard]] std::optional<std::uint32_t> findFamily(std::string_view xref) const;

 private:
  TextArena arena_;
  XrefIndex individualIndex_;
  XrefIndex familyIndex_;
};

}  // namespace corvandel::gedcom
