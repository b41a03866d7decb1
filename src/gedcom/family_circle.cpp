#include "gedcom/family_circle.h"

#include <deque>
#include <limits>
#include <span>
#include <vector>

namespace corvandel::gedcom {

namespace {

// Lists of record numbers by record, all in one array: the list of record r
// is [starts[r], starts[r + 1]) of numbers. A million people's links then cost
// a few arrays rather than a vector each.
struct LinkLists {
  std::vector<std::uint32_t> starts;
  std::vector<std::uint32_t> numbers;

  [[nodiscard]] std::span<const std::uint32_t> of(std::uint32_t record) const {
    return std::span(numbers).subspan(starts[record], starts[record + 1] - starts[record]);
  }
};

// The lists of `records` records from pairs (record, number), visited twice by
// forEach(add): once to count, once to place, each list in the pairs' order.
template <class ForEach>
LinkLists linkLists(std::size_t records, const ForEach& forEach) {
  LinkLists lists;
  lists.starts.assign(records + 1, 0);
  forEach([&](std::uint32_t record, std::uint32_t) { ++lists.starts[record + 1]; });
  for (std::size_t r = 1; r <= records; ++r) lists.starts[r] += lists.starts[r - 1];
  lists.numbers.resize(lists.starts[records]);
  std::vector<std::uint32_t> next(lists.starts.begin(), lists.starts.end() - 1);
  forEach([&](std::uint32_t record, std::uint32_t number) { lists.numbers[next[record]++] = number; });
  return lists;
}

// The links the walk needs: a person's families as a child and as a partner,
// a family's children. The tree's child links are sorted by family already,
// so a family's children are a run of them, found by where each run starts.
struct Links {
  explicit Links(const FamilyTree& tree)
      : asChild(linkLists(tree.individuals.size(),
                          [&](const auto& add) {
                            for (const ChildLink& link : tree.children) add(link.child, link.family);
                          })),
        asPartner(linkLists(tree.individuals.size(),
                            [&](const auto& add) {
                              for (std::uint32_t f = 0; f < tree.families.size(); ++f)
                                for (std::uint32_t partner :
                                     {tree.families[f].spouse1, tree.families[f].spouse2})
                                  if (partner != kNoRecord) add(partner, f);
                            })),
        childLinks(tree.children),
        childStarts(tree.families.size() + 1, 0) {
    for (const ChildLink& link : childLinks) ++childStarts[link.family + 1];
    for (std::size_t f = 1; f < childStarts.size(); ++f) childStarts[f] += childStarts[f - 1];
  }

  [[nodiscard]] std::span<const ChildLink> children(std::uint32_t family) const {
    return std::span(childLinks).subspan(childStarts[family],
                                         childStarts[family + 1] - childStarts[family]);
  }

  LinkLists asChild;
  LinkLists asPartner;
  const std::vector<ChildLink>& childLinks;
  std::vector<std::uint32_t> childStarts;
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
      for (std::uint32_t family : links.asChild.of(state.person))
        for (std::uint32_t parent : {tree.families[family].spouse1, tree.families[family].spouse2})
          if (parent != kNoRecord) reach(parent, false, state.steps + 1);
    } else {
      for (std::uint32_t family : links.asPartner.of(state.person))
        for (const ChildLink& link : links.children(family))
          reach(link.child, true, state.steps + 1);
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
