#pragma once

#include "DesignFoundation/Identifiers.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

namespace zentik {

// Values keyed by ids that point where they lie in nodes the caller keeps alive, hashed and compared by
// value, so that a map of many ids copies no id text. Open addressing over one array of slots that keep each
// id's hash: a set of 10,000 ids makes a few allocations instead of one per id, and a probe compares ids only
// where the hashes agree. Slots never move except when the map grows, so iterate only between insertions.
template <class Value> class PointedIDMap {
  public:
    struct Slot {
        const NodeID* id = nullptr;
        std::uint64_t hash = 0;
        // A set's empty value takes no room: its slots are a third smaller, and a large set stays in cache.
        [[no_unique_address]] Value value{};
    };

    class const_iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Slot;
        using difference_type = std::ptrdiff_t;
        using pointer = const Slot*;
        using reference = const Slot&;

        const_iterator() = default;
        const_iterator(const Slot* slot, const Slot* end) : slot_(slot), end_(end) { skipEmpty(); }
        reference operator*() const { return *slot_; }
        pointer operator->() const { return slot_; }
        const_iterator& operator++() {
            ++slot_;
            skipEmpty();
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const const_iterator& lhs, const const_iterator& rhs) {
            return lhs.slot_ == rhs.slot_;
        }

      private:
        void skipEmpty() {
            while (slot_ != end_ && slot_->id == nullptr) {
                ++slot_;
            }
        }
        const Slot* slot_ = nullptr;
        const Slot* end_ = nullptr;
    };

    std::size_t size() const noexcept { return count_; }
    bool empty() const noexcept { return count_ == 0; }

    // Room for `count` ids without growing.
    void reserve(std::size_t count) {
        std::size_t capacity = slots_.empty() ? minimumCapacity : slots_.size();
        while (capacity < 2 * count) {
            capacity *= 2;
        }
        if (capacity != slots_.size()) {
            rehash(capacity);
        }
    }

    // The slot of an id equal to `id`, made with `value` when there is none; whether it was made.
    std::pair<Slot*, bool> tryEmplace(const NodeID* id, Value value = Value{}) {
        if (2 * (count_ + 1) > slots_.size()) {
            rehash(slots_.empty() ? minimumCapacity : 2 * slots_.size());
        }
        const std::uint64_t hash = hashOf(*id);
        Slot& slot = slots_[slotOf(*id, hash)];
        if (slot.id != nullptr) {
            return {&slot, false};
        }
        slot = Slot{id, hash, std::move(value)};
        ++count_;
        return {&slot, true};
    }

    // Asks for the slot where a lookup or insertion of `id` starts. A run over many ids calls this a few ids
    // ahead: in a map larger than the cache each probe would otherwise wait on memory.
    void prefetch(const NodeID& id) const noexcept {
        if (!slots_.empty()) {
            __builtin_prefetch(&slots_[homeOf(hashOf(id))], 1);
        }
    }

    // The value kept for an id equal to `id`, or null.
    Value* find(const NodeID* id) { return const_cast<Value*>(std::as_const(*this).find(id)); }
    const Value* find(const NodeID* id) const {
        if (count_ == 0) {
            return nullptr;
        }
        const Slot& slot = slots_[slotOf(*id, hashOf(*id))];
        return slot.id == nullptr ? nullptr : &slot.value;
    }
    bool contains(const NodeID* id) const { return find(id) != nullptr; }
    // The id kept for an id equal to `id` (the first given), or null.
    const NodeID* keptId(const NodeID* id) const {
        return count_ == 0 ? nullptr : slots_[slotOf(*id, hashOf(*id))].id;
    }

    const_iterator begin() const { return const_iterator(slots_.data(), slots_.data() + slots_.size()); }
    const_iterator end() const {
        return const_iterator(slots_.data() + slots_.size(), slots_.data() + slots_.size());
    }

  private:
    static constexpr std::size_t minimumCapacity = 16;

    static std::uint64_t hashOf(const NodeID& id) {
        return static_cast<std::uint64_t>(std::hash<NodeID>{}(id));
    }

    // The slot that holds an id equal to `id`, or the empty slot where it belongs. The table is never more
    // than half full, so the probe ends.
    std::size_t slotOf(const NodeID& id, std::uint64_t hash) const {
        const std::size_t mask = slots_.size() - 1;
        std::size_t position = homeOf(hash);
        while (slots_[position].id != nullptr &&
               !(slots_[position].hash == hash && *slots_[position].id == id)) {
            position = (position + 1) & mask;
        }
        return position;
    }

    // Where the probe for `hash` starts. The multiplication spreads hashes that differ only in their high
    // bits over the low ones.
    std::size_t homeOf(std::uint64_t hash) const noexcept {
        return static_cast<std::size_t>((hash * 0x9E3779B97F4A7C15ULL) >> 32) & (slots_.size() - 1);
    }

    void rehash(std::size_t capacity) {
        std::vector<Slot> previous = std::move(slots_);
        slots_.clear();
        slots_.resize(capacity);
        for (Slot& slot : previous) {
            if (slot.id != nullptr) {
                slots_[slotOf(*slot.id, slot.hash)] = std::move(slot);
            }
        }
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

// A set of such ids.
class PointedIDSet {
    struct Nothing {};
    static_assert(sizeof(PointedIDMap<Nothing>::Slot) == sizeof(const NodeID*) + sizeof(std::uint64_t));

  public:
    class const_iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = const NodeID*;
        using difference_type = std::ptrdiff_t;
        using pointer = const value_type*;
        using reference = const value_type&;

        const_iterator() = default;
        explicit const_iterator(PointedIDMap<Nothing>::const_iterator slot) : slot_(slot) {}
        reference operator*() const { return slot_->id; }
        const_iterator& operator++() {
            ++slot_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++slot_;
            return before;
        }
        friend bool operator==(const const_iterator&, const const_iterator&) = default;

      private:
        PointedIDMap<Nothing>::const_iterator slot_;
    };

    std::size_t size() const noexcept { return ids_.size(); }
    bool empty() const noexcept { return ids_.empty(); }
    void reserve(std::size_t count) { ids_.reserve(count); }
    // The id the set keeps (the first given of equal ids), and whether it was new.
    std::pair<const NodeID*, bool> insert(const NodeID* id) {
        const auto [slot, isNew] = ids_.tryEmplace(id);
        return {slot->id, isNew};
    }
    // See PointedIDMap::prefetch.
    void prefetch(const NodeID& id) const noexcept { ids_.prefetch(id); }
    bool contains(const NodeID* id) const { return ids_.contains(id); }
    // The id the set keeps that equals `id`, or null.
    const NodeID* kept(const NodeID* id) const { return ids_.keptId(id); }
    const_iterator begin() const { return const_iterator(ids_.begin()); }
    const_iterator end() const { return const_iterator(ids_.end()); }

  private:
    PointedIDMap<Nothing> ids_;
};

} // namespace zentik
