// Picks the person whose family's circle bench/run measures: of a few people
// in the middle of a GEDCOM file's tree, the one with the largest circle.
//
//   bench_gedcom_circle FILE DEGREE TRIES
//
// Reads FILE as pafcal does, works out the circle within DEGREE steps of
// TRIES people spread over the middle tenth of its individuals, and prints
// the cross reference of the largest with its size: "I500123 members=812
// relatives=301".
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <variant>

#include "gedcom/family_circle.h"
#include "gedcom/file_source.h"
#include "gedcom/line_reader.h"
#include "gedcom/tree_reader.h"

namespace {

class QuietSink final : public corvandel::gedcom::WarningSink {
 public:
  void warn(corvandel::gedcom::WarningKind, std::string, corvandel::i18n::Message) override {}
};

}  // namespace

int main(int argc, char** argv) {
  using namespace corvandel::gedcom;
  if (argc != 4) {
    std::fprintf(stderr, "usage: bench_gedcom_circle FILE DEGREE TRIES\n");
    return 2;
  }
  const int degree = std::atoi(argv[2]);
  const long tries = std::atol(argv[3]);
  auto opened = FileSource::open(argv[1]);
  if (auto* error = std::get_if<corvandel::i18n::Message>(&opened)) {
    std::fprintf(stderr, "%s\n", error->english().c_str());
    return 1;
  }
  QuietSink warnings;
  LineReader reader(*std::get<std::unique_ptr<FileSource>>(opened), argv[1], warnings);
  const FamilyTree tree = readFamilyTree(reader, argv[1], warnings);
  if (reader.error() || tree.individuals.empty() || tries < 1) return 1;
  const std::size_t people = tree.individuals.size();
  std::size_t best = 0, bestMembers = 0, bestRelatives = 0;
  for (long k = 0; k < tries; ++k) {
    const std::size_t person = people * 9 / 20 + people / 10 * static_cast<std::size_t>(k) / static_cast<std::size_t>(tries);
    if (tree.individuals[person].xref.empty()) continue;
    const FamilyCircle circle = familyCircle(tree, static_cast<std::uint32_t>(person), degree);
    std::size_t members = 0, relatives = 0;
    for (std::size_t i = 0; i < people; ++i) {
      members += circle.members[i];
      relatives += circle.relatives[i];
    }
    if (members > bestMembers) {
      best = person;
      bestMembers = members;
      bestRelatives = relatives;
    }
  }
  std::printf("%s members=%zu relatives=%zu\n", std::string(tree.text(tree.individuals[best].xref)).c_str(),
              bestMembers, bestRelatives);
  return 0;
}
