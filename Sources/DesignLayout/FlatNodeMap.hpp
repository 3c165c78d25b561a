#pragma once

#include "DesignFoundation/Identifiers.hpp"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace zentik {

// One entry of a FlatNodeMap. Change `second` freely; a changed `first` would no longer be found.
template <class Value> struct FlatNodeMapEntry {
    NodeID first;
    Value second;

    friend bool operator==(const FlatNodeMapEntry&, const FlatNodeMapEntry&) = default;
};

// Values keyed by node id, filled and dropped as a whole, as a layout pass does. The entries sit in one
// vector and an open-addressing index of 32-bit entry numbers finds them, so a table of any size costs a few
// allocations where an unordered_map makes one per entry. Emptying keeps the entries' objects, and a refill
// assigns into them, so a large table refilled again and again is written once per pass, not destroyed and
// built anew. Keys hash and compare as NodeID does (canonical
// equivalence). Any insertion or erasure may move entries: iterators, pointers and references into the table
// hold only until the next one.
template <class Value> class FlatNodeMap {
  public:
    using key_type = NodeID;
    using mapped_type = Value;
    using value_type = FlatNodeMapEntry<Value>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    iterator begin() noexcept { return entries_.begin(); }
    iterator end() noexcept { return begin() + static_cast<std::ptrdiff_t>(size_); }
    const_iterator begin() const noexcept { return entries_.begin(); }
    const_iterator end() const noexcept { return begin() + static_cast<std::ptrdiff_t>(size_); }

    std::size_t size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }

    // Room for `count` entries: neither the entries nor the index grow before there are more.
    void reserve(std::size_t count) {
        entries_.reserve(count);
        const std::size_t wanted = slotCountFor(count);
        if (wanted > slots_.size()) {
            rebuildIndex(wanted);
        }
    }

    // Drops every entry and keeps the memory, so a table filled again to the same size allocates nothing.
    // The dropped entries' objects stay, to be assigned by the next insertions.
    void clear() noexcept {
        size_ = 0;
        std::fill(slots_.begin(), slots_.end(), Slot{});
    }

    // Asks for the index slot where a lookup or insertion of `key` starts. A walk that knows its next keys
    // calls this a few keys ahead: in a table larger than the cache each probe would otherwise wait on
    // memory.
    void prefetch(const NodeID& key) const noexcept {
        if (!slots_.empty()) {
            __builtin_prefetch(&slots_[hashOf(key) & (slots_.size() - 1)], 1);
        }
    }

    iterator find(const NodeID& key) { return begin() + static_cast<std::ptrdiff_t>(indexOf(key)); }
    const_iterator find(const NodeID& key) const {
        return begin() + static_cast<std::ptrdiff_t>(indexOf(key));
    }

    Value& at(const NodeID& key) { return entries_[checkedIndexOf(key)].second; }
    const Value& at(const NodeID& key) const { return entries_[checkedIndexOf(key)].second; }

    // The value of `key`, made with Value{} the first time.
    Value& operator[](const NodeID& key) { return try_emplace(key).first->second; }

    // Stores Value(args...) under `key` unless the key (or a canonically equivalent spelling) is there
    // already; the entry kept is the first one.
    template <class... Args> std::pair<iterator, bool> try_emplace(const NodeID& key, Args&&... args) {
        const std::uint32_t hash = hashOf(key);
        const std::size_t position = makeRoomFor(key, hash);
        if (slots_[position].entry != 0) {
            return {begin() + (slots_[position].entry - 1), false};
        }
        if (size_ < entries_.size()) {
            value_type& kept = entries_[size_];
            kept.first = key;
            kept.second = Value(std::forward<Args>(args)...);
        } else {
            entries_.push_back(value_type{key, Value(std::forward<Args>(args)...)});
        }
        ++size_;
        slots_[position] = Slot{static_cast<std::uint32_t>(size_), hash};
        return {end() - 1, true};
    }
    template <class... Args> std::pair<iterator, bool> emplace(const NodeID& key, Args&&... args) {
        return try_emplace(key, std::forward<Args>(args)...);
    }

    template <class V> std::pair<iterator, bool> insert_or_assign(const NodeID& key, V&& value) {
        auto [entry, inserted] = try_emplace(key, std::forward<V>(value));
        if (!inserted) {
            entry->second = std::forward<V>(value);
        }
        return {entry, inserted};
    }

    // Drops the entry of `key`, if any; the last entry moves into its place. Returns how many were dropped.
    std::size_t erase(const NodeID& key) {
        if (slots_.empty()) {
            return 0;
        }
        const std::size_t position = positionOf(key, hashOf(key));
        const std::uint32_t entry = slots_[position].entry;
        if (entry == 0) {
            return 0;
        }
        removeSlot(position);
        if (entry != size_) {
            value_type& last = entries_[size_ - 1];
            slots_[positionOf(last.first, hashOf(last.first))].entry = entry;
            std::swap(entries_[entry - 1], last);
        }
        --size_;
        return 1;
    }

    // The same keys with equal values, whatever order they were stored in.
    friend bool operator==(const FlatNodeMap& lhs, const FlatNodeMap& rhs) {
        if (lhs.size() != rhs.size()) {
            return false;
        }
        for (const value_type& entry : lhs) {
            const const_iterator found = rhs.find(entry.first);
            if (found == rhs.end() || !(found->second == entry.second)) {
                return false;
            }
        }
        return true;
    }

  private:
    // `entry` is one past the entry's place in `entries_`, 0 for an empty slot; `hash` spares most key
    // comparisons and every rehash of a key when the index grows.
    struct Slot {
        std::uint32_t entry = 0;
        std::uint32_t hash = 0;
    };

    // Where the entry of `key` sits in `entries_`; size() when there is none.
    std::size_t indexOf(const NodeID& key) const {
        if (slots_.empty()) {
            return size_;
        }
        const Slot& slot = slots_[positionOf(key, hashOf(key))];
        return slot.entry == 0 ? size_ : slot.entry - 1;
    }

    std::size_t checkedIndexOf(const NodeID& key) const {
        const std::size_t index = indexOf(key);
        if (index == size_) {
            throw std::out_of_range("no entry for node '" + key.rawValue() + "'");
        }
        return index;
    }

    static std::uint32_t hashOf(const NodeID& key) noexcept {
        return static_cast<std::uint32_t>(std::hash<NodeID>{}(key));
    }

    // At most half the slots are taken, so a probe soon meets an empty one; a power of two, so a mask wraps.
    static std::size_t slotCountFor(std::size_t count) {
        return std::bit_ceil(std::max<std::size_t>(16, 2 * count));
    }

    // The slot holding `key`, or the empty slot where it belongs. Only once there are slots.
    std::size_t positionOf(const NodeID& key, std::uint32_t hash) const {
        const std::size_t mask = slots_.size() - 1;
        std::size_t position = hash & mask;
        while (slots_[position].entry != 0 &&
               !(slots_[position].hash == hash && entries_[slots_[position].entry - 1].first == key)) {
            position = (position + 1) & mask;
        }
        return position;
    }

    // positionOf, after growing the index if one more entry would fill more than half of it.
    std::size_t makeRoomFor(const NodeID& key, std::uint32_t hash) {
        if (2 * (size_ + 1) > slots_.size()) {
            if (size_ == std::numeric_limits<std::uint32_t>::max() - 1) {
                throw std::length_error("too many entries for a FlatNodeMap");
            }
            rebuildIndex(slotCountFor(size_ + 1));
        }
        return positionOf(key, hash);
    }

    void rebuildIndex(std::size_t slotCount) {
        std::vector<Slot> previous = std::move(slots_);
        slots_.assign(slotCount, Slot{});
        const std::size_t mask = slotCount - 1;
        for (const Slot& slot : previous) {
            if (slot.entry != 0) {
                std::size_t position = slot.hash & mask;
                while (slots_[position].entry != 0) {
                    position = (position + 1) & mask;
                }
                slots_[position] = slot;
            }
        }
    }

    // Empties the slot at `position` and shifts later slots of the same probe run back into the gap, so
    // every remaining key stays reachable from its home slot without tombstones.
    void removeSlot(std::size_t position) {
        const std::size_t mask = slots_.size() - 1;
        std::size_t hole = position;
        for (std::size_t next = (hole + 1) & mask; slots_[next].entry != 0; next = (next + 1) & mask) {
            const std::size_t home = slots_[next].hash & mask;
            // The slot may fill the hole when the hole lies on its probe path, between its home and it.
            if (((next - home) & mask) >= ((next - hole) & mask)) {
                slots_[hole] = slots_[next];
                hole = next;
            }
        }
        slots_[hole] = Slot{};
    }

    // The first `size_` entries are the table's; any after them are kept objects of dropped entries.
    std::vector<value_type> entries_;
    std::size_t size_ = 0;
    std::vector<Slot> slots_;
};

} // namespace zentik
