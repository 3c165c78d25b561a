#include "DesignDocument/CowMap.hpp"
#include "DesignDocument/PersistentTable.hpp"
#include "DesignFoundation/Identifiers.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace zentik {
namespace {

using Table = PersistentTable<NodeID, std::string>;

std::vector<std::string> keysInOrder(const Table& table) {
    std::vector<std::string> keys;
    for (const auto& entry : table) {
        keys.push_back(entry.key.rawValue());
    }
    return keys;
}

// "<prefix>0" ... "<prefix><count - 1>".
std::vector<std::string> numberedKeys(const std::string& prefix, int count) {
    std::vector<std::string> keys;
    for (int index = 0; index < count; ++index) {
        keys.push_back(prefix + std::to_string(index));
    }
    return keys;
}

Table tableWithKeys(const std::vector<std::string>& keys) {
    Table table;
    for (const auto& key : keys) {
        table.insertOrAssign(NodeID(key), "value of " + key);
    }
    return table;
}

TEST(PersistentTable, IterationOrderDependsOnTheKeySetAlone) {
    std::vector<std::string> keys = numberedKeys("node-", 2000);
    Table forwards = tableWithKeys(keys);
    std::reverse(keys.begin(), keys.end());
    Table backwards = tableWithKeys(keys);
    std::shuffle(keys.begin(), keys.end(), std::mt19937(7));
    std::vector<std::pair<NodeID, Table::ValuePointer>> entries;
    for (const auto& key : keys) {
        entries.emplace_back(NodeID(key), std::make_shared<const std::string>("value of " + key));
    }
    Table built = Table::fromEntries(std::move(entries));

    EXPECT_EQ(forwards.size(), 2000u);
    EXPECT_EQ(forwards, backwards);
    EXPECT_EQ(forwards, built);
    EXPECT_EQ(keysInOrder(forwards), keysInOrder(backwards));
    EXPECT_EQ(keysInOrder(forwards), keysInOrder(built));
}

TEST(PersistentTable, AWriteToACopyChangesOnlyThatCopyAndSharesTheRest) {
    std::vector<std::string> keys = numberedKeys("n", 5000);
    const Table original = tableWithKeys(keys);
    Table copy = original;
    ASSERT_TRUE(copy.update(NodeID("n42"), [](std::string& value) { value = "changed"; }));

    EXPECT_EQ(*original.find(NodeID("n42")), "value of n42");
    EXPECT_EQ(*copy.find(NodeID("n42")), "changed");
    EXPECT_NE(original, copy);
    EXPECT_EQ(copy.sharedShardCount(original), Table::shardCount - 1);
    for (const auto& key : keys) {
        if (key != "n42") {
            EXPECT_EQ(original.findShared(NodeID(key)), copy.findShared(NodeID(key))) << key;
        }
    }
}

TEST(PersistentTable, CanonicallyEquivalentKeysHitOneEntryAndKeepTheFirstSpelling) {
    const std::string composed = "caf\xC3\xA9";    // é as one scalar
    const std::string decomposed = "cafe\xCC\x81"; // e + combining acute
    Table table;
    table.insertOrAssign(NodeID(composed), "first");
    table.insertOrAssign(NodeID(decomposed), "second");

    EXPECT_EQ(table.size(), 1u);
    EXPECT_EQ(*table.find(NodeID(decomposed)), "second");
    EXPECT_EQ(table.storedKey(NodeID(decomposed))->rawValue(), composed);
}

struct CollidingHash {
    std::size_t operator()(const NodeID&) const { return 12345; }
};

TEST(PersistentTable, KeysWithOneHashStayDistinctAndFindable) {
    PersistentTable<NodeID, int, CollidingHash> table;
    for (int index = 0; index < 300; ++index) {
        table.insertOrAssign(NodeID("k" + std::to_string(index)), index);
    }
    EXPECT_EQ(table.size(), 300u);
    for (int index = 0; index < 300; index += 37) {
        ASSERT_NE(table.find(NodeID("k" + std::to_string(index))), nullptr);
        EXPECT_EQ(*table.find(NodeID("k" + std::to_string(index))), index);
    }
    EXPECT_TRUE(table.erase(NodeID("k7")));
    EXPECT_FALSE(table.erase(NodeID("k7")));
    EXPECT_EQ(table.find(NodeID("k7")), nullptr);
    EXPECT_EQ(table.size(), 299u);
}

// The number in keys "k<number>".
std::uint64_t keyNumber(const NodeID& key) {
    return std::stoull(key.rawValue().substr(1));
}

// Hashes crowded at the bottom of the first shard: every lookup starts far before its key.
struct LowInShardHash {
    std::size_t operator()(const NodeID& key) const { return keyNumber(key); }
};
// Crowded at the top of the first shard: every lookup starts far after its key.
struct HighInShardHash {
    std::size_t operator()(const NodeID& key) const { return (1ULL << 56) - 1 - keyNumber(key); }
};
// A few runs of equal hashes spread over two shards.
struct ClusteredHash {
    std::size_t operator()(const NodeID& key) const { return (keyNumber(key) % 5) * (1ULL << 54); }
};
struct SpreadHash {
    std::size_t operator()(const NodeID& key) const { return std::hash<NodeID>{}(key); }
};

template <class Hash> void expectEveryKeyFoundAfterInsertsAndErases() {
    PersistentTable<NodeID, int, Hash> table;
    std::vector<int> numbers(600);
    for (int index = 0; index < 600; ++index) {
        numbers[static_cast<std::size_t>(index)] = index;
    }
    std::shuffle(numbers.begin(), numbers.end(), std::mt19937(11));
    // Half one by one, the rest merged in at once.
    std::vector<std::pair<NodeID, std::shared_ptr<const int>>> merged;
    for (std::size_t index = 0; index < numbers.size(); ++index) {
        NodeID key("k" + std::to_string(numbers[index]));
        if (index < numbers.size() / 2) {
            table.insertOrAssign(key, numbers[index]);
        } else {
            merged.emplace_back(std::move(key), std::make_shared<const int>(numbers[index]));
        }
    }
    table.insertAll(std::move(merged));
    for (int number = 0; number < 600; number += 7) {
        ASSERT_TRUE(table.erase(NodeID("k" + std::to_string(number))));
    }
    EXPECT_EQ(table.size(), 600u - 86u);
    std::vector<NodeID> keys;
    for (int number = 0; number < 620; ++number) {
        keys.emplace_back("k" + std::to_string(number));
        const int* found = table.find(keys.back());
        if (number % 7 == 0 || number >= 600) {
            EXPECT_EQ(found, nullptr) << number;
        } else {
            ASSERT_NE(found, nullptr) << number;
            EXPECT_EQ(*found, number);
        }
    }
    // Looked up together, in batches and a last partial one, each key finds what it finds alone.
    std::vector<const int*> foundTogether(keys.size(), &numbers.front());
    table.findEach(keys, foundTogether.data());
    for (std::size_t index = 0; index < keys.size(); ++index) {
        EXPECT_EQ(foundTogether[index], table.find(keys[index])) << index;
    }
    // Numbered the same way: the same entry and the same number as a lookup alone.
    using Numbering = typename PersistentTable<NodeID, int, Hash>::Numbering;
    const Numbering numbering(table);
    std::vector<typename Numbering::Found> numberedTogether(keys.size());
    numbering.findEach(keys, numberedTogether.data());
    for (std::size_t index = 0; index < keys.size(); ++index) {
        const typename Numbering::Found alone = numbering.find(keys[index]);
        EXPECT_EQ(numberedTogether[index].entry, alone.entry) << index;
        EXPECT_EQ(numberedTogether[index].number, alone.number) << index;
    }
}

TEST(PersistentTable, LookupsFindEveryKeyHoweverItsHashesLie) {
    expectEveryKeyFoundAfterInsertsAndErases<LowInShardHash>();
    expectEveryKeyFoundAfterInsertsAndErases<HighInShardHash>();
    expectEveryKeyFoundAfterInsertsAndErases<ClusteredHash>();
    expectEveryKeyFoundAfterInsertsAndErases<SpreadHash>();
    expectEveryKeyFoundAfterInsertsAndErases<CollidingHash>();
}

TEST(PersistentTable, FromEntriesKeepsTheFirstSpellingWithTheLastValue) {
    std::vector<std::pair<NodeID, Table::ValuePointer>> entries;
    entries.emplace_back(NodeID("a"), std::make_shared<const std::string>("1"));
    entries.emplace_back(NodeID("b"), std::make_shared<const std::string>("2"));
    entries.emplace_back(NodeID("a"), std::make_shared<const std::string>("3"));
    Table table = Table::fromEntries(std::move(entries));
    EXPECT_EQ(table.size(), 2u);
    EXPECT_EQ(*table.find(NodeID("a")), "3");
}

TEST(PersistentTable, EraseFromACopyLeavesTheOriginal) {
    const Table original = tableWithKeys({"a", "b", "c"});
    Table copy = original;
    EXPECT_TRUE(copy.erase(NodeID("b")));
    EXPECT_EQ(original.size(), 3u);
    EXPECT_TRUE(original.contains(NodeID("b")));
    EXPECT_EQ(copy.size(), 2u);
    EXPECT_FALSE(copy.update(NodeID("b"), [](std::string&) { FAIL() << "edit of a missing key"; }));
}

// Erasing many keys at once leaves what erasing them one by one leaves; absent and repeated keys count once
// or not at all, and the table it was copied from keeps everything.
TEST(PersistentTable, EraseAllMatchesErasingOneByOne) {
    std::vector<std::string> keys = numberedKeys("node-", 3000);
    const Table original = tableWithKeys(keys);
    std::vector<NodeID> doomed;
    for (int index = 0; index < 3000; index += 3) {
        doomed.emplace_back("node-" + std::to_string(index));
    }
    doomed.emplace_back("node-3");  // repeated
    doomed.emplace_back("missing"); // absent
    Table oneByOne = original;
    for (const NodeID& key : doomed) {
        oneByOne.erase(key);
    }
    Table together = original;
    EXPECT_EQ(together.eraseAll(doomed), 1000u);
    EXPECT_EQ(together, oneByOne);
    EXPECT_EQ(keysInOrder(together), keysInOrder(oneByOne));
    EXPECT_EQ(together.size(), 2000u);
    EXPECT_TRUE(together.contains(NodeID("node-1")));
    EXPECT_FALSE(together.contains(NodeID("node-3")));
    EXPECT_EQ(original.size(), 3000u);
}

// The values a table held at a mark and differs in since, as texts ("-" for absent), by key.
std::map<std::string, std::pair<std::string, std::string>> changesSince(const Table& table,
                                                                        const Table::ChangeMark& mark) {
    std::map<std::string, std::pair<std::string, std::string>> changes;
    const auto text = [](const std::string* value) { return value ? *value : std::string("-"); };
    table.changesSince(mark)->forEach(
        [&](const NodeID& key, const std::string* before, const std::string* after) {
            EXPECT_TRUE(changes.emplace(key.rawValue(), std::pair(text(before), text(after))).second)
                << key.rawValue();
        });
    return changes;
}

// A marked table tells what changed since without a copy of the marked version, whatever the writes were:
// repeated, written back, erased one by one or together, or made in a copy.
TEST(PersistentTable, ChangesSinceAMarkAreTheDifferencesFromTheMarkedVersion) {
    std::vector<std::string> keys = numberedKeys("n", 2000);
    Table table = tableWithKeys(keys);
    const Table::ChangeMark mark = table.markForChanges();
    const Table::ValuePointer n6 = table.findShared(NodeID("n6"));
    table.insertOrAssign(NodeID("n5"), "first");
    table.insertOrAssign(NodeID("n5"), "second");
    table.insertOrAssign(NodeID("n6"), "for a while");
    table.insertOrAssign(NodeID("n6"), n6);
    ASSERT_TRUE(table.erase(NodeID("n7")));
    table.insertOrAssign(NodeID("new"), "inserted");
    table.insertOrAssign(NodeID("brief"), "inserted");
    ASSERT_TRUE(table.erase(NodeID("brief")));
    ASSERT_EQ(table.eraseAll({NodeID("n8"), NodeID("n9"), NodeID("missing")}), 2u);
    Table copy = table;
    copy.insertOrAssign(NodeID("n10"), "in the copy");

    using Changes = std::map<std::string, std::pair<std::string, std::string>>;
    const Changes inTable = {{"n5", {"value of n5", "second"}},
                             {"n7", {"value of n7", "-"}},
                             {"n8", {"value of n8", "-"}},
                             {"n9", {"value of n9", "-"}},
                             {"new", {"-", "inserted"}}};
    EXPECT_EQ(changesSince(table, mark), inTable);
    Changes inCopy = inTable;
    inCopy.emplace("n10", std::pair<std::string, std::string>("value of n10", "in the copy"));
    EXPECT_EQ(changesSince(copy, mark), inCopy);

    const std::optional<Table::ChangesSinceMark> changes = copy.changesSince(mark);
    EXPECT_EQ(*changes->valueAtMark(NodeID("n5")), "value of n5");
    EXPECT_EQ(changes->valueAtMark(NodeID("new")), nullptr);
    EXPECT_EQ(*changes->valueAtMark(NodeID("n100")), "value of n100");
    EXPECT_FALSE(changes->unchanged(NodeID("n5")));
    EXPECT_TRUE(changes->unchanged(NodeID("n6")));
    EXPECT_TRUE(changes->unchanged(NodeID("n100")));
}

// Erasing from shards that other tables share logs each erased key and leaves those tables whole.
TEST(PersistentTable, ErasingFromSharedShardsLogsEachKey) {
    std::vector<std::string> keys = numberedKeys("n", 2000);
    const Table original = tableWithKeys(keys);
    const Table::ChangeMark mark = original.markForChanges();
    Table erasing = original;
    ASSERT_EQ(erasing.eraseAll({NodeID("n1"), NodeID("n2"), NodeID("n1"), NodeID("missing")}), 2u);

    using Changes = std::map<std::string, std::pair<std::string, std::string>>;
    EXPECT_EQ(changesSince(erasing, mark),
              (Changes{{"n1", {"value of n1", "-"}}, {"n2", {"value of n2", "-"}}}));
    EXPECT_EQ(erasing.size(), 1998u);
    EXPECT_EQ(original.size(), 2000u);
    EXPECT_EQ(*original.find(NodeID("n1")), "value of n1");
}

TEST(PersistentTable, AMarkHoldsOnlyForTablesThatDescendFromItByLoggedWrites) {
    std::vector<std::string> keys = numberedKeys("n", 2000);
    Table table = tableWithKeys(keys);
    const Table::ChangeMark mark = table.markForChanges();
    table.insertOrAssign(NodeID("n1"), "changed");
    Table copy = table;
    EXPECT_TRUE(copy.changesSince(mark));

    Table remarked = table;
    (void)remarked.markForChanges();
    EXPECT_FALSE(remarked.changesSince(mark));
    EXPECT_TRUE(table.changesSince(mark));

    Table rebuilt = tableWithKeys(keys);
    EXPECT_FALSE(rebuilt.changesSince(mark));
    copy = rebuilt;
    EXPECT_FALSE(copy.changesSince(mark));

    // A log longer than a quarter of the table, and than its floor, is given up with the mark.
    for (int index = 0; index < 1100; ++index) {
        table.insertOrAssign(NodeID("extra-" + std::to_string(index)), "added");
    }
    EXPECT_FALSE(table.changesSince(mark));
}

// Inserting many entries at once leaves what inserting them one by one leaves: new keys in order among the
// stored ones, a stored key keeps its spelling and takes the new value, a repeated key its last value, the
// same changes since a mark, and the table it was copied from keeps everything.
TEST(PersistentTable, InsertAllMatchesInsertingOneByOne) {
    std::vector<std::string> keys;
    for (int index = 0; index < 3000; index += 2) {
        keys.push_back("node-" + std::to_string(index));
    }
    keys.push_back("caf\xC3\xA9"); // é as one scalar
    const Table original = tableWithKeys(keys);
    const Table::ChangeMark mark = original.markForChanges();
    std::vector<std::pair<NodeID, std::string>> items;
    for (int index = 1; index < 300; index += 2) {
        items.emplace_back(NodeID("node-" + std::to_string(index)), "new");
    }
    items.emplace_back(NodeID("node-10"), "replaced");
    items.emplace_back(NodeID("cafe\xCC\x81"), "replaced"); // e + combining acute
    items.emplace_back(NodeID("node-11"), "repeated");

    Table oneByOne = original;
    for (const auto& [key, value] : items) {
        oneByOne.insertOrAssign(key, value);
    }
    std::vector<std::pair<NodeID, Table::ValuePointer>> entries;
    for (const auto& [key, value] : items) {
        entries.emplace_back(key, std::make_shared<const std::string>(value));
    }
    Table together = original;
    together.insertAll(std::move(entries));

    EXPECT_EQ(together, oneByOne);
    EXPECT_EQ(keysInOrder(together), keysInOrder(oneByOne));
    EXPECT_EQ(together.size(), 1501u + 150u);
    EXPECT_EQ(*together.find(NodeID("node-11")), "repeated");
    EXPECT_EQ(*together.find(NodeID("node-10")), "replaced");
    EXPECT_EQ(together.storedKey(NodeID("cafe\xCC\x81"))->rawValue(), "caf\xC3\xA9");
    EXPECT_EQ(changesSince(together, mark), changesSince(oneByOne, mark));
    EXPECT_EQ(changesSince(together, mark).size(), 152u);
    EXPECT_EQ(original.size(), 1501u);
    EXPECT_FALSE(original.contains(NodeID("node-1")));
}

// A value that carries its own key.
struct Keyed {
    NodeID id;
    std::string text;
    friend bool operator==(const Keyed&, const Keyed&) = default;
};
using KeyedTable = PersistentTable<NodeID, Keyed>;

// Values that carry their own keys are stored as the same values under those keys one by one would be:
// new keys among the stored ones, a stored key keeping its spelling, a repeated key taking its last value,
// the same changes since a mark; the values handed in stay with the caller.
TEST(PersistentTable, InsertAllKeyedMatchesInsertingOneByOne) {
    KeyedTable original;
    for (int index = 0; index < 600; index += 2) {
        const NodeID id("node-" + std::to_string(index));
        original.insertOrAssign(id, Keyed{id, "stored"});
    }
    original.insertOrAssign(NodeID("caf\xC3\xA9"), Keyed{NodeID("caf\xC3\xA9"), "stored"}); // é as one scalar
    const KeyedTable::ChangeMark mark = original.markForChanges();
    std::vector<KeyedTable::ValuePointer> values;
    for (int index = 1; index < 200; index += 2) {
        values.push_back(
            std::make_shared<const Keyed>(Keyed{NodeID("node-" + std::to_string(index)), "new"}));
    }
    values.push_back(std::make_shared<const Keyed>(Keyed{NodeID("node-10"), "replaced"}));
    values.push_back(std::make_shared<const Keyed>(Keyed{NodeID("cafe\xCC\x81"), "replaced"})); // e + acute
    values.push_back(std::make_shared<const Keyed>(Keyed{NodeID("node-11"), "repeated"}));

    KeyedTable oneByOne = original;
    for (const KeyedTable::ValuePointer& value : values) {
        oneByOne.insertOrAssign(value->id, value);
    }
    KeyedTable together = original;
    together.insertAllKeyed(values, [](const Keyed& value) -> const NodeID& { return value.id; });

    EXPECT_EQ(together, oneByOne);
    std::vector<std::string> togetherKeys;
    for (const auto& entry : together) {
        togetherKeys.push_back(entry.key.rawValue());
    }
    std::vector<std::string> oneByOneKeys;
    for (const auto& entry : oneByOne) {
        oneByOneKeys.push_back(entry.key.rawValue());
    }
    EXPECT_EQ(togetherKeys, oneByOneKeys);
    EXPECT_EQ(together.size(), 301u + 100u);
    EXPECT_EQ(together.find(NodeID("node-11"))->text, "repeated");
    EXPECT_EQ(together.find(NodeID("node-10"))->text, "replaced");
    EXPECT_EQ(together.storedKey(NodeID("cafe\xCC\x81"))->rawValue(), "caf\xC3\xA9");
    std::size_t changes = 0;
    together.changesSince(mark)->forEach([&](const NodeID&, const Keyed*, const Keyed*) { ++changes; });
    EXPECT_EQ(changes, 102u);
    EXPECT_EQ(original.size(), 301u);
    EXPECT_EQ(values.front().use_count(), 3); // here, and in both tables
}

// A batch keeps the log of changes exactly as long as the same keys written one by one would: a log that
// would outgrow its limit is dropped, and a key repeated in the batch is one write.
TEST(PersistentTable, InsertAllKeepsTheChangeLogWhileOneByOneWritesWould) {
    struct Row {
        int distinctKeys;
        int repeats;
    };
    // The table holds 100 keys, so the log's limit is its floor of 1,024 writes.
    for (const Row row : {Row{1024, 0}, Row{1025, 0}, Row{1024, 60}, Row{1, 0}}) {
        std::vector<std::string> stored = numberedKeys("stored-", 100);
        const Table original = tableWithKeys(stored);
        const Table::ChangeMark mark = original.markForChanges();
        Table oneByOne = original;
        std::vector<std::pair<NodeID, Table::ValuePointer>> entries;
        for (int index = 0; index < row.distinctKeys; ++index) {
            NodeID key("new-" + std::to_string(index));
            oneByOne.insertOrAssign(key, std::string("new"));
            entries.emplace_back(std::move(key), std::make_shared<const std::string>("new"));
        }
        for (int index = 0; index < row.repeats; ++index) {
            entries.emplace_back(NodeID("new-" + std::to_string(index)),
                                 std::make_shared<const std::string>("new"));
        }
        Table together = original;
        together.insertAll(std::move(entries));

        const std::string label =
            std::to_string(row.distinctKeys) + " keys, " + std::to_string(row.repeats) + " repeated";
        EXPECT_EQ(together.changesSince(mark).has_value(), row.distinctKeys <= 1024) << label;
        EXPECT_EQ(together.changesSince(mark).has_value(), oneByOne.changesSince(mark).has_value()) << label;
        if (together.changesSince(mark)) {
            EXPECT_EQ(changesSince(together, mark).size(), static_cast<std::size_t>(row.distinctKeys))
                << label;
        }
        EXPECT_EQ(together, oneByOne) << label;
    }
}

// A value is changed where it lies only when this table made it and nothing else holds it: a copy of the
// table, or a pointer handed out, keeps what it saw.
TEST(PersistentTable, UpdateInPlaceChangesOnlyAValueNoOtherHolderSees) {
    const auto append = [](std::string& value) { value += "+"; };
    Table table;
    table.insertOrAssign(NodeID("given"), std::make_shared<const std::string>("given"));
    table.insertOrAssign(NodeID("made"), std::string("made"));
    EXPECT_FALSE(table.updateInPlace(NodeID("given"), append)); // made elsewhere, maybe as a constant
    EXPECT_FALSE(table.updateInPlace(NodeID("missing"), append));
    EXPECT_TRUE(table.updateInPlace(NodeID("made"), append));
    EXPECT_EQ(*table.find(NodeID("made")), "made+");

    const Table copy = table;
    EXPECT_FALSE(table.updateInPlace(NodeID("made"), append));
    const Table::ValuePointer handedOut = copy.findShared(NodeID("made"));
    table.update(NodeID("made"), append); // the table's own copy from now on
    EXPECT_TRUE(table.updateInPlace(NodeID("made"), append));
    EXPECT_EQ(*table.find(NodeID("made")), "made+++");
    EXPECT_EQ(*copy.find(NodeID("made")), "made+");
    EXPECT_EQ(*handedOut, "made+");

    table.update(NodeID("given"), append);
    EXPECT_TRUE(table.updateInPlace(NodeID("given"), append));
    EXPECT_EQ(*table.find(NodeID("given")), "given++");
    EXPECT_EQ(*copy.find(NodeID("given")), "given");
}

// An unlogged update always edits: a value only this table made and holds where it lies, any other in a
// private copy that takes its place, so copies of the table and pointers handed out keep what they saw. The
// log shows none of it.
TEST(PersistentTable, UpdateUnloggedCopiesOnlyAValueSomethingElseMayHold) {
    const auto append = [](std::string& value) { value += "+"; };
    Table table;
    const Table::ValuePointer given = std::make_shared<const std::string>("given");
    table.insertOrAssign(NodeID("given"), given);
    table.insertOrAssign(NodeID("made"), std::string("made"));
    const Table copy = table;
    const Table::ChangeMark mark = table.markForChanges();
    EXPECT_FALSE(table.updateUnlogged(NodeID("missing"), append));

    struct Row {
        std::string key;
        std::string expected;
        bool samePlace; // edited where the table already held it
    };
    // The second edit of each key finds the copy the first one made, which only the table holds.
    const std::vector<Row> rows = {{"given", "given+", false},
                                   {"made", "made+", false},
                                   {"given", "given++", true},
                                   {"made", "made++", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.expected);
        const std::string* before = table.find(NodeID(row.key));
        EXPECT_TRUE(table.updateUnlogged(NodeID(row.key), append));
        EXPECT_EQ(*table.find(NodeID(row.key)), row.expected);
        EXPECT_EQ(table.find(NodeID(row.key)) == before, row.samePlace);
    }
    EXPECT_EQ(*given, "given");
    EXPECT_EQ(*copy.find(NodeID("given")), "given");
    EXPECT_EQ(*copy.find(NodeID("made")), "made");
    EXPECT_EQ(changesSince(table, mark).size(), 0u);
    EXPECT_TRUE(table.updateInPlace(NodeID("given"), append)); // the table's own copy from now on
}

TEST(CowMap, CopiesShareUntilWrittenAndCompareByContent) {
    CowMap<CanonicalText, std::string> original{{CanonicalText("k"), "v"}};
    CowMap<CanonicalText, std::string> copy = original;
    EXPECT_TRUE(copy.sharesStorageWith(original));
    copy.insertOrAssign(CanonicalText("k2"), "v2");
    EXPECT_FALSE(copy.sharesStorageWith(original));
    EXPECT_EQ(original.size(), 1u);
    EXPECT_NE(original, copy);
    copy.erase(CanonicalText("k2"));
    EXPECT_EQ(original, copy);
    EXPECT_EQ((CowMap<CanonicalText, std::string>{}),
              (CowMap<CanonicalText, std::string>(std::map<CanonicalText, std::string>{})));
}

} // namespace
} // namespace zentik
