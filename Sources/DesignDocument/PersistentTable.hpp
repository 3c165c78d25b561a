#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace zentik {

// A map whose copies share storage: copying is one reference count; a write copies the small directory of
// shards and the one shard it touches, never the other entries. Values are held as shared_ptr<const V>, so an
// edit copies only the value it changes.
//
// Iteration order depends on the key set alone (shard by the high bits of the keyed hash, then hash, then
// key), so two tables filled in different orders iterate identically and error reports repeat in every run.
// Entries within a shard stay sorted: a lookup is a binary search even when crafted keys collide.
template <class K, class V, class Hash = std::hash<K>> class PersistentTable {
  public:
    using ValuePointer = std::shared_ptr<const V>;
    struct Entry {
        std::uint64_t hash;
        K key;
        ValuePointer value;
        // The table made the value itself, as a value it may change (see updateInPlace).
        bool madeHere = false;
    };
    static constexpr std::size_t shardCount = 256;

  private:
    // How many entries ahead a run over a shard's values asks for them.
    static constexpr std::size_t valueLookAhead = 8;
    // Asks for the line of `value`'s shared count, which a value made by make_shared keeps just before it,
    // and the value's next line: copying a pointer writes the count, dropping the last one reads the value.
    static void prefetchValue(const ValuePointer& value) noexcept {
        const auto at = reinterpret_cast<std::uintptr_t>(value.get());
        if (at != 0) {
            __builtin_prefetch(reinterpret_cast<const void*>(at - sizeof(void*)), 1);
            __builtin_prefetch(reinterpret_cast<const void*>(at + 64));
        }
    }

  public:
    // Names the version a table had when markForChanges() was called. Tables copied from it carry the mark
    // along with the log of their own writes since, so any of them can tell what changed since that version
    // without a copy of it being kept (a kept copy would make every later write copy its shard again).
    class ChangeMark {
      public:
        ChangeMark() = default;

      private:
        friend class PersistentTable;
        explicit ChangeMark(std::shared_ptr<const char> token) : token_(std::move(token)) {}
        std::shared_ptr<const char> token_;
    };

  private:
    // The room a copied shard gets: the write that copies a shard is seldom its last, and growing the copy
    // soon after would move every entry again.
    static std::size_t capacityOfCopy(std::size_t size) { return size + size / 4 + 1; }

    // The entries' hashes are kept apart as well, in the same order, so that a lookup's binary search reads
    // one small contiguous array and touches an entry only where the hash matches.
    struct Shard {
        std::vector<std::uint64_t> hashes;
        std::vector<Entry> entries;

        Shard() = default;
        // Copied when a write first touches a shard another table shares.
        Shard(const Shard& other) : Shard(other, {}) {}
        // A copy of `other` without the entries at `skipped` (sorted, distinct positions). Each copied value
        // counts one more holder, and the values of a large shard lie apart, so their counts are asked for a
        // few entries ahead.
        Shard(const Shard& other, std::span<const std::size_t> skipped) {
            const std::size_t kept = other.entries.size() - skipped.size();
            hashes.reserve(capacityOfCopy(kept));
            entries.reserve(capacityOfCopy(kept));
            std::size_t next = 0;
            for (std::size_t position = 0; position < other.entries.size(); ++position) {
                if (next < skipped.size() && skipped[next] == position) {
                    ++next;
                    continue;
                }
                if (position + valueLookAhead < other.entries.size()) {
                    prefetchValue(other.entries[position + valueLookAhead].value);
                }
                entries.push_back(other.entries[position]);
                hashes.push_back(other.hashes[position]);
            }
        }
        Shard(Shard&&) noexcept = default;
        Shard& operator=(const Shard&) = default;
        Shard& operator=(Shard&&) noexcept = default;
        // Lets go of the values in order, asking for the counts and values a few entries ahead: the values
        // of a large shard lie apart, and dropping each would otherwise wait on memory in turn.
        ~Shard() {
            for (std::size_t index = 0; index < entries.size(); ++index) {
                if (index + valueLookAhead < entries.size()) {
                    prefetchValue(entries[index + valueLookAhead].value);
                }
                entries[index].value.reset();
            }
        }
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
    // find() for each of the keys, into found[0 ... keys.size()). The lookups do not depend on each other, so
    // each step's lines are asked for, a batch of keys at a time, before any of them is read: in a table too
    // large for the cache, the waits for memory then overlap instead of adding up key after key.
    void findEach(std::span<const K> keys, const V** found) const {
        for (std::size_t first = 0; first < keys.size(); first += batchLength) {
            const std::size_t count = std::min(batchLength, keys.size() - first);
            findBatch(
                count, [&keys, first](std::size_t index) -> const K& { return keys[first + index]; },
                [found, first](std::size_t index, const Entry* entry) {
                    found[first + index] = entry != nullptr ? entry->value.get() : nullptr;
                });
        }
    }
    // The key as it was first stored (a canonically equivalent spelling may have been used to look it up).
    const K* storedKey(const K& key) const {
        const Entry* entry = findEntry(key);
        return entry ? &entry->key : nullptr;
    }

    // Inserts, or replaces the value of an existing entry while keeping the stored key's spelling.
    void insertOrAssign(const K& key, ValuePointer value) { assign(key, std::move(value), false); }
    void insertOrAssign(const K& key, V value) { assign(key, std::make_shared<V>(std::move(value)), true); }

    bool erase(const K& key) {
        const std::uint64_t hash = hashOf(key);
        const std::size_t index = shardIndex(hash);
        if (!findEntry(key)) {
            return false;
        }
        Shard& shard = mutableShard(index);
        const auto offset = static_cast<std::ptrdiff_t>(lowerBound(shard, hash, key));
        logWrite(hash, key, shard.entries[static_cast<std::size_t>(offset)].value);
        shard.entries.erase(shard.entries.begin() + offset);
        shard.hashes.erase(shard.hashes.begin() + offset);
        --count_;
        return true;
    }

    // Erases every listed key that is present; returns how many were. Each shard is copied and compacted at
    // most once, so removing many keys costs the shards they lie in, not a shift of a shard per key.
    std::size_t eraseAll(const std::vector<K>& keys) {
        return eraseEach(keys, [](const K& key) -> const K& { return key; });
    }
    // The same for keys that lie elsewhere.
    std::size_t eraseAll(const std::vector<const K*>& keys) {
        return eraseEach(keys, [](const K* key) -> const K& { return *key; });
    }

    // Inserts or replaces many entries, leaving what successive insertOrAssign calls would leave (a stored or
    // repeated key keeps its first spelling and takes the last value) and logging the same writes. Each
    // shard the entries fall in is merged with them in one pass, already in order, so many entries cost
    // neither a shift of a shard per entry nor a sort of the whole table.
    void insertAll(std::vector<std::pair<K, ValuePointer>> items) {
        insertEach(
            items.size(), [&items](std::size_t item) -> const K& { return items[item].first; },
            [&items](std::size_t item, std::uint64_t hash) {
                return Entry{hash, std::move(items[item].first), std::move(items[item].second), false};
            });
    }
    // The same for values that carry their own key (`keyOf(value)`): no list of key and value pairs is made,
    // so each key is copied once, into its entry.
    template <class KeyOf> void insertAllKeyed(const std::vector<ValuePointer>& values, KeyOf keyOf) {
        insertEach(
            values.size(), [&](std::size_t item) -> const K& { return keyOf(*values[item]); },
            [&](std::size_t item, std::uint64_t hash) {
                return Entry{hash, keyOf(*values[item]), values[item], false};
            });
    }

    // Gives `edit` a private copy of the value to change (other tables sharing it are untouched).
    // Returns false, calling nothing, when the key is absent.
    template <class Edit> bool update(const K& key, Edit&& edit) {
        const Entry* found = findEntry(key);
        if (!found) {
            return false;
        }
        auto copy = std::make_shared<V>(*found->value);
        edit(*copy);
        assign(key, ValuePointer(std::move(copy)), true);
        return true;
    }

    // Lets `edit` change the stored value itself when the table made it (by update() or by inserting a value)
    // and no other table, copy or log holds it, and returns true: a run of edits to one value then copies it
    // once. Otherwise calls nothing and returns false. The write is not logged, so whoever checks the changes
    // since a mark must be told what it did.
    template <class Edit> bool updateInPlace(const K& key, Edit&& edit) {
        const Entry* found = findEntry(key);
        if (found == nullptr || !found->madeHere) {
            return false;
        }
        const std::uint64_t hash = found->hash;
        Shard& shard = mutableShard(shardIndex(hash)); // a shard shared with a copy is copied first
        Entry& entry = shard.entries[lowerBound(shard, hash, key)];
        if (entry.value.use_count() != 1) {
            return false;
        }
        // Made here as a non-const V, so changing it is sound.
        edit(const_cast<V&>(*entry.value));
        return true;
    }

    // updateInPlace() for a value the table may not change where it lies too: that one is first replaced by a
    // private copy (other tables, and pointers handed out, keep it as it was), so `edit` is always called.
    // Returns false, calling nothing, when the key is absent. Not logged either way.
    template <class Edit> bool updateUnlogged(const K& key, Edit&& edit) {
        const Entry* found = findEntry(key);
        if (found == nullptr) {
            return false;
        }
        const std::uint64_t hash = found->hash;
        Shard& shard = mutableShard(shardIndex(hash)); // a shard shared with a copy is copied first
        Entry& entry = shard.entries[lowerBound(shard, hash, key)];
        if (!entry.madeHere || entry.value.use_count() != 1) {
            entry.value = std::make_shared<V>(*entry.value);
            entry.madeHere = true;
        }
        edit(const_cast<V&>(*entry.value));
        return true;
    }

    // Builds a table from entries in one pass (sorting each shard once). When a key repeats, the first
    // spelling is kept with the last value, as successive insertOrAssign calls would do.
    static PersistentTable fromEntries(std::vector<std::pair<K, ValuePointer>> items) {
        std::array<std::vector<Entry>, shardCount> buckets;
        for (auto& [key, value] : items) {
            const std::uint64_t hash = hashOf(key);
            buckets[shardIndex(hash)].push_back(Entry{hash, std::move(key), std::move(value), false});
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
            shard->hashes.reserve(unique.size());
            for (const Entry& entry : unique) {
                shard->hashes.push_back(entry.hash);
            }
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
        const_iterator(const Directory* directory, std::size_t shard) : directory_(directory), shard_(shard) {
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

    // Numbers the entries 0 ... size() - 1 in iteration order, so that a pass over the whole table can keep
    // what it learns about each entry in a plain vector instead of a hash table of keys. Valid while the
    // table is unchanged.
    class Numbering {
      public:
        struct Found {
            const Entry* entry = nullptr; // null when the key is absent
            std::size_t number = 0;
        };

        explicit Numbering(const PersistentTable& table) : table_(&table) {
            std::size_t total = 0;
            for (std::size_t index = 0; index < shardCount; ++index) {
                offsets_[index] = total;
                if (const Shard* shard = table.shardAt(index)) {
                    firstEntries_[index] = shard->entries.data();
                    total += shard->entries.size();
                }
            }
        }

        Found find(const K& key) const { return numbered(table_->findEntry(key)); }
        // find() for each of the keys, into found[0 ... keys.size()), a batch at a time as findEach does.
        void findEach(std::span<const K> keys, Found* found) const {
            for (std::size_t first = 0; first < keys.size(); first += batchLength) {
                table_->findBatch(
                    std::min(batchLength, keys.size() - first),
                    [&keys, first](std::size_t index) -> const K& { return keys[first + index]; },
                    [this, found, first](std::size_t index, const Entry* entry) {
                        found[first + index] = numbered(entry);
                    });
            }
        }

      private:
        Found numbered(const Entry* entry) const {
            if (entry == nullptr) {
                return Found{};
            }
            const std::size_t index = shardIndex(entry->hash);
            return Found{entry, offsets_[index] + static_cast<std::size_t>(entry - firstEntries_[index])};
        }

        const PersistentTable* table_;
        std::array<std::size_t, shardCount> offsets_{};
        // Where each shard's entries start, kept so that numbering a found entry reads no shard.
        std::array<const Entry*, shardCount> firstEntries_{};
    };

    // The keys written since a mark, each once, with the value it had at the mark, in iteration order.
    class ChangesSinceMark {
      public:
        // The value stored under `key` at the mark; null when the key was absent then.
        const V* valueAtMark(const K& key) const {
            const Entry* logged = firstWrite(key);
            return logged ? logged->value.get() : table_->find(key);
        }
        // Whether `key` holds the value it held at the mark (a key written back to that value counts).
        bool unchanged(const K& key) const {
            const Entry* logged = firstWrite(key);
            return logged == nullptr || logged->value.get() == table_->find(key);
        }
        // Calls visit(key, before, after) for every key whose value differs from the mark's: a value only the
        // mark had gives a null `after`, one only the table has a null `before`.
        template <class Visit> void forEach(Visit&& visit) const {
            for (const Entry* logged : firstWrites_) {
                const V* now = table_->find(logged->key);
                if (now != logged->value.get()) {
                    visit(logged->key, logged->value.get(), now);
                }
            }
        }

      private:
        friend class PersistentTable;
        explicit ChangesSinceMark(const PersistentTable& table) : table_(&table) {
            firstWrites_.reserve(table.changeLog_.size());
            for (const Entry& logged : table.changeLog_) {
                firstWrites_.push_back(&logged);
            }
            // A stable sort keeps each key's writes in log order, so the first of a run holds the mark's
            // value.
            std::stable_sort(firstWrites_.begin(), firstWrites_.end(),
                             [](const Entry* lhs, const Entry* rhs) { return entryLess(*lhs, *rhs); });
            firstWrites_.erase(std::unique(firstWrites_.begin(), firstWrites_.end(),
                                           [](const Entry* lhs, const Entry* rhs) {
                                               return lhs->hash == rhs->hash && lhs->key == rhs->key;
                                           }),
                               firstWrites_.end());
        }

        const Entry* firstWrite(const K& key) const {
            const std::uint64_t hash = hashOf(key);
            const auto position = std::lower_bound(firstWrites_.begin(), firstWrites_.end(), hash,
                                                   [&key](const Entry* logged, std::uint64_t wanted) {
                                                       return logged->hash < wanted ||
                                                              (logged->hash == wanted && logged->key < key);
                                                   });
            return position != firstWrites_.end() && (*position)->hash == hash && (*position)->key == key
                       ? *position
                       : nullptr;
        }

        const PersistentTable* table_;
        std::vector<const Entry*> firstWrites_; // sorted by (hash, key), one per key
    };

    // Starts a log of the writes made from this version on, and returns its mark. The log is not part of the
    // table's value, so a const table may be marked; copies carry it on and log their own writes.
    ChangeMark markForChanges() const {
        if (!mark_ || !changeLog_.empty()) {
            mark_ = std::make_shared<const char>();
            changeLog_.clear();
        }
        return ChangeMark(mark_);
    }

    // What changed since `mark`, or none when this table does not descend from the marked version by logged
    // writes alone (it was built or assigned otherwise, marked again, or wrote too much to keep a log of).
    // Valid while the table is unchanged.
    std::optional<ChangesSinceMark> changesSince(const ChangeMark& mark) const {
        if (!mark_ || mark.token_ != mark_) {
            return std::nullopt;
        }
        return ChangesSinceMark(*this);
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
    // The keys' entries are found a batch at a time, as findEach finds them. A shard shared with another
    // table is rebuilt from the entries that stay, so the erased values are neither counted once more nor
    // let go of again.
    template <class Keys, class KeyOf> std::size_t eraseEach(const Keys& keys, KeyOf keyOf) {
        std::array<std::vector<std::size_t>, shardCount> doomed; // positions within each shard
        for (std::size_t first = 0; first < keys.size(); first += batchLength) {
            const std::size_t count = std::min(batchLength, keys.size() - first);
            findBatch(
                count, [&](std::size_t index) -> const K& { return keyOf(keys[first + index]); },
                [&](std::size_t, const Entry* entry) {
                    if (entry != nullptr) {
                        const std::size_t shard = shardIndex(entry->hash);
                        doomed[shard].push_back(
                            static_cast<std::size_t>(entry - shardAt(shard)->entries.data()));
                    }
                });
        }
        std::size_t erasures = 0;
        for (std::size_t index = 0; index < shardCount; ++index) {
            std::vector<std::size_t>& positions = doomed[index];
            if (positions.empty()) {
                continue;
            }
            std::sort(positions.begin(), positions.end());
            positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
            eraseFromShard(index, positions);
            erasures += positions.size();
        }
        count_ -= erasures;
        return erasures;
    }

    // Erases the entries at `positions` (sorted, distinct) from one shard, logging each.
    void eraseFromShard(std::size_t index, const std::vector<std::size_t>& positions) {
        const bool soleOwner = directory_.use_count() == 1 && (*directory_)[index].use_count() == 1;
        if (!soleOwner) {
            const Shard& shared = *shardAt(index);
            for (const std::size_t position : positions) {
                const Entry& doomedEntry = shared.entries[position];
                logWrite(doomedEntry.hash, doomedEntry.key, doomedEntry.value);
            }
            replaceShard(index, std::make_shared<Shard>(shared, positions));
            return;
        }
        Shard& shard = mutableShard(index);
        std::size_t kept = 0;
        std::size_t next = 0;
        for (std::size_t position = 0; position < shard.entries.size(); ++position) {
            if (next < positions.size() && positions[next] == position) {
                const Entry& doomedEntry = shard.entries[position];
                logWrite(doomedEntry.hash, doomedEntry.key, doomedEntry.value);
                ++next;
                continue;
            }
            if (kept != position) {
                shard.entries[kept] = std::move(shard.entries[position]);
                shard.hashes[kept] = shard.hashes[position];
            }
            ++kept;
        }
        shard.entries.resize(kept);
        shard.hashes.resize(kept);
    }

    void assign(const K& key, ValuePointer value, bool madeHere) {
        const std::uint64_t hash = hashOf(key);
        Shard& shard = mutableShard(shardIndex(hash));
        const std::size_t position = lowerBound(shard, hash, key);
        if (position != shard.entries.size() && shard.hashes[position] == hash &&
            shard.entries[position].key == key) {
            Entry& entry = shard.entries[position];
            logWrite(hash, key, entry.value);
            entry.value = std::move(value);
            entry.madeHere = madeHere;
            return;
        }
        logWrite(hash, key, nullptr);
        const auto offset = static_cast<std::ptrdiff_t>(position);
        shard.entries.insert(shard.entries.begin() + offset, Entry{hash, key, std::move(value), madeHere});
        shard.hashes.insert(shard.hashes.begin() + offset, hash);
        ++count_;
    }

    // Merges sorted entries into the shard: the shard's entries are taken over in order (moved when this
    // table alone holds the shard, copied once otherwise) with the new ones between them, into a shard of its
    // own.
    void mergeIntoShard(std::size_t index, std::vector<Entry>& added) {
        const bool soleOwner = directory_ && directory_.use_count() == 1 && (*directory_)[index] &&
                               (*directory_)[index].use_count() == 1;
        std::vector<Entry> owned;
        if (soleOwner) {
            owned = std::move(mutableShard(index).entries);
        }
        const Shard* shared = soleOwner ? nullptr : shardAt(index);
        const std::size_t keptCount = soleOwner ? owned.size() : (shared ? shared->entries.size() : 0);
        const auto keptAt = [&](std::size_t position) -> const Entry& {
            return soleOwner ? owned[position] : shared->entries[position];
        };
        // Moved out of a list this table alone holds, copied out of a shared one.
        const auto takeKept = [&](std::size_t position) {
            if (soleOwner) {
                return std::move(owned[position]);
            }
            // A copy counts one more holder of each value, and the values lie apart.
            if (position + valueLookAhead < keptCount) {
                prefetchValue(shared->entries[position + valueLookAhead].value);
            }
            return Entry(shared->entries[position]);
        };
        auto merged = std::make_shared<Shard>();
        merged->entries.reserve(keptCount + added.size());
        std::size_t next = 0;
        for (std::size_t run = 0; run < added.size();) {
            std::size_t runEnd = run + 1;
            while (runEnd < added.size() && added[runEnd].hash == added[run].hash &&
                   added[runEnd].key == added[run].key) {
                ++runEnd;
            }
            Entry& first = added[run];
            while (next < keptCount && entryLess(keptAt(next), first)) {
                merged->entries.push_back(takeKept(next++));
            }
            ValuePointer value = std::move(added[runEnd - 1].value);
            if (next < keptCount && keptAt(next).hash == first.hash && keptAt(next).key == first.key) {
                Entry replaced = takeKept(next++);
                logWrite(first.hash, first.key, replaced.value); // logged as given, as assign() does
                replaced.value = std::move(value);
                replaced.madeHere = false;
                merged->entries.push_back(std::move(replaced));
            } else {
                logWrite(first.hash, first.key, nullptr);
                merged->entries.push_back(Entry{first.hash, std::move(first.key), std::move(value), false});
                ++count_;
            }
            run = runEnd;
        }
        while (next < keptCount) {
            merged->entries.push_back(takeKept(next++));
        }
        merged->hashes.reserve(merged->entries.size());
        for (const Entry& entry : merged->entries) {
            merged->hashes.push_back(entry.hash);
        }
        replaceShard(index, std::move(merged));
    }

    static std::uint64_t hashOf(const K& key) { return static_cast<std::uint64_t>(Hash{}(key)); }
    static std::size_t shardIndex(std::uint64_t hash) {
        return static_cast<std::size_t>(hash >> 56) % shardCount;
    }
    static bool entryLess(const Entry& lhs, const Entry& rhs) {
        if (lhs.hash != rhs.hash) {
            return lhs.hash < rhs.hash;
        }
        return lhs.key < rhs.key;
    }
    // Where `hash` is expected in a shard of `count` entries. The bits below the shard's own are spread
    // evenly, so the hash's share of that range is about its share of the entries.
    static std::size_t expectedPosition(std::uint64_t hash, std::size_t count) {
        static_assert(shardCount == 256, "the shard is the hash's top 8 bits");
        const std::uint64_t share = (hash << 8) >> 32; // the 32 bits below the shard bits
        return static_cast<std::size_t>((share * count) >> 32);
    }

    // The first position whose hash is not less than `hash`. The search starts where the hash is expected
    // and widens in doubling steps: one or two cache lines as a rule, and a logarithmic number of steps
    // however the hashes lie.
    static std::size_t firstHashNotBelow(const std::vector<std::uint64_t>& hashes, std::uint64_t hash) {
        const std::size_t count = hashes.size();
        if (count == 0) {
            return 0;
        }
        const std::uint64_t* data = hashes.data();
        const std::size_t expected = expectedPosition(hash, count);
        // Narrowed to [low, high]: every position before `low` holds a smaller hash, and `high` is the count
        // or holds one not smaller.
        std::size_t low = expected;
        std::size_t high = expected;
        if (data[expected] < hash) {
            low = high = expected + 1;
            for (std::size_t step = 1; high < count && data[high] < hash; step *= 2) {
                low = high + 1;
                high = std::min(high + step, count);
            }
        } else {
            for (std::size_t step = 1; low > 0 && !(data[low - 1] < hash); step *= 2) {
                high = low - 1;
                low = high > step ? high - step : 0;
            }
        }
        return static_cast<std::size_t>(std::lower_bound(data + low, data + high, hash) - data);
    }

    // The first position whose (hash, key) is not less than (hash, key); keys are compared only within the
    // run of equal hashes, again by binary search.
    static std::size_t lowerBound(const Shard& shard, std::uint64_t hash, const K& key) {
        const std::vector<std::uint64_t>& hashes = shard.hashes;
        const auto runStart = hashes.begin() + static_cast<std::ptrdiff_t>(firstHashNotBelow(hashes, hash));
        const auto runEnd = std::upper_bound(runStart, hashes.end(), hash);
        const auto entries = shard.entries.begin();
        return static_cast<std::size_t>(
            std::lower_bound(entries + (runStart - hashes.begin()), entries + (runEnd - hashes.begin()), key,
                             [](const Entry& entry, const K& wanted) { return entry.key < wanted; }) -
            entries);
    }

    const Shard* shardAt(std::size_t index) const {
        return directory_ ? (*directory_)[index].get() : nullptr;
    }

    const Entry* findEntry(const K& key) const {
        const std::uint64_t hash = hashOf(key);
        const Entry* candidate = candidateEntry(shardAt(shardIndex(hash)), hash, key);
        return candidate != nullptr && candidate->key == key ? candidate : nullptr;
    }

    // The entry that holds `key` if any does: the only one whose hash matches, or, when several share the
    // hash, the first whose key is not below it. Null when no entry has the hash.
    static const Entry* candidateEntry(const Shard* shard, std::uint64_t hash, const K& key) {
        if (!shard) {
            return nullptr;
        }
        const std::vector<std::uint64_t>& hashes = shard->hashes;
        std::size_t position = firstHashNotBelow(hashes, hash);
        if (position == hashes.size() || hashes[position] != hash) {
            return nullptr;
        }
        // Keys are compared for order only when several share the hash.
        if (position + 1 < hashes.size() && hashes[position + 1] == hash) {
            position = lowerBound(*shard, hash, key);
            if (position == hashes.size() || hashes[position] != hash) {
                return nullptr;
            }
        }
        return &shard->entries[position];
    }

    static constexpr std::size_t batchLength = 16;

    // Calls found(index, entry) with the entry of each of at most batchLength keys (`keyAt(0 ... count)`),
    // null where a key is absent, in three passes: ask for the line of each key's hash where it is expected
    // in its shard, then search the hashes and ask for the entry found, then compare the keys.
    template <class KeyAt, class Found> void findBatch(std::size_t count, KeyAt keyAt, Found found) const {
        std::array<std::uint64_t, batchLength> hashes;
        std::array<const Shard*, batchLength> shards;
        for (std::size_t index = 0; index < count; ++index) {
            hashes[index] = hashOf(keyAt(index));
            shards[index] = shardAt(shardIndex(hashes[index]));
            if (shards[index] != nullptr && !shards[index]->hashes.empty()) {
                const std::vector<std::uint64_t>& shardHashes = shards[index]->hashes;
                __builtin_prefetch(shardHashes.data() + expectedPosition(hashes[index], shardHashes.size()));
            }
        }
        std::array<const Entry*, batchLength> candidates;
        for (std::size_t index = 0; index < count; ++index) {
            candidates[index] = candidateEntry(shards[index], hashes[index], keyAt(index));
            if (candidates[index] != nullptr) {
                __builtin_prefetch(candidates[index]);
                __builtin_prefetch(reinterpret_cast<const char*>(candidates[index]) + sizeof(Entry) - 1);
            }
        }
        for (std::size_t index = 0; index < count; ++index) {
            const Entry* candidate = candidates[index];
            found(index, candidate != nullptr && candidate->key == keyAt(index) ? candidate : nullptr);
        }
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

    // Puts a shard of its own in place of the one at `index`, copying the directory unless this table is its
    // only owner; the old shard is not copied.
    void replaceShard(std::size_t index, std::shared_ptr<const Shard> shard) {
        if (!directory_) {
            directory_ = std::make_shared<Directory>();
        } else if (directory_.use_count() > 1) {
            directory_ = std::make_shared<Directory>(*directory_);
        }
        const_cast<Directory&>(*directory_)[index] = std::move(shard);
    }

    // A log grown past a quarter of the table is dropped with its mark: going through the whole table is as
    // cheap by then.
    static bool logOverflows(std::size_t logSize, std::size_t count) {
        constexpr std::size_t smallestLogLimit = 1024;
        return logSize >= std::max(smallestLogLimit, count / 4);
    }

    // Logs the value a write replaces (null for an insertion) while a mark is kept.
    void logWrite(std::uint64_t hash, const K& key, const ValuePointer& previous) {
        if (!mark_) {
            return;
        }
        if (logOverflows(changeLog_.size(), count_)) {
            mark_.reset();
            changeLog_.clear();
            return;
        }
        changeLog_.push_back(Entry{hash, key, previous, false});
    }

    // insertAll over `count` items: `keyOf(item)` reads an item's key, `take(item, hash)` makes its entry,
    // once. The items are ordered through small (hash, place) records rather than moved as entries, in table
    // order (the shard is the hash's top bits); a repeated key's items stay in the order given, its last
    // value last.
    template <class KeyOf, class Take> void insertEach(std::size_t count, KeyOf keyOf, Take take) {
        struct Placed {
            std::uint64_t hash;
            std::size_t item;
        };
        std::vector<Placed> order;
        order.reserve(count);
        // The keys lie in values made apart from each other: each is asked for a few items ahead.
        for (std::size_t item = 0; item < count; ++item) {
            if (item + valueLookAhead < count) {
                __builtin_prefetch(&keyOf(item + valueLookAhead));
            }
            order.push_back(Placed{hashOf(keyOf(item)), item});
        }
        std::sort(order.begin(), order.end(), [&keyOf](const Placed& lhs, const Placed& rhs) {
            if (lhs.hash != rhs.hash) {
                return lhs.hash < rhs.hash;
            }
            if (!(keyOf(lhs.item) == keyOf(rhs.item))) {
                return keyOf(lhs.item) < keyOf(rhs.item);
            }
            return lhs.item < rhs.item;
        });
        dropLogIfOverflowedBy(distinctKeyCount(order, keyOf));
        std::vector<Entry> added;
        for (std::size_t first = 0; first < order.size();) {
            const std::size_t index = shardIndex(order[first].hash);
            std::size_t end = first;
            added.clear();
            for (; end < order.size() && shardIndex(order[end].hash) == index; ++end) {
                if (end + valueLookAhead < order.size()) {
                    __builtin_prefetch(&keyOf(order[end + valueLookAhead].item));
                }
                added.push_back(take(order[end].item, order[end].hash));
            }
            mergeIntoShard(index, added);
            first = end;
        }
    }

    // How many distinct keys the items sorted by (hash, key) hold: one write each.
    template <class Placed, class KeyOf>
    static std::size_t distinctKeyCount(const std::vector<Placed>& order, const KeyOf& keyOf) {
        std::size_t distinct = 0;
        for (std::size_t index = 0; index < order.size(); ++index) {
            const bool repeat = index > 0 && order[index].hash == order[index - 1].hash &&
                                keyOf(order[index].item) == keyOf(order[index - 1].item);
            distinct += repeat ? 0 : 1;
        }
        return distinct;
    }

    // Drops the log now when `writes` more writes would drop it anyway (the table holds at most `writes`
    // more entries by the last of them), so that a large batch does not copy keys into a log it then drops.
    void dropLogIfOverflowedBy(std::size_t writes) {
        if (mark_ && writes > 0 && logOverflows(changeLog_.size() + writes - 1, count_ + writes - 1)) {
            mark_.reset();
            changeLog_.clear();
        }
    }

    std::shared_ptr<const Directory> directory_;
    std::size_t count_ = 0;
    // The mark this table descends from and its writes since, in order; neither is part of the value.
    mutable std::shared_ptr<const char> mark_;
    mutable std::vector<Entry> changeLog_;
};

} // namespace zentik
