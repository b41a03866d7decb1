#include "pafcal/entry_list.h"

#include <cassert>
#include <limits>
#include <utility>

namespace corvandel::pafcal {

namespace {

// How far ahead of the entry being made its records are asked of memory; the
// texts, which the records point to, half as far.
constexpr std::size_t kPrefetchAhead = 16;

}  // namespace

EntryList::Iterator::reference EntryList::Iterator::operator*() const {
  const Item& item = list_->items_[at_];
  if (item.source == 0) return list_->held_[item.number];
  if (slotAt_ != at_) {
    // A list made in date order reads its records all over memory: each is
    // asked for well before it is made.
    list_->prefetch(at_ + kPrefetchAhead, false);
    list_->prefetch(at_ + kPrefetchAhead / 2, true);
    list_->entryOf(item, slot_);
    slotAt_ = at_;
  }
  return slot_;
}

void EntryList::prefetch(std::size_t i, bool texts) const {
  if (i >= items_.size() || items_[i].source == 0) return;
  makers_[items_[i].source - 1]->prefetch(items_[i].number, texts);
}

EntryList::EntryList(std::shared_ptr<const EntryMaker> maker, const std::vector<Made>& made) {
  makers_.push_back(std::move(maker));
  items_.reserve(made.size());
  for (const Made& entry : made) items_.push_back({entry.number, 1, entry.calendarDay});
}

void EntryList::push_back(CalendarEntry entry) {
  assert(held_.size() < std::numeric_limits<std::uint32_t>::max() && "entries a list can number");
  items_.push_back({static_cast<std::uint32_t>(held_.size()), 0, entry.calendarDay});
  held_.push_back(std::move(entry));
}

void EntryList::append(EntryList&& other) {
  if (empty() && held_.empty() && makers_.empty()) {
    *this = std::move(other);
    return;
  }
  const auto heldBase = static_cast<std::uint32_t>(held_.size());
  const auto makerBase = static_cast<std::uint16_t>(makers_.size());
  assert(makers_.size() + other.makers_.size() < std::numeric_limits<std::uint16_t>::max() &&
         "a few makers, one a list");
  items_.reserve(items_.size() + other.items_.size());
  for (Item item : other.items_) {
    if (item.source == 0)
      item.number += heldBase;
    else
      item.source = static_cast<std::uint16_t>(item.source + makerBase);
    items_.push_back(item);
  }
  held_.insert(held_.end(), std::make_move_iterator(other.held_.begin()),
               std::make_move_iterator(other.held_.end()));
  makers_.insert(makers_.end(), other.makers_.begin(), other.makers_.end());
  other = EntryList();
}

const CalendarEntry& EntryList::entryOf(const Item& item, CalendarEntry& slot) const {
  if (item.source == 0) return held_[item.number];
  makers_[item.source - 1]->make(item.number, slot);
  return slot;
}

CalendarEntry EntryList::operator[](std::size_t i) const {
  CalendarEntry entry;
  const CalendarEntry& made = entryOf(items_[i], entry);
  if (&made != &entry) entry = made;
  return entry;
}

void EntryList::eraseIf(const std::function<bool(const CalendarEntry&)>& drop) {
  CalendarEntry slot;
  std::size_t kept = 0;
  for (const Item& item : items_)
    if (!drop(entryOf(item, slot))) items_[kept++] = item;
  items_.resize(kept);
}

}  // namespace corvandel::pafcal
