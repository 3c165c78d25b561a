/*
 * Checks two queries an editor session answers before it creates a node: which id the new node
 * gets, and whether its parent lays it out in flow or absolutely. The tests build a small document
 * under one root page, start a session from it, and reach the session's internal queries through
 * the access class. Neither query is followed by an edit, so the stored document is only the input
 * here.
 */
#include "DuzaziDurOredTests/EditorSessionFixture.hpp"
#include "DuzaziDurOredTests/EditorSessionTestAccess.hpp"
#include "Fixtures/DocumentFixtures.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::addRootPage;
using test_support::attach;
using test_support::composedE;
using test_support::decomposedE;
using test_support::makeNode;
using test_support::makePage;
using Access = EditorSessionTestAccess;

// Puts a text node for each id directly under a single page. The page takes the id "page" itself,
// so a list of ids is never the whole set of taken ones; the row that asks for "page" with its own
// page depends on that.
DesignDocument newNodesDocument(const std::vector<std::string>& ids) {
    DesignDocument document = DesignDocument::empty("0.1");
    addRootPage(document, makePage("page"));
    for (const std::string& id : ids) {
        attach(document, NodeID("page"), makeNode(id, NodeType::text));
    }
    return document;
}

class EditorSessionNewNodesTest : public test_support::EditorSessionFixture {};

TEST_F(EditorSessionNewNodesTest, UniqueNodeIdTakesTheBaseOrTheFirstFreeNumberFromTwo) {
    struct Row {
        std::vector<std::string> taken;
        std::string base;
        std::string expected;
    };
    // Numbering fills the first gap instead of continuing after the highest number: with "text"
    // and "text-3" taken, the base is refused, 2 is tried and is free, so the result is "text-2"
    // and not "text-4".
    const Row rows[] = {
        {{}, "text", "text"},
        {{"text"}, "text", "text-2"},
        {{"text", "text-2"}, "text", "text-3"},
        {{"text", "text-3"}, "text", "text-2"},
        // The base is used as given: no trimming, no change of case.
        {{"text"}, " Text ", " Text "},
        // Another spelling of a taken id is taken.
        {{composedE}, decomposedE, decomposedE + "-2"},
        {{"page"}, "page", "page-2"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.expected);
        const std::unique_ptr<EditorSession> session = makeSession(bootstrapOf(newNodesDocument(row.taken)));
        EXPECT_EQ(Access::uniqueNodeID(*session, row.base).rawValue(), row.expected);
    }
    // A document without even a page has no taken ids, so the base comes back unchanged.
    const std::unique_ptr<EditorSession> empty = makeSession(bootstrapOf(DesignDocument::empty("0.1")));
    EXPECT_EQ(Access::uniqueNodeID(*empty, "text").rawValue(), "text");
}

TEST_F(EditorSessionNewNodesTest, ChildrenOfRowsAndColumnsArePlacedAbsolutely) {
    DesignDocument document = newNodesDocument({});
    for (const auto& [id, direction] :
         {std::pair{"freeform", LayoutDirection::freeform}, std::pair{"row", LayoutDirection::row},
          std::pair{"column", LayoutDirection::column}}) {
        DesignNode node = makeNode(id, NodeType::frame);
        node.authored.layout.direction = direction;
        attach(document, NodeID("page"), node);
    }
    const std::unique_ptr<EditorSession> session = makeSession(bootstrapOf(document));
    struct Row {
        const char* parent;
        PositioningMode expected;
    };
    // Only the row and column directions give absolute children. The page keeps the direction
    // makePage gave it, and "missing" names no node, which must yield the in-flow default rather
    // than an error.
    const Row rows[] = {
        {"freeform", PositioningMode::inFlow}, {"page", PositioningMode::inFlow},
        {"row", PositioningMode::absolute},    {"column", PositioningMode::absolute},
        {"missing", PositioningMode::inFlow},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.parent);
        EXPECT_EQ(Access::positioningMode(*session, NodeID(row.parent)), row.expected);
    }
}

} // namespace
} // namespace zentik
