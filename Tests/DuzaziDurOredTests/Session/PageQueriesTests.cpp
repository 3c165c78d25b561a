/*
 * Checks how a node is traced to the listed page above it, whether that page is the active one,
 * and which page lies a number of steps from the active one. pagedState builds the same document
 * for the table tests and takes the active page as its argument. The tables write a missing page
 * as a null pointer, which idOf turns into an empty optional.
 */
#include "DuzaziDurOred/Session/Rules/PageQueries.hpp"

#include "DuzaziDurOred/Session/State/EditorState.hpp"
#include "Fixtures/DocumentFixtures.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace zentik {
namespace {

using test_support::addRootPage;
using test_support::attach;
using test_support::makeNode;
using test_support::makePage;
using test_support::storeUnlinked;

// Pages p1 > frame > rect, p2 > text and an empty p3; beside them a page node "draft" listed as no page (with
// "note" below it) and two groups that are each other's parent.
EditorState pagedState(std::optional<NodeID> activePage) {
    DesignDocument document = DesignDocument::empty("0.1");
    // The pages are listed in this order, and the offset test counts along it.
    for (const char* page : {"p1", "p2", "p3"}) {
        addRootPage(document, makePage(page));
    }
    attach(document, NodeID("p1"), makeNode("frame", NodeType::frame));
    attach(document, NodeID("frame"), makeNode("rect", NodeType::rect));
    attach(document, NodeID("p2"), makeNode("text", NodeType::text));
    // The draft is a page node that the document does not list, so the way up from "note" ends at
    // a page that does not count.
    storeUnlinked(document, makePage("draft"));
    attach(document, NodeID("draft"), makeNode("note", NodeType::text));
    // Each group gets only a parent id, and "loop-a" is stored while "loop-b" does not exist yet.
    // Following the parents from either one never reaches a page.
    DesignNode loopA = makeNode("loop-a", NodeType::group);
    loopA.parentId = NodeID("loop-b");
    storeUnlinked(document, loopA);
    DesignNode loopB = makeNode("loop-b", NodeType::group);
    loopB.parentId = NodeID("loop-a");
    storeUnlinked(document, loopB);

    EditorState state;
    state.view.document = std::move(document);
    state.focus.activePageId = std::move(activePage);
    return state;
}

// Null is tested first, so no NodeID is ever built from a null pointer.
std::optional<NodeID> idOf(const char* id) {
    return id == nullptr ? std::nullopt : std::optional<NodeID>(NodeID(id));
}

// A listed page contains itself, so "p3" has an answer even though it is empty. "loop-a" must give
// no page instead of being followed round without end.
TEST(PageQueriesTest, ContainingPageIsTheListedPageAbove) {
    const EditorState state = pagedState(std::nullopt);
    const struct {
        const char* id;
        const char* page;
    } rows[] = {
        {"rect", "p1"},     {"frame", "p1"},   {"p1", "p1"},         {"text", "p2"},      {"p3", "p3"},
        {"draft", nullptr}, {"note", nullptr}, {"missing", nullptr}, {"loop-a", nullptr},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(containingPageId(state, NodeID(row.id)), idOf(row.page)) << row.id;
    }
}

// In the last row "rect" does lie on "p1", but with no active page there is nothing for it to
// match. "note" and "missing" have no listed page, so they match none either.
TEST(PageQueriesTest, LiesOnActivePageComparesTheNodesPageWithTheActiveOne) {
    const struct {
        const char* active;
        const char* id;
        bool lies;
    } rows[] = {
        {"p1", "rect", true},  {"p1", "p1", true},       {"p1", "text", false},    {"p2", "text", true},
        {"p1", "note", false}, {"p1", "missing", false}, {nullptr, "rect", false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(liesOnActivePage(pagedState(idOf(row.active)), NodeID(row.id)), row.lies)
            << (row.active == nullptr ? "none" : row.active) << " " << row.id;
    }
}

// The position is held within the list: from "p3" at index 2, an offset of -5 would lead to -3 and
// gives "p1", and an offset of 1 stays on "p3". With "draft" active, counting starts at index 0,
// so 2 gives "p3".
TEST(PageQueriesTest, PageAtOffsetStepsFromTheActivePageAndStopsAtTheEnds) {
    const struct {
        const char* active;
        std::int64_t offset;
        const char* page;
    } rows[] = {
        {"p1", 1, "p2"},    {"p2", 1, "p3"}, {"p3", 1, "p3"},    {"p2", -1, "p1"}, {"p1", -1, "p1"},
        {"p3", -5, "p1"},   {"p1", 0, "p1"}, {nullptr, 1, "p2"}, // none active counts from the first
        {"draft", 2, "p3"},                                      // an unlisted page too
    };
    for (const auto& row : rows) {
        EXPECT_EQ(pageAtOffset(pagedState(idOf(row.active)), row.offset), idOf(row.page))
            << (row.active == nullptr ? "none" : row.active) << " " << row.offset;
    }
}

// Without pages there is no first or last one to stop at, so both directions must give an empty
// optional.
TEST(PageQueriesTest, NoPageAtAnyOffsetWithoutPages) {
    EditorState state;
    state.view.document = DesignDocument::empty("0.1");
    EXPECT_EQ(pageAtOffset(state, 1), std::nullopt);
    EXPECT_EQ(pageAtOffset(state, -1), std::nullopt);
}

} // namespace
} // namespace zentik
