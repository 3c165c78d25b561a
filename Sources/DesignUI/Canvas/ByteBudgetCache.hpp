#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <optional>
#include <unordered_map>
#include <utility>

namespace zentik {

// What a cache of the drawing holds and how it has served, for the benchmarks and the tests of its budget.
struct RenderCacheCounters {
    std::size_t entries = 0;
    std::size_t bytes = 0;
    std::uint64_t hits = 0;
    std::uint64_t misses = 0;
    std::uint64_t evictions = 0;

    friend bool operator==(const RenderCacheCounters&, const RenderCacheCounters&) = default;
};

// The seed with one more value's hash mixed in, for the keys of these caches.
template <class Value> std::size_t combinedHash(std::size_t seed, const Value& value) {
    return seed ^ (std::hash<Value>{}(value) + 0x9E3779B97F4A7C15ULL + (seed << 6) + (seed >> 2));
}

// Values kept by key within a byte budget, the least recently used dropped first. Each value states its own
// byte count when stored; one larger than the whole budget is not kept, so a budget of 0 keeps nothing and
// every lookup misses. Every cache of the drawing keeps its values here, so all count alike.
template <class Key, class Value, class Hash = std::hash<Key>> class ByteBudgetCache {
  public:
    explicit ByteBudgetCache(std::size_t byteBudget) : byteBudget_(byteBudget) {}

    std::size_t byteBudget() const noexcept { return byteBudget_; }
    const RenderCacheCounters& counters() const noexcept { return counters_; }

    // Drops the least recently used values down to the new budget.
    void setByteBudget(std::size_t byteBudget) {
        byteBudget_ = byteBudget;
        evictOverBudget();
    }

    bool contains(const Key& key) const { return byKey_.contains(key); }

    // The value kept for the key, marked as just used; null (a miss) when none is kept.
    const Value* find(const Key& key) {
        return find(key, [](const Value&) { return true; });
    }

    // As `find`, where a kept value that `isCurrent` refuses is a miss too: it stands for an older source.
    template <class IsCurrent> const Value* find(const Key& key, IsCurrent&& isCurrent) {
        const auto found = byKey_.find(key);
        if (found == byKey_.end() || !isCurrent(std::as_const(found->second->value))) {
            ++counters_.misses;
            return nullptr;
        }
        ++counters_.hits;
        entries_.splice(entries_.begin(), entries_, found->second);
        return &found->second->value;
    }

    // The value kept for the key, neither counted nor marked as used; null when none is kept.
    const Value* peek(const Key& key) const {
        const auto found = byKey_.find(key);
        return found != byKey_.end() ? &found->second->value : nullptr;
    }

    // Removes the value kept for the key and hands it over, counted as neither a hit nor an eviction.
    std::optional<Value> take(const Key& key) {
        const auto found = byKey_.find(key);
        if (found == byKey_.end()) {
            return std::nullopt;
        }
        std::optional<Value> value(std::move(found->second->value));
        erase(found);
        return value;
    }

    // Keeps the value in place of any under the same key, then drops the least recently used values while the
    // budget is exceeded.
    void insert(const Key& key, Value value, std::size_t bytes) {
        if (const auto found = byKey_.find(key); found != byKey_.end()) {
            erase(found);
        }
        // A key unequal to itself (a NaN in it) could never be found again, nor evicted.
        if (bytes > byteBudget_ || !(key == key)) {
            return;
        }
        entries_.push_front(Entry{key, std::move(value), bytes});
        byKey_.emplace(key, entries_.begin());
        ++counters_.entries;
        counters_.bytes += bytes;
        evictOverBudget();
    }

    // Calls `visit(key, value)` for every kept value, most recently used first; the visit may change a value
    // but not the bytes it holds.
    template <class Visit> void forEach(Visit&& visit) {
        for (Entry& entry : entries_) {
            visit(std::as_const(entry.key), entry.value);
        }
    }

    void clear() {
        byKey_.clear();
        entries_.clear();
        counters_.entries = 0;
        counters_.bytes = 0;
    }

  private:
    struct Entry {
        Key key;
        Value value;
        std::size_t bytes = 0;
    };
    using Entries = std::list<Entry>;
    using ByKey = std::unordered_map<Key, typename Entries::iterator, Hash>;

    void evictOverBudget() {
        while (counters_.bytes > byteBudget_) {
            ++counters_.evictions;
            erase(byKey_.find(entries_.back().key));
        }
    }

    void erase(typename ByKey::iterator found) {
        counters_.bytes -= found->second->bytes;
        --counters_.entries;
        const auto entry = found->second;
        byKey_.erase(found);
        entries_.erase(entry);
    }

    std::size_t byteBudget_;
    RenderCacheCounters counters_;
    // Most recently used first.
    Entries entries_;
    ByKey byKey_;
};

} // namespace zentik
