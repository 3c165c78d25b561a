#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace zentik {

// A map whose copies share storage: copying is one reference count; a write copies the small directory of
// shards and the one shard it touches, never the other entries. Values are held as shared_ptr<const V>, so an
// edit copies only the value it changes.
//
// Iteration order depends on the key set alone (shard by the high bits of the keyed hash, then hash, then key),
// so two tables filled in different orders iterate identically and error reports repeat in every run.
// Entries within a shard stay sorted: a lookup is a binary search even when crafted keys collide.
template <class K, class V, class Hash = std::hash<K>>
class PersistentTable {
public:
    using ValuePointer = std::shared_ptr<const V>;
    struct Entry {
        std::uint64_t hash;
        K key;
        ValuePointer value;
    };
    static constexpr std::size_t shardCount = 256;

private:
    struct Shard {
        std::vector<Entry> entries;
    };
    using Directory = std::array<std::shared_ptr<const Shard>, shardCount>;

public:
    PersistentTable() = default;

    std::size_t size() const noexcept { return count_; }
    bool empty() const noexcept { return count_ == 0; }

    const V* find(const K& key) const {
        const Entry* entry = findEntry(key);
        return entry ? entry->value.get() : nullptr;
    }
    ValuePointer findShared(const K& key) const {
        const Entry* entry = findEntry(key);
        return entry ? entry->value : nullptr;
    }
    bool contains(const K& key) const { return findEntry(key) != nullptr; }
    // The key as it was first stored (a canonically equivalent spelling may have been used to look it up).
    const K* storedKey(const K& key) const {
        const Entry* entry = findEntry(key);
        return entry ? &entry->key : nullptr;
    }

    // Inserts, or replaces the value of an existing entry while keeping the stored key's spelling.
    void insertOrAssign(const K& key, ValuePointer value) {
        const std::uint64_t hash = hashOf(key);
        Shard& shard = mutableShard(shardIndex(hash));
        auto position = lowerBound(shard.entries, hash, key);
        if (position != shard.entries.end() && position->hash == hash && position->key == key) {
            position->value = std::move(value);
            return;
        }
        shard.entries.insert(position, Entry{hash, key, std::move(value)});
        ++count_;
    }
    void insertOrAssign(const K& key, V value) { insertOrAssign(key, std::make_shared<const V>(std::move(value))); }

    bool erase(const K& key) {
        const std::uint64_t hash = hashOf(key);
        const std::size_t index = shardIndex(hash);
        if (!findEntry(key)) {
            return false;
        }
        Shard& shard = mutableShard(index);
        auto position = lowerBound(shard.entries, hash, key);
        shard.entries.erase(position);
        --count_;
        return true;
    }

    // Gives `edit` a private copy of the value to change (other tables sharing it are untouched).
    // Returns false, calling nothing, when the key is absent.
    template <class Edit>
    bool update(const K& key, Edit&& edit) {
        const Entry* found = findEntry(key);
        if (!found) {
            return false;
        }
        auto copy = std::make_shared<V>(*found->value);
        edit(*copy);
        insertOrAssign(key, ValuePointer(std::move(copy)));
        return true;
    }

    // Builds a table from entries in one pass (sorting each shard once). When a key repeats, the first spelling
    // is kept with the last value, as successive insertOrAssign calls would do.
    static PersistentTable fromEntries(std::vector<std::pair<K, ValuePointer>> items) {
        std::array<std::vector<Entry>, shardCount> buckets;
        for (auto& [key, value] : items) {
            const std::uint64_t hash = hashOf(key);
            buckets[shardIndex(hash)].push_back(Entry{hash, std::move(key), std::move(value)});
        }
        PersistentTable table;
        auto directory = std::make_shared<Directory>();
        for (std::size_t index = 0; index < shardCount; ++index) {
            auto& entries = buckets[index];
            if (entries.empty()) {
                continue;
            }
            std::stable_sort(entries.begin(), entries.end(), entryLess);
            std::vector<Entry> unique;
            unique.reserve(entries.size());
            for (auto& entry : entries) {
                if (!unique.empty() && unique.back().hash == entry.hash && unique.back().key == entry.key) {
                    unique.back().value = std::move(entry.value);
                } else {
                    unique.push_back(std::move(entry));
                }
            }
            table.count_ += unique.size();
            auto shard = std::make_shared<Shard>();
            shard->entries = std::move(unique);
            (*directory)[index] = std::move(shard);
        }
        table.directory_ = std::move(directory);
        return table;
    }

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = const Entry*;
        using reference = const Entry&;

        const_iterator() = default;
        reference operator*() const { return (*directory_)[shard_]->entries[entry_]; }
        pointer operator->() const { return &**this; }
        const_iterator& operator++() {
            ++entry_;
            settle();
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator previous = *this;
            ++*this;
            return previous;
        }
        friend bool operator==(const const_iterator& lhs, const const_iterator& rhs) {
            return lhs.shard_ == rhs.shard_ && lhs.entry_ == rhs.entry_;
        }

    private:
        friend class PersistentTable;
        const_iterator(const Directory* directory, std::size_t shard)
            : directory_(directory), shard_(shard) {
            settle();
        }
        void settle() {
            while (directory_ && shard_ < shardCount &&
                   (!(*directory_)[shard_] || entry_ >= (*directory_)[shard_]->entries.size())) {
                ++shard_;
                entry_ = 0;
            }
            if (!directory_) {
                shard_ = shardCount;
            }
        }
        const Directory* directory_ = nullptr;
        std::size_t shard_ = shardCount;
        std::size_t entry_ = 0;
    };

    const_iterator begin() const { return const_iterator(directory_.get(), 0); }
    const_iterator end() const { return const_iterator(); }

    // Equal key sets with equal values; parts shared by both tables are skipped without looking inside.
    friend bool operator==(const PersistentTable& lhs, const PersistentTable& rhs) {
        if (lhs.count_ != rhs.count_) {
            return false;
        }
        if (lhs.directory_ == rhs.directory_) {
            return true;
        }
        for (std::size_t index = 0; index < shardCount; ++index) {
            const Shard* left = lhs.shardAt(index);
            const Shard* right = rhs.shardAt(index);
            if (left == right) {
                continue;
            }
            const std::size_t leftSize = left ? left->entries.size() : 0;
            const std::size_t rightSize = right ? right->entries.size() : 0;
            if (leftSize != rightSize) {
                return false;
            }
            for (std::size_t entry = 0; entry < leftSize; ++entry) {
                const Entry& a = left->entries[entry];
                const Entry& b = right->entries[entry];
                if (a.hash != b.hash || !(a.key == b.key)) {
                    return false;
                }
                if (a.value != b.value && !(*a.value == *b.value)) {
                    return false;
                }
            }
        }
        return true;
    }

    // How many shards this table holds in common with another (tests and benchmarks check sharing with it).
    std::size_t sharedShardCount(const PersistentTable& other) const {
        std::size_t shared = 0;
        for (std::size_t index = 0; index < shardCount; ++index) {
            const Shard* mine = shardAt(index);
            if (mine && mine == other.shardAt(index)) {
                ++shared;
            }
        }
        return shared;
    }

private:
    static std::uint64_t hashOf(const K& key) { return static_cast<std::uint64_t>(Hash{}(key)); }
    static std::size_t shardIndex(std::uint64_t hash) { return static_cast<std::size_t>(hash >> 56) % shardCount; }
    static bool entryLess(const Entry& lhs, const Entry& rhs) {
        if (lhs.hash != rhs.hash) {
            return lhs.hash < rhs.hash;
        }
        return lhs.key < rhs.key;
    }
    template <class Entries>
    static auto lowerBound(Entries& entries, std::uint64_t hash, const K& key) {
        return std::lower_bound(entries.begin(), entries.end(), hash, [&key](const Entry& entry, std::uint64_t h) {
            return entry.hash != h ? entry.hash < h : entry.key < key;
        });
    }

    const Shard* shardAt(std::size_t index) const { return directory_ ? (*directory_)[index].get() : nullptr; }

    const Entry* findEntry(const K& key) const {
        const std::uint64_t hash = hashOf(key);
        const Shard* shard = shardAt(shardIndex(hash));
        if (!shard) {
            return nullptr;
        }
        auto position = lowerBound(shard->entries, hash, key);
        if (position != shard->entries.end() && position->hash == hash && position->key == key) {
            return &*position;
        }
        return nullptr;
    }

    // Copies the directory and the shard unless this table is their only owner (single-threaded by design).
    Shard& mutableShard(std::size_t index) {
        if (!directory_) {
            directory_ = std::make_shared<Directory>();
        } else if (directory_.use_count() > 1) {
            directory_ = std::make_shared<Directory>(*directory_);
        }
        auto& directory = const_cast<Directory&>(*directory_);
        auto& slot = directory[index];
        if (!slot) {
            slot = std::make_shared<Shard>();
        } else if (slot.use_count() > 1) {
            slot = std::make_shared<Shard>(*slot);
        }
        return const_cast<Shard&>(*slot);
    }

    std::shared_ptr<const Directory> directory_;
    std::size_t count_ = 0;
};

} // namespace zentik
