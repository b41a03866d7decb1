#include "gedcom/family_circle.h"

#include <deque>
#include <limits>

namespace corvandel::gedcom {

namespace {

// The links the walk needs, each as a list per record: a person's families as
// a child and as a partner, a family's children.
struct Links {
  explicit Links(const FamilyTree& tree)
      : asChild(tree.individuals.size()), asPartner(tree.individuals.size()),
        children(tree.families.size()) {
    for (const ChildLink& link : tree.children) {
      asChild[link.child].push_back(link.family);
      children[link.family].push_back(link.child);
    }
    for (std::uint32_t f = 0; f < tree.families.size(); ++f)
      for (std::uint32_t partner : {tree.families[f].spouse1, tree.families[f].spouse2})
        if (partner != kNoRecord) asPartner[partner].push_back(f);
  }
  std::vector<std::vector<std::uint32_t>> asChild;
  std::vector<std::vector<std::uint32_t>> asPartner;
  std::vector<std::vector<std::uint32_t>> children;
};

}  // namespace

FamilyCircle familyCircle(const FamilyTree& tree, std::uint32_t person, int degree) {
  const Links links(tree);
  const std::size_t people = tree.individuals.size();
  // The fewest steps to reach each person still going up, and going down
  // (once the walk has turned down it never goes up again).
  constexpr int kUnreached = std::numeric_limits<int>::max();
  std::vector<int> up(people, kUnreached);
  std::vector<int> down(people, kUnreached);
  struct State {
    std::uint32_t person;
    bool goingDown;
    int steps;
  };
  std::deque<State> queue;
  up[person] = 0;
  queue.push_back({person, false, 0});
  // Turning down costs no step, so it goes to the front of the queue; the
  // queue then stays in the order of the steps.
  const auto reach = [&](std::uint32_t who, bool goingDown, int steps) {
    int& best = goingDown ? down[who] : up[who];
    if (steps >= best || steps > degree) return;
    best = steps;
    if (goingDown && steps == (up[who] == kUnreached ? -1 : up[who]))
      queue.push_front({who, true, steps});
    else
      queue.push_back({who, goingDown, steps});
  };
  while (!queue.empty()) {
    const State state = queue.front();
    queue.pop_front();
    if (state.steps > (state.goingDown ? down : up)[state.person]) continue;
    if (!state.goingDown) {
      reach(state.person, true, state.steps);
      for (std::uint32_t family : links.asChild[state.person])
        for (std::uint32_t parent : {tree.families[family].spouse1, tree.families[family].spouse2})
          if (parent != kNoRecord) reach(parent, false, state.steps + 1);
    } else {
      for (std::uint32_t family : links.asPartner[state.person])
        for (std::uint32_t child : links.children[family]) reach(child, true, state.steps + 1);
    }
  }
  FamilyCircle circle;
  circle.relatives.assign(people, false);
  for (std::size_t i = 0; i < people; ++i)
    circle.relatives[i] = up[i] != kUnreached || down[i] != kUnreached;
  circle.members = circle.relatives;
  for (const Family& family : tree.families) {
    const bool first = family.spouse1 != kNoRecord && circle.relatives[family.spouse1];
    const bool second = family.spouse2 != kNoRecord && circle.relatives[family.spouse2];
    if (first && family.spouse2 != kNoRecord) circle.members[family.spouse2] = true;
    if (second && family.spouse1 != kNoRecord) circle.members[family.spouse1] = true;
  }
  return circle;
}

}  // namespace corvandel::gedcom
