/*
 * Checks what may be deleted, from single nodes and pages up to the whole selection. A node is
 * kept when it is locked or when an animation or a prototype link hangs on it or on anything below
 * it. A page is kept when it is the last one or a flow needs it. The selection query builds on
 * both and returns the ids to delete, and whether the selection can be deleted follows from that
 * list being non-empty. The animations and flows are set in the stores directly, beside a small
 * document of two pages.
 */
#include "DuzaziDurOred/Session/Rules/DeletionQueries.hpp"

#include "DuzaziDurOred/Session/State/EditorState.hpp"
#include "Fixtures/DocumentFixtures.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentik {
namespace {

DesignAnimation fadeOf(const std::string& targetId) {
    return DesignAnimation(AnimationID("fade"), std::nullopt, NodeID(targetId), AnimationEffectKind::fade,
                           AnimationTrigger::onPageEnter, 0, AnimationTiming{.delay = 0, .duration = 1}, {});
}

// A flow without a starting page lets a test look at its links alone, because a starting page
// would itself hold that page in place.
PrototypeFlow flowOf(std::optional<NodeID> startingPageId,
                     std::vector<PrototypeConnection> connections = {}) {
    return PrototypeFlow{.id = "flow",
                         .name = "Flow",
                         .startingPageId = std::move(startingPageId),
                         .connections = std::move(connections)};
}

// The link runs from a node to a page, so it can keep two things at once: the node it leaves,
// along with whatever holds that node, and the page it leads to.
PrototypeConnection linkFrom(const std::string& sourceId, const std::string& pageId) {
    return PrototypeConnection{.id = "link",
                               .name = "Link",
                               .sourceId = NodeID(sourceId),
                               .action = PrototypeAction::navigateToPage(NodeID(pageId))};
}

// Pages "p1" (holding the frame "card", which holds "label", and the locked "pinned") and "p2".
EditorState deletablePagesState() {
    EditorState state;
    DesignDocument& document = state.view.document;
    test_support::addRootPage(document, test_support::makePage("p1"));
    test_support::addRootPage(document, test_support::makePage("p2"));
    test_support::attach(document, NodeID("p1"), test_support::makeNode("card", NodeType::frame));
    test_support::attach(document, NodeID("card"), test_support::makeNode("label", NodeType::text));
    DesignNode pinned = test_support::makeNode("pinned", NodeType::rect);
    // The lock is set before the node is moved into the document; after the move the local
    // variable no longer stands for the attached node.
    pinned.authored.isLocked = true;
    test_support::attach(document, NodeID("p1"), std::move(pinned));
    return state;
}

TEST(DeletionQueriesTest, ANodeWithAnAnimationOrALinkInItsSubtreeIsKept) {
    // Only the subtree of "card", which is "card" and "label", is looked at. The first row has an
    // animation, a link and a starting page, but all on the pages, so none counts. The last row's
    // link leaves "pinned", a sibling, and does not count either.
    const struct {
        const char* name;
        std::vector<DesignAnimation> animations;
        std::vector<PrototypeFlow> flows;
        bool dependents;
    } rows[] = {
        {"nothing depends on it", {fadeOf("p2")}, {flowOf(NodeID("p1"), {linkFrom("p2", "p1")})}, false},
        {"its child is animated", {fadeOf("label")}, {}, true},
        {"a link leaves its child", {}, {flowOf(std::nullopt, {linkFrom("label", "p2")})}, true},
        {"a link leaves a node beside it", {}, {flowOf(std::nullopt, {linkFrom("pinned", "p1")})}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EditorState state = deletablePagesState();
        state.stores.animations = row.animations;
        state.stores.prototypes.flows = row.flows;
        EXPECT_EQ(subtreeHasDependents(state, NodeID("card")), row.dependents);
        // "card" is unlocked and is no page, so its dependents alone decide and the two answers
        // must be opposites.
        EXPECT_EQ(canDeleteNode(state, NodeID("card")), !row.dependents);
    }
}

TEST(DeletionQueriesTest, PagesLockedNodesAndMissingNodesAreNoNodesToDelete) {
    const EditorState state = deletablePagesState();
    EXPECT_TRUE(canDeleteNode(state, NodeID("label")));
    EXPECT_FALSE(canDeleteNode(state, NodeID("pinned")));
    // A page is also a node in the document, yet the node rule refuses it; pages have a rule of
    // their own, because another page has to stay.
    EXPECT_FALSE(canDeleteNode(state, NodeID("p1")));
    EXPECT_FALSE(canDeleteNode(state, NodeID("gone")));
}

TEST(DeletionQueriesTest, APageGoesOnlyWhenAnotherStaysAndNoFlowNeedsIt) {
    // Two pages exist in every row, so a refusal comes from a flow or from the id not being a
    // page. One link from "card" to p2 holds both pages: p2 as its destination, and p1 because
    // "card" sits on it.
    const struct {
        const char* name;
        std::vector<PrototypeFlow> flows;
        const char* pageId;
        bool deletable;
    } rows[] = {
        {"another page stays", {}, "p2", true},
        {"a flow starts on it", {flowOf(NodeID("p2"))}, "p2", false},
        {"a link leads to it", {flowOf(std::nullopt, {linkFrom("card", "p2")})}, "p2", false},
        {"a link leaves a node on it", {flowOf(std::nullopt, {linkFrom("card", "p2")})}, "p1", false},
        {"a node is no page", {}, "card", false},
        {"a missing page", {}, "gone", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EditorState state = deletablePagesState();
        state.stores.prototypes.flows = row.flows;
        EXPECT_EQ(canDeletePage(state, NodeID(row.pageId)), row.deletable);
    }

    // With no flows at all, the only thing left to keep this page is that no other would remain.
    EditorState onePage;
    test_support::addRootPage(onePage.view.document, test_support::makePage("only"));
    EXPECT_FALSE(canDeletePage(onePage, NodeID("only")));
}

TEST(DeletionQueriesTest, TheSelectionDeletesALonePageOrItsDeletableNodes) {
    // A page is deleted only when it is selected alone; among nodes it is left out and the nodes
    // go without it. Locked nodes drop out, and the rest keep the order of selection. "label"
    // stays listed although its parent "card" is listed too, so whoever deletes the targets in
    // turn must expect that removing one may take another with it.
    const struct {
        const char* name;
        std::vector<NodeID> selected;
        std::vector<NodeID> targets;
    } rows[] = {
        {"a lone page", {NodeID("p2")}, {NodeID("p2")}},
        {"a page among nodes", {NodeID("p2"), NodeID("card")}, {NodeID("card")}},
        {"the locked node left out",
         {NodeID("pinned"), NodeID("label"), NodeID("card")},
         {NodeID("label"), NodeID("card")}},
        {"nothing deletable", {NodeID("pinned")}, {}},
        {"nothing selected", {}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EditorState state = deletablePagesState();
        state.focus.selection = SelectionState(row.selected);
        EXPECT_EQ(selectionDeletionTargets(state), row.targets);
        // Both answers must agree: the selection can be deleted exactly when at least one target
        // is left after the filtering.
        EXPECT_EQ(canDeleteSelection(state), !row.targets.empty());
    }
}

} // namespace
} // namespace zentik
