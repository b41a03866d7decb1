// A calendar's entries in their order. An entry is held whole (a PAF folder's,
// one a test makes), or kept as a number that its maker turns into the whole
// entry when it is read: a list of a million GEDCOM entries holds twelve bytes
// for each, and only the entry being written is ever whole. The makers are
// shared with the records that made them, so the list stands on its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "pafcal/calendar_entry.h"

namespace corvandel::pafcal {

/// Turns the numbers of a list's entries into whole entries.
class EntryMaker {
 public:
  virtual ~EntryMaker() = default;
  /// Sets every field of entry to those of the entry numbered number (its
  /// strings keep their room, so that making one entry after another
  /// allocates nothing once they are large enough).
  virtual void make(std::uint32_t number, CalendarEntry& entry) const = 0;
  /// A hint that the entry numbered number is made soon: its record is asked
  /// of memory, or with texts its texts, once the record was asked before.
  virtual void prefetch(std::uint32_t /*number*/, bool /*texts*/) const {}
};

class EntryList {
 public:
  /// An entry that a maker makes, and whether it has a day in the calendar
  /// (told without making it).
  struct Made {
    std::uint32_t number;
    bool calendarDay;
  };

  /// Reads the entries in order. What it points to stays valid until it
  /// moves on: an entry held whole is the list's own, a made one is made
  /// into the iterator. Copy an entry to keep it longer.
  class Iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = CalendarEntry;
    using difference_type = std::ptrdiff_t;
    using pointer = const CalendarEntry*;
    using reference = const CalendarEntry&;

    Iterator() = default;
    Iterator(const EntryList* list, std::size_t at) : list_(list), at_(at) {}
    [[nodiscard]] reference operator*() const;
    [[nodiscard]] pointer operator->() const { return &**this; }
    Iterator& operator++() {
      ++at_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++at_;
      return before;
    }
    [[nodiscard]] bool operator==(const Iterator& other) const { return at_ == other.at_; }

   private:
    const EntryList* list_ = nullptr;
    std::size_t at_ = 0;
    mutable CalendarEntry slot_;
    mutable std::size_t slotAt_ = static_cast<std::size_t>(-1);
  };

  EntryList() = default;
  /// The entries maker makes of made, in that order.
  EntryList(std::shared_ptr<const EntryMaker> maker, const std::vector<Made>& made);

  void push_back(CalendarEntry entry);
  /// Adds other's entries after these.
  void append(EntryList&& other);

  [[nodiscard]] std::size_t size() const { return items_.size(); }
  [[nodiscard]] bool empty() const { return items_.empty(); }
  /// The entry at i (below size()), whole.
  [[nodiscard]] CalendarEntry operator[](std::size_t i) const;
  /// Whether the entry at i has a day in the calendar, without making it.
  [[nodiscard]] bool calendarDay(std::size_t i) const { return items_[i].calendarDay; }

  [[nodiscard]] Iterator begin() const { return {this, 0}; }
  [[nodiscard]] Iterator end() const { return {this, items_.size()}; }

  /// Removes the entries for which drop is true, keeping the order of the rest.
  void eraseIf(const std::function<bool(const CalendarEntry&)>& drop);

 private:
  // One entry: held_[number] when source is 0, else the entry that
  // makers_[source - 1] makes of number.
  struct Item {
    std::uint32_t number;
    std::uint16_t source;
    bool calendarDay;
  };

  // The entry of item: the held one itself, or made into slot.
  const CalendarEntry& entryOf(const Item& item, CalendarEntry& slot) const;
  // Asks memory for what the entry at i needs, ahead of its making.
  void prefetch(std::size_t i, bool texts) const;

  std::vector<Item> items_;
  std::vector<CalendarEntry> held_;
  std::vector<std::shared_ptr<const EntryMaker>> makers_;
};

}  // namespace corvandel::pafcal
