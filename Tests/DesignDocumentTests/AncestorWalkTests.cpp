/*
 * Checks how parent links are followed upwards, first with the plain walk and then with the
 * queries for a nearest match, the outermost ids of a list and the stored chain. Every test builds
 * its own document from chainWithCycle, so none depends on another. That document holds both a
 * proper chain and a parent cycle, so the same queries are tried where the links end at a page and
 * where they never end.
 */
#include "DesignDocument/AncestorWalk.hpp"
#include "Fixtures/DocumentFixtures.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace zentik {
namespace {

using test_support::addRootPage;
using test_support::attach;
using test_support::makeNode;
using test_support::makePage;

// page > frame > group > text, and a loose pair "a" <-> "b" whose parent links go round.
DesignDocument chainWithCycle() {
    // Holds six nodes: four in the chain and two in the loop. The cut-off row in the first test
    // depends on that number, so adding a node here lengthens its expected list.
    DesignDocument document = DesignDocument::empty("1.0");
    addRootPage(document, makePage("page"));
    attach(document, NodeID("page"), makeNode("frame", NodeType::frame));
    attach(document, NodeID("frame"), makeNode("group", NodeType::group));
    attach(document, NodeID("group"), makeNode("text", NodeType::text));
    // The loop is stored directly in the table, with both parent links set beforehand, and no node
    // lists either of the pair as a child.
    DesignNode a = makeNode("a", NodeType::frame);
    DesignNode b = makeNode("b", NodeType::frame);
    a.parentId = NodeID("b");
    b.parentId = NodeID("a");
    document.nodesById.insertOrAssign(a.id, a);
    document.nodesById.insertOrAssign(b.id, b);
    return document;
}

std::vector<std::string> texts(const std::vector<NodeID>& ids) {
    std::vector<std::string> result;
    for (const NodeID& id : ids) {
        result.push_back(id.rawValue());
    }
    return result;
}

TEST(AncestorWalkTests, VisitsParentsNearestFirstAndReportsHowTheWalkEnded) {
    const DesignDocument document = chainWithCycle();
    // `stopAt` is the id at which the visitor ends the walk; `visited` must match in order as well
    // as in content.
    struct Row {
        std::string start;
        std::string stopAt;
        std::vector<std::string> visited;
        AncestorWalkEnd end;
    };
    const std::vector<Row> rows{
        {"text", "", {"group", "frame", "page"}, AncestorWalkEnd::reachedTop},
        {"text", "frame", {"group", "frame"}, AncestorWalkEnd::stoppedByVisitor},
        {"page", "", {}, AncestorWalkEnd::reachedTop},
        {"missing", "", {}, AncestorWalkEnd::reachedTop},
        // As many steps as there are nodes, then the walk is cut.
        {"a", "", {"b", "a", "b", "a", "b", "a"}, AncestorWalkEnd::cutAtCycle},
    };
    for (const Row& row : rows) {
        std::vector<std::string> visited;
        const AncestorWalkEnd end = walkAncestorIds(document, NodeID(row.start), [&](const NodeID& parentId) {
            // Recorded before the stop test, so the id that ends the walk is included: from text
            // with a stop at frame, the list is group, frame.
            visited.push_back(parentId.rawValue());
            return parentId.rawValue() != row.stopAt;
        });
        EXPECT_EQ(visited, row.visited) << row.start;
        EXPECT_EQ(end, row.end) << row.start;
    }
}

TEST(AncestorWalkTests, FindsTheNearestMatchingAncestorAndStopsOnACycle) {
    const DesignDocument document = chainWithCycle();
    // Both chosen ids lie above text, so the first query shows that the nearer one, frame, wins
    // over page.
    const std::unordered_set<NodeID> chosen{NodeID("page"), NodeID("frame")};
    EXPECT_EQ(nearestAncestorId(document, NodeID("text"),
                                [&chosen](const NodeID& id) { return chosen.contains(id); }),
              NodeID("frame"));
    EXPECT_TRUE(hasAncestorAmong(document, NodeID("group"), chosen));
    // The starting node does not count as its own ancestor: only page lies above frame, and page
    // is not in this set.
    EXPECT_FALSE(hasAncestorAmong(document, NodeID("frame"), {NodeID("frame")}));
    // From a the walk meets only b and a, neither of them chosen, so the query has to give up at
    // the cycle and answer false.
    EXPECT_FALSE(hasAncestorAmong(document, NodeID("a"), chosen));

    const auto isFrame = [](const DesignNode& node) { return node.type == NodeType::frame; };
    EXPECT_EQ(nearestSelfOrAncestor(document, NodeID("text"), isFrame)->id, NodeID("frame"));
    // Here the starting node does count, unlike in hasAncestorAmong, so frame is its own match.
    EXPECT_EQ(nearestSelfOrAncestor(document, NodeID("frame"), isFrame)->id, NodeID("frame"));
    // Null covers both an unknown start and, below, a chain in which nothing matches.
    EXPECT_EQ(nearestSelfOrAncestor(document, NodeID("missing"), isFrame), nullptr);
    EXPECT_EQ(nearestSelfOrAncestor(document, NodeID("text"),
                                    [](const DesignNode& node) { return node.type == NodeType::card; }),
              nullptr);
}

TEST(AncestorWalkTests, KeepsTheIdsWithNoOtherOfThemAbove) {
    const DesignDocument document = chainWithCycle();
    struct Row {
        std::vector<NodeID> ids;
        std::vector<std::string> outermost;
    };
    // Results follow the input order, and an id drops out once another listed id is above it. In
    // the second row both copies of text go because page is above them; in the third, missing
    // stays because nothing is found above it.
    const std::vector<Row> rows{
        {{NodeID("text"), NodeID("group"), NodeID("frame")}, {"frame"}},
        {{NodeID("text"), NodeID("page"), NodeID("text")}, {"page"}},
        {{NodeID("group"), NodeID("missing"), NodeID("text")}, {"group", "missing"}},
        // Round a parent cycle, each of the pair lies above the other.
        {{NodeID("a"), NodeID("b")}, {}},
        {{NodeID("a"), NodeID("text")}, {"text"}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(texts(outermostAmong(document, row.ids)), row.outermost);
    }
}

TEST(AncestorWalkTests, ListsStoredAncestorsOutermostFirst) {
    DesignDocument document = chainWithCycle();
    EXPECT_EQ(texts(storedAncestorIds(document, NodeID("text"))),
              (std::vector<std::string>{"page", "frame", "group"}));
    // A parent link to a missing node is not listed.
    DesignNode orphan = makeNode("orphan", NodeType::rect);
    // The link names an id that is not in the table, so the result is empty rather than holding
    // "gone".
    orphan.parentId = NodeID("gone");
    document.nodesById.insertOrAssign(orphan.id, orphan);
    EXPECT_TRUE(storedAncestorIds(document, NodeID("orphan")).empty());
    // Only an upper bound is checked on the cycle: the list may not grow past the number of nodes,
    // now seven with the orphan.
    EXPECT_LE(storedAncestorIds(document, NodeID("a")).size(), document.nodesById.size());
}

} // namespace
} // namespace zentik
