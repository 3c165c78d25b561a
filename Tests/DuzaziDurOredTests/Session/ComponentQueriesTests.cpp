/*
 * Checks what can be read about components from the definition store and the document together.
 * Definitions live in the store, while an instance is known only by two markers in the user info
 * of its nodes. The queries about the selection and about free instance ids therefore look at
 * nodes, and those about summaries and definition ids look at the store. The subtree query copies
 * a branch of the document out as a list of nodes.
 */
#include "DuzaziDurOred/Session/Rules/ComponentQueries.hpp"

#include "DuzaziDurOred/Session/Rules/ComponentInstanceMarkers.hpp"
#include "DuzaziDurOred/Session/State/EditorState.hpp"
#include "Fixtures/DocumentFixtures.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

// Both markers are written under the keys the queries read, so the node counts as part of the
// given instance of the given definition.
DesignNode markedNode(const std::string& id, const std::string& definitionId, const std::string& instanceId) {
    DesignNode node = test_support::makeNode(id, NodeType::rect);
    node.metadata.userInfo.insertOrAssign(CanonicalText(ComponentInstanceMarkers::definitionIdKey),
                                          definitionId);
    node.metadata.userInfo.insertOrAssign(CanonicalText(ComponentInstanceMarkers::instanceIdKey), instanceId);
    return node;
}

// The definition and its root frame share one id here. That is a convenience of the fixture: the
// root is a node of its own and is not attached to any document.
ComponentDefinition definitionOf(const std::string& id, const std::string& name) {
    return ComponentDefinition{
        .id = CanonicalText(id), .name = name, .rootNode = test_support::makeNode(id, NodeType::frame)};
}

// The page "page" holds the frame "card" (holding "label") and "placed", a node of the instance
// "card-instance" of the definition "card".
EditorState componentState() {
    EditorState state;
    DesignDocument& document = state.view.document;
    test_support::addRootPage(document, test_support::makePage("page"));
    test_support::attach(document, NodeID("page"), test_support::makeNode("card", NodeType::frame, "Card"));
    test_support::attach(document, NodeID("card"), test_support::makeNode("label", NodeType::text));
    // Only "placed" carries markers. The frame "card" has the same id as a definition but none of
    // the markers, so selecting it must not report a component.
    test_support::attach(document, NodeID("page"), markedNode("placed", "card", "card-instance"));
    state.stores.components.definitions = {definitionOf("card", "Card"), definitionOf("badge", "Badge")};
    return state;
}

TEST(ComponentQueriesTest, SummariesListTheDefinitionsInStoreOrder) {
    const std::vector<EditorComponentSummary> expected{{.id = CanonicalText("card"), .name = "Card"},
                                                       {.id = CanonicalText("badge"), .name = "Badge"}};
    EXPECT_EQ(componentSummaries(componentState()), expected);
    EXPECT_TRUE(componentSummaries(EditorState{}).empty());
}

TEST(ComponentQueriesTest, TheSelectionsMarkersAreThoseOfItsPrimaryNode) {
    // The last selected node alone decides. Selecting "placed" and then "card" gives nothing,
    // since "card" has no markers and the query does not fall back to the earlier node. A selected
    // id that is not in the document also gives nothing.
    const struct {
        const char* name;
        std::vector<NodeID> selected;
        std::optional<std::string> definitionId;
        std::optional<std::string> instanceId;
    } rows[] = {
        {"an instance's node", {NodeID("placed")}, "card", "card-instance"},
        {"the primary is the last selected", {NodeID("placed"), NodeID("card")}, std::nullopt, std::nullopt},
        {"a node without markers", {NodeID("card")}, std::nullopt, std::nullopt},
        {"a missing node", {NodeID("gone")}, std::nullopt, std::nullopt},
        {"nothing selected", {}, std::nullopt, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EditorState state = componentState();
        state.focus.selection = SelectionState(row.selected);
        EXPECT_EQ(selectedComponentDefinitionId(state), row.definitionId);
        EXPECT_EQ(selectedComponentInstanceId(state), row.instanceId);
    }
}

TEST(ComponentQueriesTest, NewIdsTakeTheFirstFreeNumber) {
    EditorState state = componentState();
    EXPECT_EQ(uniqueComponentDefinitionID(state, "chip"), CanonicalText("chip"));
    EXPECT_EQ(uniqueComponentDefinitionID(state, "card"), CanonicalText("card-2"));
    // The instance id is built from the definition id plus "-instance". "badge" is defined but has
    // no node placed, so its plain form is still free, while "card-instance" is taken by "placed"
    // and goes on to 2.
    EXPECT_EQ(uniqueComponentInstanceID(state, "badge"), "badge-instance");
    EXPECT_EQ(uniqueComponentInstanceID(state, "card"), "card-instance-2");
    // Putting a marker on a node is enough to take an instance id; nothing is registered in the
    // store. After this, 2 is taken as well and the next answer is 3.
    test_support::attach(state.view.document, NodeID("page"),
                         markedNode("placed-2", "card", "card-instance-2"));
    EXPECT_EQ(uniqueComponentInstanceID(state, "card"), "card-instance-3");
}

TEST(ComponentQueriesTest, TheSubtreeComesInPreOrderWithTheRootLetGoOfItsParent) {
    // "placed" sits beside "card" under the same page and must not come along, which leaves the
    // frame and its label.
    const std::vector<DesignNode> nodes = componentSubtree(componentState(), NodeID("card"));
    ASSERT_EQ(nodes.size(), 2U);
    EXPECT_EQ(nodes[0].id, NodeID("card"));
    // In the document "card" has the parent "page". The copy drops that link, as the page is not
    // in the list, while the label keeps its link to "card", which is.
    EXPECT_EQ(nodes[0].parentId, std::nullopt);
    EXPECT_EQ(nodes[1].id, NodeID("label"));
    EXPECT_EQ(nodes[1].parentId, NodeID("card"));
    EXPECT_TRUE(componentSubtree(componentState(), NodeID("gone")).empty());
}

} // namespace
} // namespace zentik
