/*
 * Checks that a component store survives the trip through JSON and that lookup by id finds the
 * right definition. Stores come either from definition(), which builds them in memory, or from
 * detachedDefinitionJSON(), whose JSON the tests damage or extend before readStore() turns it into
 * a store. Refused reads are gathered as rows of kind, path and key and handed to one shared
 * check.
 */
#include "DesignPersistence/ComponentStore.hpp"

#include "Fixtures/DocumentFixtures.hpp"
#include "Support/JsonReading.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

// The root node's id derives from the component's, so "card" gets the root "card-root"; there are
// no descendants.
ComponentDefinition definition(const std::string& id, const std::string& name) {
    DesignNode root = test_support::makeNode(id + "-root", NodeType::card);
    return ComponentDefinition{CanonicalText(id), name, root, {}};
}

// A card whose links point outside any document: a parent and a child that do not exist anywhere.
Json detachedDefinitionJSON() {
    DesignNode root = test_support::makeNode("card", NodeType::card, "Card");
    root.parentId = NodeID("ghost-parent");
    // "title" is among the descendants below, "missing-child" is not, so one link resolves and the
    // other does not.
    root.children = {NodeID("title"), NodeID("missing-child")};
    DesignNode title = test_support::makeNode("title", NodeType::text, "Title");
    title.parentId = NodeID("card");
    title.authored.text = "Hello";
    return Json{{"id", "card-component"},
                {"name", "Card"},
                {"rootNode", toJSON(root)},
                {"descendants", Json::array({toJSON(title)})}};
}

// `at` is the path the reader starts from and so the prefix of the paths in its errors: starting
// at "components" gives "components.definitions[0]".
ComponentStore readStore(const Json& json, JsonPath at = {}) {
    return fromJSON<ComponentStore>(JsonReader(json, std::move(at)));
}

TEST(ComponentStoreTest, EmptyDefinitionsReadAsTheEmptyStore) {
    const ComponentStore store = readStore(Json{{"definitions", Json::array()}, {"unknown", true}});
    EXPECT_EQ(store, ComponentStore::empty());
    EXPECT_EQ(toJSON(ComponentStore::empty()), (Json{{"definitions", Json::array()}}));
}

TEST(ComponentStoreTest, ReadingRequiresEveryMember) {
    using Row = test_support::RefusedRead;
    std::vector<Row> rows = {
        {"store without definitions", Json::object(), JsonReadErrorKind::missingKey, "components",
         "definitions"},
        {"null definitions", Json{{"definitions", nullptr}}, JsonReadErrorKind::missingValue,
         "components.definitions", std::nullopt},
    };
    for (const char* key : {"id", "name", "rootNode", "descendants"}) {
        // Each round starts from a fresh, complete definition, so the erased key is the single
        // thing wrong with it.
        Json store{{"definitions", Json::array({detachedDefinitionJSON()})}};
        store["definitions"][0].erase(key);
        rows.push_back({std::string("definition without ") + key, store, JsonReadErrorKind::missingKey,
                        "components.definitions[0]", key});
    }
    Json brokenNode{{"definitions", Json::array({detachedDefinitionJSON()})}};
    // The key is present and holds a string, but no node type has that name, hence corrupted data
    // and not a missing key or value.
    brokenNode["definitions"][0]["descendants"][0]["type"] = "widget";
    rows.push_back({"node of unknown type", brokenNode, JsonReadErrorKind::dataCorrupted,
                    "components.definitions[0].descendants[0].type", std::nullopt});

    test_support::expectRefusedReads(rows,
                                     [](const Json& json) { readStore(json, {std::string("components")}); });
}

TEST(ComponentStoreTest, NodesNamingAbsentParentsAndChildrenReadAndWriteUnchanged) {
    Json definitionJSON = detachedDefinitionJSON();
    const Json storeJSON{{"definitions", Json::array({definitionJSON})}};
    const ComponentStore store = readStore(storeJSON);
    ASSERT_EQ(store.definitions.size(), 1U);
    EXPECT_EQ(store.definitions[0].rootNode.parentId, NodeID("ghost-parent"));
    EXPECT_EQ(store.definitions[0].descendants.size(), 1U);
    // Writing must not drop or repair the links to absent nodes.
    EXPECT_EQ(toJSON(store), storeJSON);

    definitionJSON["descendants"] = Json::array();
    EXPECT_TRUE(
        readStore(Json{{"definitions", Json::array({definitionJSON})}}).definitions[0].descendants.empty());
}

TEST(ComponentStoreTest, LookupIsExactAndFindsTheFirstMatch) {
    // Two definitions share the id "card"; the lookup must give the one at index 0, "first card".
    const ComponentStore store{{definition("card", "first card"), definition("button", "button"),
                                definition("card", "second card"),
                                definition("caf" + test_support::composedE, "accented")}};
    struct Row {
        std::string id;
        std::optional<std::string> name;
    };
    // Letter case and outer spaces make a different id, but the decomposed spelling of the
    // accented letter finds the id stored in composed form.
    const std::vector<Row> rows = {
        {"card", "first card"},
        {"button", "button"},
        {"Card", std::nullopt},
        {" card", std::nullopt},
        {"card ", std::nullopt},
        {"", std::nullopt},
        {"caf" + test_support::decomposedE, "accented"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("'" + row.id + "'");
        const ComponentDefinition* found = store[row.id];
        // A row without a name expects a null pointer. The ASSERT in this branch ends the test
        // before a null pointer could be read.
        if (row.name) {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->name, *row.name);
        } else {
            EXPECT_EQ(found, nullptr);
        }
    }
}

TEST(ComponentStoreTest, WriteThenReadGivesAnEqualStore) {
    const Json detached = detachedDefinitionJSON();
    const ComponentStore store{
        {fromJSON<ComponentDefinition>(JsonReader(detached)), definition("empty", "")}};
    // Going through text, and not just through Json values, puts the writer and the parser into
    // the round trip too.
    const JsonDocument reparsed = JsonDocument::parse(writeJSON(toJSON(store)));
    EXPECT_EQ(fromJSON<ComponentStore>(JsonReader(reparsed)), store);
}

} // namespace
} // namespace zentik
