#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace zentik {

// Values kept per object for one pass, found by the object's address. Open addressing over one flat array of
// slots, so a lookup reads a slot or two instead of following the chain of separately allocated nodes an
// unordered_map keeps. The values live in blocks that never move, so references to them stay valid while the
// map grows.
template <class Key, class Value> class AddressMap {
  public:
    // The value of `key`, made with Value{} the first time.
    Value& operator[](const Key* key) {
        if (2 * (count_ + 1) > slots_.size()) {
            grow();
        }
        Slot& slot = slots_[slotOf(key)];
        if (slot.key == nullptr) {
            slot = Slot{key, count_};
            if (count_ == blocks_.size() * blockLength) {
                blocks_.push_back(std::make_unique<Value[]>(blockLength));
            }
            ++count_;
            Value& value = blocks_[slot.index / blockLength][slot.index % blockLength];
            value = Value{}; // a block kept by clear() still holds an earlier value
            return value;
        }
        return blocks_[slot.index / blockLength][slot.index % blockLength];
    }

    // The value of `key`; null when it has none.
    const Value* find(const Key* key) const {
        if (slots_.empty()) {
            return nullptr;
        }
        const Slot& slot = slots_[slotOf(key)];
        return slot.key == nullptr ? nullptr : &blocks_[slot.index / blockLength][slot.index % blockLength];
    }

    // Forgets every key and keeps the memory, so that a pass over as many keys as the last one allocates
    // and rehashes nothing.
    void clear() noexcept {
        std::fill(slots_.begin(), slots_.end(), Slot{});
        count_ = 0;
    }

  private:
    static constexpr std::size_t blockLength = 64;

    struct Slot {
        const Key* key = nullptr;
        std::size_t index = 0;
    };

    // The slot that holds `key`, or the empty slot where it belongs. The table is never more than half full,
    // so the probe ends.
    std::size_t slotOf(const Key* key) const {
        const std::size_t mask = slots_.size() - 1;
        std::size_t position = spread(key) & mask;
        while (slots_[position].key != nullptr && slots_[position].key != key) {
            position = (position + 1) & mask;
        }
        return position;
    }

    // Addresses share their low bits (alignment) and often their high ones; a multiplication by an odd
    // constant moves the bits that differ to the top, where the shift takes them.
    std::size_t spread(const Key* key) const {
        const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
        return static_cast<std::size_t>((address * 0x9E3779B97F4A7C15ULL) >> shift_);
    }

    void grow() {
        std::vector<Slot> previous = std::move(slots_);
        const std::size_t capacity = previous.empty() ? 64 : 2 * previous.size();
        slots_.assign(capacity, Slot{});
        shift_ = 64;
        for (std::size_t size = capacity; size > 1; size /= 2) {
            --shift_;
        }
        for (const Slot& slot : previous) {
            if (slot.key != nullptr) {
                slots_[slotOf(slot.key)] = slot;
            }
        }
    }

    std::vector<Slot> slots_;
    unsigned shift_ = 64;
    std::vector<std::unique_ptr<Value[]>> blocks_;
    std::size_t count_ = 0;
};

} // namespace zentik
