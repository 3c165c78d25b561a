/*
 * Checks which animation the timeline shows as selected for a given node selection and active
 * page. A table row becomes an editor state over the same two pages and four fades, and the
 * query's answer is compared with the expected id. In these rows the current choice survives only
 * while its target is selected and on the active page. Otherwise the answer is the selected node's
 * earliest fade in playback order, or nothing.
 */
#include "DuzaziDurOred/Session/Rules/SelectionQueries.hpp"

#include "DuzaziDurOred/Session/State/EditorState.hpp"
#include "Fixtures/DocumentFixtures.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zentik {
namespace {

using test_support::addRootPage;
using test_support::attach;
using test_support::makeNode;
using test_support::makePage;

DesignAnimation fadeOf(const char* id, const char* target, std::int64_t order) {
    return DesignAnimation(AnimationID(id), std::nullopt, NodeID(target), AnimationEffectKind::fade,
                           AnimationTrigger::onPageEnter, order, AnimationTiming{}, {});
}

// Page p1 holds "a" (faded by "a-late" at order 2 and "a-early" at order 1) and "b" (faded by "b-fade"); page
// p2 holds "c" (faded by "c-fade").
EditorState animatedState(const char* activePage, std::vector<NodeID> selection,
                          std::optional<AnimationID> current) {
    DesignDocument document = DesignDocument::empty("0.1");
    addRootPage(document, makePage("p1"));
    addRootPage(document, makePage("p2"));
    attach(document, NodeID("p1"), makeNode("a", NodeType::rect));
    attach(document, NodeID("p1"), makeNode("b", NodeType::rect));
    attach(document, NodeID("p2"), makeNode("c", NodeType::rect));

    EditorState state;
    state.view.document = std::move(document);
    state.focus.activePageId = NodeID(activePage);
    state.focus.selection = SelectionState(selection);
    // The store lists a-late (order 2) ahead of a-early (order 1), so a query that went by
    // position in the store instead of by order would fail the row that selects a with no current
    // choice.
    state.stores.animations = {fadeOf("a-late", "a", 2), fadeOf("a-early", "a", 1), fadeOf("b-fade", "b", 0),
                               fadeOf("c-fade", "c", 0)};
    state.animationTimeline.selectedAnimationId = std::move(current);
    return state;
}

std::vector<NodeID> ids(std::vector<const char*> texts) {
    std::vector<NodeID> result;
    for (const char* text : texts) {
        result.emplace_back(text);
    }
    return result;
}

std::optional<AnimationID> animation(const char* id) {
    // A null id stands for no animation, so the table can write nullptr both for no current choice
    // and for no expected result.
    return id == nullptr ? std::nullopt : std::optional<AnimationID>(AnimationID(id));
}

TEST(SelectionQueriesTest, TheTimelineFollowsThePrimaryNodeOnTheActivePage) {
    // With a and b selected, a current a-late is kept even though a-early plays first; with only b
    // selected it gives way to b-fade. With c selected while p1 is active, even a current c-fade
    // yields nothing, because c sits on p2.
    const struct {
        const char* name;
        const char* activePage;
        std::vector<const char*> selection;
        const char* current;
        const char* synced;
    } rows[] = {
        {"nothing selected", "p1", {}, "b-fade", nullptr},
        {"a page selected", "p1", {"p1"}, "b-fade", nullptr},
        {"first in playback order", "p1", {"a"}, nullptr, "a-early"},
        {"current kept while its target stays selected", "p1", {"a", "b"}, "a-late", "a-late"},
        {"current dropped once its target is not selected", "p1", {"b"}, "a-late", "b-fade"},
        {"current that is gone", "p1", {"a"}, "gone", "a-early"},
        {"primary node off the active page", "p1", {"c"}, "c-fade", nullptr},
        {"primary node on the active page", "p2", {"c"}, nullptr, "c-fade"},
    };
    for (const auto& row : rows) {
        const EditorState state = animatedState(row.activePage, ids(row.selection), animation(row.current));
        EXPECT_EQ(syncedSelectedAnimationId(state), animation(row.synced)) << row.name;
    }
}

} // namespace
} // namespace zentik
