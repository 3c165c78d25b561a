/*
 * Checks which nodes TreeWalk enters and leaves, in what order and with which layout entry, on
 * small documents built by hand. walk() runs a Recorder over a document and returns a list of
 * strings, so that nesting, depth and order are compared in one go with a written-out list. Tests
 * that need something else from the visitor define a small struct of their own. One test keeps the
 * walk to the paths down to chosen nodes and takes the whole walk, filtered by restrictedTo(), as
 * the expected result.
 */
#include "DesignInteraction/TreeWalk.hpp"
#include "InteractionTesting.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace zentik {
namespace {

using namespace test_support;

using Events = std::vector<std::string>;

// Records "id@depth" on entry and "/id" on leaving; descends everywhere unless told to stop at an id.
struct Recorder {
    Events events;
    std::string stopAt;

    // The event is stored before the stop check, so the node that stops the walk still appears in
    // the list.
    WalkControl enter(const WalkedNode& walked) {
        events.push_back(walked.node.id.rawValue() + "@" + std::to_string(walked.depth));
        return walked.node.id.rawValue() == stopAt ? WalkControl::stop : WalkControl::intoChildren;
    }
    WalkControl leave(const WalkedNode& walked) {
        events.push_back("/" + walked.node.id.rawValue());
        return WalkControl::pastChildren;
    }
};

// Pages p1 and p2; p1 holds in-flow a, overlay o, absolute s and in-flow b, in that order; a holds a1.
DesignDocument orderDocument() {
    DesignDocument document = pageDocument("p1");
    test_support::addRootPage(document, test_support::makePage("p2"));
    attach(document, "p1", placed("a", 0, 0, 10, 10, NodeType::frame));
    // The floating children stand between the in-flow ones so that stored and drawn order differ:
    // stored a, o, s, b, but drawn a, b, s, o.
    attach(document, "p1", positioned(placed("o", 0, 0, 10, 10), PositioningMode::overlay));
    attach(document, "p1", positioned(placed("s", 0, 0, 10, 10), PositioningMode::absolute));
    attach(document, "p1", placed("b", 0, 0, 10, 10));
    attach(document, "a", placed("a1", 0, 0, 10, 10));
    return document;
}

// A null `within` leaves the walk unrestricted. That differs from a NodesOnPaths to which nothing
// was added, which lets no node through.
Events walk(const DesignDocument& document, WalkOrder order, MissingChild missingChild,
            const std::string& stopAt = {}, const NodesOnPaths* within = nullptr) {
    Recorder recorder{{}, stopAt};
    // Construction and run share one statement, so the temporary ResolvedLayout lives until the
    // walk has ended. It can stay empty because the recorded events hold only ids and depths.
    TreeWalk(document, ResolvedLayout{}, order, missingChild, within).run(recorder);
    return recorder.events;
}

TEST(TreeWalk, ListedOrderTakesPagesAndChildrenAsStored) {
    EXPECT_EQ(walk(orderDocument(), WalkOrder::listed, MissingChild::fail),
              (Events{"p1@0", "a@1", "a1@2", "/a1", "/a", "o@1", "/o", "s@1", "/s", "b@1", "/b", "/p1",
                      "p2@0", "/p2"}));
}

// Pages go from last to first. Under p1 the overlay o comes first, then the absolute s, then the
// in-flow children from last to first, b and a. Only siblings are turned round: a parent is still
// entered before its children and left after them.
TEST(TreeWalk, FrontmostOrderIsTheReverseOfDrawing) {
    EXPECT_EQ(walk(orderDocument(), WalkOrder::frontmostFirst, MissingChild::fail),
              (Events{"p2@0", "/p2", "p1@0", "o@1", "/o", "s@1", "/s", "b@1", "/b", "a@1", "a1@2", "/a1",
                      "/a", "/p1"}));
}

// Nothing may follow "a1@2": a1 and the still open a and p1 get no leave, and p2 is not entered.
TEST(TreeWalk, StopEndsTheWalkAtOnce) {
    EXPECT_EQ(walk(orderDocument(), WalkOrder::listed, MissingChild::fail, "a1"),
              (Events{"p1@0", "a@1", "a1@2"}));
}

// p1 lists x, y, x and the page list names p1 twice: x counts at its first place, behind y.
TEST(TreeWalk, ARepeatedEntryInAListCountsAtItsFirstPlace) {
    DesignDocument document = pageDocument("p1");
    attach(document, "p1", placed("x", 0, 0, 10, 10));
    attach(document, "p1", placed("y", 0, 0, 10, 10, NodeType::frame));
    edit(document, "p1", [](DesignNode& page) { page.children.push_back("x"); });
    document.pages.push_back("p1");

    EXPECT_EQ(walk(document, WalkOrder::listed, MissingChild::fail),
              (Events{"p1@0", "x@1", "/x", "y@1", "/y", "/p1"}));
    // If the last place counted, x would lie in front of y and come first here. The result is as
    // if the repeat were dropped before the order is turned round.
    EXPECT_EQ(walk(document, WalkOrder::frontmostFirst, MissingChild::fail),
              (Events{"p1@0", "y@1", "/y", "x@1", "/x", "/p1"}));
}

// y lists x as well: x is entered once, where the walk first meets it.
TEST(TreeWalk, ANodeListedByTwoParentsIsEnteredOnce) {
    DesignDocument document = pageDocument("p1");
    attach(document, "p1", placed("x", 0, 0, 10, 10));
    attach(document, "p1", placed("y", 0, 0, 10, 10, NodeType::frame));
    // Only the child list of y changes. The edit does not touch the parentId of x, so child lists
    // and parent links disagree from here on.
    edit(document, "y", [](DesignNode& y) { y.children.push_back("x"); });

    EXPECT_EQ(walk(document, WalkOrder::listed, MissingChild::fail),
              (Events{"p1@0", "x@1", "/x", "y@1", "/y", "/p1"}));
    // y lies in front, so x is met below it at depth 2, and the entry for x in p1 is then passed
    // over.
    EXPECT_EQ(walk(document, WalkOrder::frontmostFirst, MissingChild::fail),
              (Events{"p1@0", "y@1", "x@2", "/x", "/y", "/p1"}));
}

// The child lists run from p1 to x to y and back to x. By then x has been entered, so y is left
// without children and the walk ends.
TEST(TreeWalk, ACyclicChildListEnds) {
    DesignDocument document = pageDocument("p1");
    attach(document, "p1", placed("x", 0, 0, 10, 10, NodeType::frame));
    attach(document, "x", placed("y", 0, 0, 10, 10, NodeType::frame));
    edit(document, "y", [](DesignNode& y) { y.children.push_back("x"); });
    for (const WalkOrder order : {WalkOrder::listed, WalkOrder::frontmostFirst}) {
        EXPECT_EQ(walk(document, order, MissingChild::skip),
                  (Events{"p1@0", "x@1", "y@2", "/y", "/x", "/p1"}));
    }
}

// p1 lists a missing id between a and b; the page list names a missing page too.
TEST(TreeWalk, AMissingChildFailsOrIsLeftOut) {
    DesignDocument document = pageDocument("p1");
    // As an overlay, a comes before the in-flow b in both orders, so both skipping walks expect
    // the same events.
    attach(document, "p1", positioned(placed("a", 0, 0, 10, 10), PositioningMode::overlay));
    edit(document, "p1", [](DesignNode& page) { page.children.push_back("ghost"); });
    attach(document, "p1", placed("b", 0, 0, 10, 10));
    // This id comes before p1 in the page list, yet the error below must name ghost: a missing
    // page is passed over even with MissingChild::fail.
    document.pages.insert(document.pages.begin(), "no-page");

    for (const WalkOrder order : {WalkOrder::listed, WalkOrder::frontmostFirst}) {
        try {
            walk(document, order, MissingChild::fail);
            ADD_FAILURE() << "expected childNotFound";
        } catch (const DesignDocumentError& error) {
            EXPECT_EQ(error, DesignDocumentError::childNotFound(NodeID("ghost")));
        }
    }
    EXPECT_EQ(walk(document, WalkOrder::listed, MissingChild::skip),
              (Events{"p1@0", "a@1", "/a", "b@1", "/b", "/p1"}));
    EXPECT_EQ(walk(document, WalkOrder::frontmostFirst, MissingChild::skip),
              (Events{"p1@0", "a@1", "/a", "b@1", "/b", "/p1"}));
}

// Without a leave, nothing is handed back after the children.
TEST(TreeWalk, AVisitorWithoutLeaveSeesEntriesOnly) {
    struct Entries {
        Events events;
        WalkControl enter(const WalkedNode& walked) {
            events.push_back(walked.node.id.rawValue());
            // pastChildren leaves out a1 only; the walk goes on with o, the next sibling of a.
            return walked.node.id.rawValue() == "a" ? WalkControl::pastChildren : WalkControl::intoChildren;
        }
    } entries;
    TreeWalk(orderDocument(), ResolvedLayout{}, WalkOrder::listed, MissingChild::fail).run(entries);
    EXPECT_EQ(entries.events, (Events{"p1", "a", "o", "s", "b", "p2"}));
}

TEST(TreeWalk, HandsEachNodeItsLayoutEntry) {
    const DesignDocument document = orderDocument();
    ResolvedLayout layout = layOut(document);
    // Erasing one entry makes b the case of a node without layout, where the visitor must be
    // handed whatever a lookup of that id gives.
    layout.nodesById.erase(NodeID("b"));
    struct Check {
        const ResolvedLayout& layout;
        std::size_t seen = 0;
        WalkControl enter(const WalkedNode& walked) {
            ++seen;
            EXPECT_EQ(walked.layout, layout[walked.node.id]) << walked.node.id.rawValue();
            return WalkControl::intoChildren;
        }
    } check{layout};
    TreeWalk(document, layout, WalkOrder::frontmostFirst, MissingChild::fail).run(check);
    // Two pages plus a, a1, o, s and b. Without this count, a walk that entered nothing would
    // pass.
    EXPECT_EQ(check.seen, 7U);
}

// orderDocument() with x listed twice under b, first: a repeat counts at its first place there too.
DesignDocument restrictedDocument() {
    DesignDocument document = orderDocument();
    edit(document, "b", [](DesignNode& b) { b.type = NodeType::frame; });
    attach(document, "b", placed("x", 0, 0, 10, 10));
    attach(document, "b", placed("y", 0, 0, 10, 10));
    edit(document, "b", [](DesignNode& b) { b.children.push_back("x"); });
    return document;
}

// The events of the whole walk that concern the named nodes.
Events restrictedTo(const Events& events, const std::vector<std::string>& ids) {
    Events kept;
    for (const std::string& event : events) {
        // "/a1" loses its first character and "a1@2" is cut at the '@', so both give "a1". Ids
        // that start with '/' or contain '@' would be cut wrongly, so the documents used here must
        // avoid them.
        const std::string id = event.front() == '/' ? event.substr(1) : event.substr(0, event.find('@'));
        if (std::find(ids.begin(), ids.end(), id) != ids.end()) {
            kept.push_back(event);
        }
    }
    return kept;
}

// Kept to the paths down to some nodes, a walk meets exactly the nodes on them, as and when the whole walk
// does.
TEST(TreeWalk, AWalkWithinPathsMeetsTheirNodesAsTheWholeWalkDoes) {
    const DesignDocument document = restrictedDocument();
    // Paths are climbed through parentId while a walk descends through child lists. The comparison
    // below means something only if the two agree.
    ASSERT_TRUE(walksAlongParentLinks(document));
    // The empty target must give no events, {"a1"} gives p1, a and a1, and the last target names
    // every node, so there the kept walk equals the whole one.
    const std::vector<std::vector<std::string>> targets{{},
                                                        {"a1"},
                                                        {"o", "b"},
                                                        {"p2"},
                                                        {"s", "a1", "x"},
                                                        {"y", "x"},
                                                        {"p1", "p2", "a", "a1", "o", "s", "b", "x", "y"}};
    for (const std::vector<std::string>& ids : targets) {
        NodesOnPaths onPaths(document);
        std::vector<std::string> onPathIds;
        for (const std::string& id : ids) {
            onPaths.addWithAncestors(*document.find(NodeID(id)));
            // Climbs by hand, so the expectation does not rest on addWithAncestors(): "x" gives x,
            // b, p1. For {"y", "x"} this adds b and p1 twice, which does no harm because
            // restrictedTo() only asks whether an id is present.
            for (const DesignNode* node = document.find(NodeID(id)); node != nullptr;
                 node = node->parentId ? document.find(*node->parentId) : nullptr) {
                onPathIds.push_back(node->id.rawValue());
            }
        }
        for (const WalkOrder order : {WalkOrder::listed, WalkOrder::frontmostFirst}) {
            EXPECT_EQ(walk(document, order, MissingChild::fail, {}, &onPaths),
                      restrictedTo(walk(document, order, MissingChild::fail), onPathIds))
                << testing::PrintToString(ids);
        }
    }
}

// Only a check that passes and keeps its proof lets a walk keep to parent links; a failing check is not
// reported.
TEST(TreeWalk, WalksAlongParentLinksOnlyWhereTheCheckKeepsItsProof) {
    DesignDocument cyclic = orderDocument();
    // a1 is a child of a, so the parent links now loop between the two, while the child lists stay
    // as they were.
    edit(cyclic, "a", [](DesignNode& a) { a.parentId = NodeID("a1"); });
    const struct {
        std::string name;
        DesignDocument document;
        bool expected;
    } rows[] = {
        {"sound", orderDocument(), true},
        {"a node stored under a second key", withoutProofKept(orderDocument()), false},
        {"a parent cycle", cyclic, false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(walksAlongParentLinks(row.document), row.expected) << row.name;
    }
}

} // namespace
} // namespace zentik
