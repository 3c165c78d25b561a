/*
 * Checks a list of recent items kept as a JSON array under one defaults key: newest first, one
 * entry for a location, cut to a limit. The store() helper builds a new store object for each
 * call, so a test passes state from step to step through the saved defaults and not through the
 * object. Some tests plant or read the raw bytes around the store, to see what it accepts and what
 * it leaves behind. Others look at the defaults file itself, for its place, its write time and its
 * behaviour when it cannot be written.
 */
#include "DuzaziDurOred/Workspace/ZentikRecentStore.hpp"

#include "Platform/Defaults.hpp"
#include "Platform/Files.hpp"
#include "Support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::TemporaryHome;

class ZentikRecentStoreTest : public ::testing::Test {
  protected:
    // A fresh store for each call lets one test read the same saved list under different limits or
    // suites. Without a suite the standard defaults are used.
    static ZentikRecentStore store(std::size_t limit = 12, std::optional<std::string> suite = std::nullopt) {
        return ZentikRecentStore{std::string(ZentikRecentStore::defaultKey), std::move(suite), limit};
    }
    static DefaultsStore standardDefaults() { return DefaultsStore(DefaultsStore::userFolder()); }
    // Writes the bytes under the store's key without its encoder, so a test can plant text that
    // the store would not write itself.
    static void storeRaw(const std::string& text) {
        standardDefaults().setData(ZentikRecentStore::defaultKey,
                                   std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    static std::string storedText() {
        const auto data = standardDefaults().data(ZentikRecentStore::defaultKey);
        return data ? std::string(data->begin(), data->end()) : std::string("<none>");
    }
    static std::vector<std::string> urls(const std::vector<ZentikRecentItem>& items) {
        std::vector<std::string> result;
        for (const auto& item : items) {
            result.push_back(item.url.native());
        }
        return result;
    }

    // GoogleTest makes a new fixture object for each test, so no two tests share this home and no
    // list carries over.
    TemporaryHome home_;
};

// Also fixes how an item is derived from its path: "/u/a/Work" gives the title "Work" and the
// subtitle "/u/a".
TEST_F(ZentikRecentStoreTest, EmptyStoreThenOneItem) {
    EXPECT_EQ(ZentikRecentStore::defaultKey, "zentik.recentItems");
    EXPECT_TRUE(store().load().empty());
    const ZentikRecentItem item = ZentikRecentItem::workspace("/u/a/Work");
    EXPECT_EQ(store().add(item), std::vector{item});
    EXPECT_EQ(store().load(), std::vector{item});
    // The defaults hold the compact JSON array under the key, in the standard defaults file.
    EXPECT_EQ(storedText(),
              R"([{"kind":"workspace","subtitle":"/u/a","title":"Work","url":"file:///u/a/Work"}])");
    EXPECT_TRUE(std::filesystem::is_regular_file(home_.configHome() / "zentik" / "defaults.json"));
}

TEST_F(ZentikRecentStoreTest, UnreadableStoredValuesReadAsEmptyAndTheNextAddRepairs) {
    // In order: an unaccepted kind, a second entry without a subtitle, a URL without the file
    // scheme, an object in place of the array, and broken JSON. The second value shows that one
    // bad entry discards the whole list, although its first entry is complete.
    const std::vector<std::string> stored = {
        R"([{"kind":"folder","subtitle":"/u/a","title":"Work","url":"file:///u/a/Work"}])",
        R"([{"subtitle":"/u/a","title":"Work","url":"file:///u/a/Work","kind":"workspace"},)"
        R"({"kind":"workspace","title":"Other","url":"file:///u/Other"}])",
        R"([{"kind":"workspace","subtitle":"/u/a","title":"Work","url":"/u/a/Work"}])",
        R"({"not": "an array"})",
        "[not json",
    };
    for (const std::string& text : stored) {
        SCOPED_TRACE(text);
        // Overwrites the list repaired in the previous round, so the rows do not depend on each
        // other.
        storeRaw(text);
        EXPECT_TRUE(store().load().empty());
        store().add(ZentikRecentItem::document("/w/Deck.zentik"));
        EXPECT_EQ(urls(store().load()), std::vector<std::string>{"/w/Deck.zentik"});
    }
}

// The JSON has the same form as a list the store reads, but it is saved as a string value and not
// as data, and the type alone makes it unreadable.
TEST_F(ZentikRecentStoreTest, StoredTextInsteadOfDataReadsAsEmpty) {
    standardDefaults().setString(ZentikRecentStore::defaultKey,
                                 R"([{"kind":"workspace","subtitle":"/u","title":"W","url":"file:///u/W"}])");
    EXPECT_TRUE(store().load().empty());
}

TEST_F(ZentikRecentStoreTest, SameLocationReplacesTheOldItemAndItsTitle) {
    store().add(ZentikRecentItem::workspace("/u/a/Work"));
    store().add(ZentikRecentItem::workspace("/u/a/Other"));
    // The path normalises to "/u/a/Work": "x/.." cancels out and the final "." falls away. It
    // therefore matches the first item, replaces it and moves to the front, which leaves two items
    // and not three.
    const ZentikRecentItem renamed("New title", "New subtitle", "/u/a/x/../Work/.",
                                   ZentikRecentKind::workspace);
    const std::vector<ZentikRecentItem> items = store().add(renamed);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].title, "New title");
    EXPECT_EQ(items[0].subtitle, "New subtitle");
    EXPECT_EQ(urls(items), (std::vector<std::string>{"/u/a/Work", "/u/a/Other"}));
    EXPECT_EQ(store().load(), items);
}

TEST_F(ZentikRecentStoreTest, LimitDropsTheOldestAndCutsLongerStoredLists) {
    std::vector<std::string> expected;
    // Thirteen adds against the default limit of 12 push out exactly one item. Inserting at the
    // front of the expected list mirrors the newest-first order.
    for (int index = 1; index <= 13; ++index) {
        const std::string url = "/w/" + std::to_string(index);
        store().add(ZentikRecentItem::workspace(url));
        expected.insert(expected.begin(), url);
    }
    expected.pop_back(); // "/w/1", the oldest
    EXPECT_EQ(urls(store().load()), expected);

    // A higher limit does not bring back "/w/1", because the earlier add had already dropped it
    // from the saved list.
    store(20).save(store(20).load()); // unchanged, 12 items
    store(20).add(ZentikRecentItem::workspace("/w/14"));
    EXPECT_EQ(store(20).load().size(), 13u);
    // Thirteen items are saved at this point. A store with limit 3 returns only the newest three
    // of them.
    EXPECT_EQ(urls(store(3).load()), (std::vector<std::string>{"/w/14", "/w/13", "/w/12"}));
}

// Opening a document in its folder adds the document, the folder and the document again: one list results,
// and adding what is already in front changes nothing on disk.
TEST_F(ZentikRecentStoreTest, SeveralItemsAreAddedInTurnAndAnUnchangedListIsNotWritten) {
    const ZentikRecentItem document = ZentikRecentItem::document("/w/a/Deck.zentik");
    const ZentikRecentItem workspace = ZentikRecentItem::workspace("/w/a");
    store().add(ZentikRecentItem::workspace("/w/b"));
    // Added in turn to a list holding "/w/b", these give document, b; then workspace, document, b;
    // then document, workspace, b.
    const std::vector<ZentikRecentItem> opened{document, workspace, document};

    EXPECT_EQ(urls(store().add(opened)), (std::vector<std::string>{"/w/a/Deck.zentik", "/w/a", "/w/b"}));
    EXPECT_EQ(urls(store().load()), (std::vector<std::string>{"/w/a/Deck.zentik", "/w/a", "/w/b"}));
    const std::filesystem::path defaults = standardDefaults().filePath();
    const auto written = std::filesystem::last_write_time(defaults);
    const std::string text = readFileText(defaults, 1 << 20);
    // Moving the time back by an hour makes a rewrite visible even where file times are too coarse
    // to tell two quick writes apart.
    std::filesystem::last_write_time(defaults, written - std::chrono::hours(1));

    EXPECT_EQ(store().add(opened).size(), 3u);
    // The first of these two adds would put the workspace in front, and the second restores the
    // saved order. No write may happen, so the comparison has to be made on the final list and not
    // after each item.
    EXPECT_EQ(store().add(std::vector{workspace, document}).size(), 3u);
    EXPECT_EQ(std::filesystem::last_write_time(defaults), written - std::chrono::hours(1));
    EXPECT_EQ(readFileText(defaults, 1 << 20), text);
}

TEST_F(ZentikRecentStoreTest, LimitZeroIsAlwaysEmpty) {
    store().add(ZentikRecentItem::workspace("/w/a"));
    EXPECT_TRUE(store(0).load().empty());
    // Adding with limit 0 still writes: the saved "/w/a" is replaced by an empty array, while the
    // key stays.
    EXPECT_TRUE(store(0).add(ZentikRecentItem::workspace("/w/b")).empty());
    EXPECT_EQ(storedText(), "[]");
}

TEST_F(ZentikRecentStoreTest, PathWithSpacesAndAccentsRoundTrips) {
    // In a URL "#" starts a fragment and "?" a query, so these characters, the space and the
    // accented letters must be escaped on saving and restored on loading.
    const ZentikRecentItem item = ZentikRecentItem::document("/u/a/My Work/\xC3\xA9t\xC3\xA9 #1?.zentik");
    store().add(item);
    EXPECT_EQ(store().load(), std::vector{item});
}

TEST_F(ZentikRecentStoreTest, SuitesKeepSeparateListsAndARefusedSuiteUsesTheStandardDefaults) {
    store(12, "team").add(ZentikRecentItem::workspace("/team/W"));
    store().add(ZentikRecentItem::workspace("/standard/W"));
    EXPECT_EQ(urls(store(12, "team").load()), std::vector<std::string>{"/team/W"});
    EXPECT_TRUE(std::filesystem::is_regular_file(home_.configHome() / "zentik" / "team.json"));
    // These names do not get a file of their own. Reading through them shows the list of the
    // standard defaults.
    for (const char* refused : {"defaults", "", "../escape", ".hidden"}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(urls(store(12, std::string(refused)).load()), std::vector<std::string>{"/standard/W"});
    }
}

TEST_F(ZentikRecentStoreTest, ClearRemovesTheList) {
    store().add(ZentikRecentItem::workspace("/w/a"));
    store().clear();
    EXPECT_TRUE(store().load().empty());
    // Clearing removes the key itself, unlike an add with limit 0, which leaves "[]".
    EXPECT_EQ(storedText(), "<none>");
}

TEST_F(ZentikRecentStoreTest, FailuresLeaveTheStoredListAsItWas) {
    store().add(ZentikRecentItem::workspace("/w/a"));
    const std::string before = storedText();
    // A title that is not UTF-8 cannot be encoded: nothing is written.
    store().save({ZentikRecentItem("bad \xFF", "/w", "/w/b", ZentikRecentKind::workspace)});
    EXPECT_EQ(storedText(), before);

    // Defaults that cannot be written: the calls still return normally.
    const std::filesystem::path file = home_.configHome() / "zentik" / "team.json";
    // A directory in the place of the suite's file makes writing it fail. The add still returns
    // the list with the new item, but a later load finds nothing.
    std::filesystem::create_directories(file);
    EXPECT_EQ(store(12, "team").add(ZentikRecentItem::workspace("/w/c")).size(), 1u);
    EXPECT_NO_THROW(store(12, "team").clear());
    EXPECT_TRUE(store(12, "team").load().empty());
}

} // namespace
} // namespace zentik
