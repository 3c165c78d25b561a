/*
 * Checks the steps of editing prototype links: getting the flow to edit, finding a free link id,
 * choosing the next order number, and putting the edited flow back into the store as the active
 * one. Most tests start from linkEditsState(), whose two flows have links with related ids, so a
 * search that stops at one flow gives a wrong answer. The order test builds its own flows.
 */
#include "DuzaziDurOred/Session/Rules/PrototypeLinkEdits.hpp"

#include "Fixtures/DocumentFixtures.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

// Links differ only in id, name and order. The state below has no "button" node, as these tests
// need the source only as an id.
PrototypeConnection linkEditsConnection(const std::string& id, std::int64_t order) {
    return PrototypeConnection{.id = PrototypeConnectionID(id),
                               .name = id,
                               .sourceId = NodeID("button"),
                               .trigger = PrototypeTrigger::tap,
                               .action = PrototypeAction::navigateToPage(NodeID("page-2")),
                               .transition = PrototypeTransition::instant,
                               .order = order};
}

// Pages "page-1" and "page-2"; the flows "main" (links "a-to-b" and "a-to-b-2") and "extra" (link
// "a-to-b-3"), "extra" active and starting nowhere.
EditorState linkEditsState() {
    EditorState state;
    state.view.document = DesignDocument::empty("0.1");
    test_support::addRootPage(state.view.document, test_support::makePage("page-1"));
    test_support::addRootPage(state.view.document, test_support::makePage("page-2"));
    state.stores.prototypes.flows = {
        PrototypeFlow{.id = PrototypeFlowID("main"),
                      .name = "Main flow",
                      .startingPageId = NodeID("page-2"),
                      .connections = {linkEditsConnection("a-to-b", 0), linkEditsConnection("a-to-b-2", 1)}},
        PrototypeFlow{.id = PrototypeFlowID("extra"),
                      .name = "Extra",
                      .startingPageId = std::nullopt,
                      .connections = {linkEditsConnection("a-to-b-3", 5)}},
    };
    state.stores.prototypes.activeFlowId = PrototypeFlowID("extra");
    return state;
}

// "extra" has no starting page and gets "page-1", the first page of the document, while its links
// stay as they were. "main" already starts on "page-2" and keeps it.
TEST(PrototypeLinkEdits, TheEditedFlowIsTheActiveOneStartingOnTheFirstPageWhenItStartsNowhere) {
    EditorState state = linkEditsState();
    const PrototypeFlow extra = mutableActivePrototypeFlow(state);
    EXPECT_EQ(extra.id, PrototypeFlowID("extra"));
    EXPECT_EQ(extra.startingPageId, NodeID("page-1"));
    EXPECT_EQ(extra.connections, state.stores.prototypes.flows[1].connections);

    state.stores.prototypes.activeFlowId = PrototypeFlowID("main");
    EXPECT_EQ(mutableActivePrototypeFlow(state).startingPageId, NodeID("page-2"));

    // Without flows a new main flow starts on the first page.
    state.stores.prototypes = PrototypeStore::empty();
    const PrototypeFlow fresh = mutableActivePrototypeFlow(state);
    EXPECT_EQ(fresh.id, PrototypeFlowID("main"));
    EXPECT_EQ(fresh.startingPageId, NodeID("page-1"));
    EXPECT_TRUE(fresh.connections.empty());
}

// A free id comes back unchanged; a taken one gets the first free number. For "a-to-b", the plain
// id and "a-to-b-2" are taken in "main" and "a-to-b-3" in "extra", which leaves "a-to-b-4". A
// search of the active flow alone would find "a-to-b" free, since "extra" holds only "a-to-b-3".
TEST(PrototypeLinkEdits, ALinkIDIsFreeAcrossEveryFlow) {
    const EditorState state = linkEditsState();
    EXPECT_EQ(uniquePrototypeConnectionID(state, "c-to-d"), PrototypeConnectionID("c-to-d"));
    // "a-to-b-2" lies in one flow and "a-to-b-3" in the other.
    EXPECT_EQ(uniquePrototypeConnectionID(state, "a-to-b"), PrototypeConnectionID("a-to-b-4"));
}

// The result is the largest order plus one, whatever the sequence or repeats: 3, 9, -4, 9 give 10.
// Zero is the answer for an empty flow and no lower bound, so -7 and -2 give -1. At the largest
// value adding one would overflow, which is undefined for signed integers, so the value stays and
// a new link then shares its order with an existing one.
TEST(PrototypeLinkEdits, TheNextOrderFollowsTheLargestAndStaysAtTheLargestRepresentable) {
    constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();
    struct Row {
        std::string what;
        std::vector<std::int64_t> orders;
        std::int64_t next;
    };
    const std::vector<Row> rows{
        {"no links", {}, 0},
        {"orders out of turn", {3, 9, -4, 9}, 10},
        {"negative orders only", {-7, -2}, -1},
        {"the largest representable order", {1, largest}, largest},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        PrototypeFlow flow;
        for (std::size_t index = 0; index < row.orders.size(); ++index) {
            // The index keeps the link ids distinct even where two orders are equal.
            flow.connections.push_back(
                linkEditsConnection("link-" + std::to_string(index), row.orders[index]));
        }
        EXPECT_EQ(nextPrototypeConnectionOrder(flow), row.next);
    }
}

TEST(PrototypeLinkEdits, TheEditedFlowReplacesTheFirstOfItsIDOrJoinsTheEndAndBecomesActive) {
    PrototypeStore store = linkEditsState().stores.prototypes;
    // A second flow with the id "main" at index 2 shows which of the two is replaced: it must keep
    // its place and name while index 0 changes.
    store.flows.push_back(PrototypeFlow{.id = PrototypeFlowID("main"), .name = "Second main"});
    PrototypeFlow edited = store.flows[0];
    // Without its links the edited flow differs from the stored one, so the check on flows[0]
    // fails if nothing was replaced.
    edited.connections.clear();

    replaceActivePrototypeFlow(store, edited);
    ASSERT_EQ(store.flows.size(), 3U);
    EXPECT_EQ(store.flows[0], edited);
    EXPECT_EQ(store.flows[2].name, "Second main");
    // "extra" was active before, so the replacement has also switched the active flow.
    EXPECT_EQ(store.activeFlowId, PrototypeFlowID("main"));

    // No stored flow has this id, so the flow is added at index 3 and the count grows from 3 to 4.
    const PrototypeFlow added{.id = PrototypeFlowID("new"), .name = "New"};
    replaceActivePrototypeFlow(store, added);
    ASSERT_EQ(store.flows.size(), 4U);
    EXPECT_EQ(store.flows[3], added);
    EXPECT_EQ(store.activeFlowId, PrototypeFlowID("new"));
}

} // namespace
} // namespace zentik
