/*
 * Pins down how DesignDocument behaves when its node tree and comments are read and edited: what
 * an edit returns, where ids end up, and what a failure leaves behind. Tests build a small tree
 * with addRootPage and attach, run edits, and compare ids, child lists or a copy taken beforehand.
 * When the final integrity check refuses an edit, addNode and addComment put the document back,
 * while addPage, moveNode, removeNode and resolveComment keep their change. Tests that edit in a
 * row also watch node addresses, and clear integrityProof so that the last check covers the whole
 * document.
 */
#include "DesignDocument/DesignDocument.hpp"
#include "DesignDocumentTests/CommentTesting.hpp"
#include "DesignDocumentTests/DocumentErrorTesting.hpp"
#include "Fixtures/DocumentFixtures.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace zentik {
namespace {

using test_support::addRootPage;
using test_support::attach;
using test_support::makeNode;
using test_support::makePage;
using Error = DesignDocumentError;

// The order of the input is kept, so comparing the result also checks the order of the nodes and
// not just which ones are there.
std::vector<std::string> idsOf(const std::vector<DesignNode>& nodes) {
    std::vector<std::string> ids;
    for (const DesignNode& node : nodes) {
        ids.push_back(node.id.rawValue());
    }
    return ids;
}

// The same for lists of table pointers. They are dereferenced unchecked, so none may be null.
std::vector<std::string> idsOf(const std::vector<NodeTable::ValuePointer>& nodes) {
    std::vector<std::string> ids;
    for (const NodeTable::ValuePointer& node : nodes) {
        ids.push_back(node->id.rawValue());
    }
    return ids;
}

// Reads the stored list itself and does not look the children up, so entries that repeat or name
// no node still show. The id must be in the document, because the result of find is dereferenced
// unchecked.
std::vector<std::string> childIds(const DesignDocument& document, const std::string& id) {
    std::vector<std::string> ids;
    for (const NodeID& child : document.find(NodeID(id))->children) {
        ids.push_back(child.rawValue());
    }
    return ids;
}

// Page "P" with children [A, B]; A holds C.
DesignDocument pageWithSubtree() {
    // Parents go in before their children, and A before B, since the order of the attach calls
    // gives P its list [A, B].
    DesignDocument document = DesignDocument::empty("0.1");
    addRootPage(document, makePage("P"));
    attach(document, NodeID("P"), makeNode("A", NodeType::frame));
    attach(document, NodeID("P"), makeNode("B", NodeType::rect));
    attach(document, NodeID("A"), makeNode("C", NodeType::text));
    return document;
}

// A valid document that turns invalid only through its comment: the blank body fails every final check.
DesignDocument withBlankComment(DesignDocument document) {
    // The comment is stored directly because addComment would refuse a blank body. The document
    // came in by value, so the caller's own is not touched.
    storeComment(document, makeComment("blank", " \n", CommentAnchor::point(Point{})));
    return document;
}

// ---------------------------------------------------------------------------------------------------------------
// Reads

TEST(DocumentTreeReads, ParentAndChildren) {
    DesignDocument document = pageWithSubtree();
    // Having no parent is an ordinary answer for a page and gives an empty result, not an error.
    EXPECT_EQ(document.parent(NodeID("P")), std::nullopt);
    EXPECT_EQ(document.parent(NodeID("C")), document.node(NodeID("A")));
    EXPECT_EQ(idsOf(document.children(NodeID("P"))), (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(document.children(NodeID("C")).empty());
    EXPECT_EQ(document.children(NodeID("A")).front(), *document.node(NodeID("C")));
}

TEST(DocumentTreeReads, Failures) {
    DesignDocument document = pageWithSubtree();
    // Writing to the node table directly gets past the checks of the editing methods, which is how
    // the broken links come about. B now names a parent that does not exist although P still lists
    // B, and P lists a child that does not exist.
    document.nodesById.update(NodeID("B"), [](DesignNode& node) { node.parentId = NodeID("gone"); });
    document.nodesById.update(NodeID("P"), [](DesignNode& node) { node.children.push_back(NodeID("lost")); });
    const DesignDocument before = document;

    // The error tells which lookup failed: an unknown node is reported by its own id, but for a
    // known node with a dangling parent it is the parent's id, "gone", that is reported.
    EXPECT_EQ(documentErrorOf([&] { document.parent(NodeID("x")); }), Error::nodeNotFound("x"));
    EXPECT_EQ(documentErrorOf([&] { document.parent(NodeID("B")); }), Error::parentNotFound("gone"));
    EXPECT_EQ(documentErrorOf([&] { document.children(NodeID("x")); }), Error::nodeNotFound("x"));
    // Existing children do not save a list that names a missing one.
    EXPECT_EQ(documentErrorOf([&] { document.children(NodeID("P")); }), Error::childNotFound("lost"));
    // Reads that throw must leave the document unchanged too.
    EXPECT_EQ(document, before);
}

// ---------------------------------------------------------------------------------------------------------------
// addNode

TEST(AddNode, IndexIsClampedToTheChildList) {
    // The list starts as [A, B], so places 0 to 2 are valid. An index of -5 becomes 0 and 99
    // becomes 2, while no index at all means the end.
    struct Row {
        std::optional<std::int64_t> index;
        std::vector<std::string> children;
    };
    const std::vector<Row> rows = {
        {-5, {"X", "A", "B"}}, {0, {"X", "A", "B"}},  {1, {"A", "X", "B"}},
        {2, {"A", "B", "X"}},  {99, {"A", "B", "X"}}, {std::nullopt, {"A", "B", "X"}},
    };
    for (const Row& row : rows) {
        // A fresh document for each row, as a second X in the same one would be refused as a
        // duplicate id.
        DesignDocument document = pageWithSubtree();
        DesignNode node = makeNode("X", NodeType::rect);
        node.parentId = NodeID("elsewhere"); // replaced by the parent it is added to
        document.addNode(node, NodeID("P"), row.index);
        EXPECT_EQ(childIds(document, "P"), row.children) << (row.index ? std::to_string(*row.index) : "none");
        EXPECT_EQ(document.find(NodeID("X"))->parentId, std::optional<NodeID>(NodeID("P")));
    }
}

TEST(AddNode, FailuresLeaveTheDocumentAsItWas) {
    // The document is held as a function, so the row that needs an invalid one can build it
    // differently from the rest.
    struct Row {
        std::string name;
        std::function<DesignDocument()> document;
        DesignNode node;
        std::string parent;
        Error expected;
    };
    DesignNode page = makePage("Q");
    // The first row breaks two rules at once and so fixes their order: the taken id is reported
    // before the parent that does not exist. In the last row the addition itself is fine and the
    // final check fails on the old blank comment, so the new node has to be taken out again.
    const std::vector<Row> rows = {
        {"id taken, parent missing", pageWithSubtree, makeNode("B", NodeType::rect), "missing",
         Error::duplicateNodeID("B")},
        {"parent missing", pageWithSubtree, makeNode("X", NodeType::rect), "missing",
         Error::parentNotFound("missing")},
        {"page-type node", pageWithSubtree, page, "A", Error::invalidParentForPage("Q")},
        {"under a text", pageWithSubtree, makeNode("X", NodeType::rect), "C",
         Error::textCannotHaveChildren("C")},
        {"document already invalid", [] { return withBlankComment(pageWithSubtree()); },
         makeNode("X", NodeType::rect), "A", Error::emptyCommentBody("blank")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DesignDocument document = row.document();
        const DesignDocument before = document;
        EXPECT_EQ(documentErrorOf([&] { document.addNode(row.node, NodeID(row.parent)); }), row.expected);
        EXPECT_EQ(document, before);
    }
}

// The rollback restores the parent as it was: an entry it already held for the new id stays.
TEST(AddNode, RollbackKeepsTheParentsEarlierEntries) {
    DesignDocument document = withBlankComment(pageWithSubtree());
    // A's list becomes [C, X] while no node X exists yet. Adding X at 0 makes it [X, C, X], and
    // undoing that by dropping every X would leave [C], losing the entry that was there before.
    document.nodesById.update(NodeID("A"), [](DesignNode& node) { node.children.push_back(NodeID("X")); });
    const DesignDocument before = document;
    EXPECT_EQ(documentErrorOf([&] { document.addNode(makeNode("X", NodeType::rect), NodeID("A"), 0); }),
              Error::emptyCommentBody("blank"));
    EXPECT_EQ(document, before);
    EXPECT_EQ(childIds(document, "A"), (std::vector<std::string>{"C", "X"}));
}

// A run of additions under one parent in a checked document grows the parent's list where it lies, once the
// document holds the only copy of the parent; copies taken along the way keep their lists.
TEST(AddNode, ChildrenAddedInARowLeaveEarlierCopiesAlone) {
    DesignDocument document = pageWithSubtree();
    // Starts the run from a checked document, the state in which additions are expected to grow
    // the list in place.
    document.validateTreeIntegrity();
    std::vector<std::string> expected = {"C"};
    std::vector<std::pair<DesignDocument, std::vector<std::string>>> copies;
    // Mixes appending, inserting and clamping. From [C], round 0 appends new-0, round 1 puts new-1
    // in front, round 2 gives [new-1, new-2, C, new-0], and round 3 asks for 99 and lands at the
    // end, place 4.
    const std::optional<std::int64_t> indexes[] = {std::nullopt, 0, 1, 99, std::nullopt, 2};
    for (int round = 0; round < 30; ++round) {
        // Rounds 0, 10 and 20 take a copy together with the list expected at that moment. The copy
        // shares A with the document, so the addition that follows has to leave the shared A
        // alone.
        if (round % 10 == 0) {
            copies.emplace_back(document, expected);
        }
        const NodeID id("new-" + std::to_string(round));
        const std::optional<std::int64_t> index = indexes[round % 6];
        // The address is noted after any copy is taken and just before the edit. If find gives the
        // same address afterwards, the node was changed where it lay.
        const DesignNode* parentBefore = document.find(NodeID("A"));
        document.addNode(makeNode(id.rawValue(), NodeType::rect), NodeID("A"), index);
        // Mirrors the clamping of addNode at the upper end. No index in the table is negative, so
        // the cast to an unsigned type is harmless here.
        const std::size_t place =
            index ? std::min<std::size_t>(static_cast<std::size_t>(*index), expected.size())
                  : expected.size();
        expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(place), id.rawValue());
        ASSERT_EQ(childIds(document, "A"), expected) << round;
        // The rounds that took a copy are left out, because there a new address for the parent is
        // what keeps the copy's list intact.
        if (round % 10 != 0) {
            EXPECT_EQ(document.find(NodeID("A")), parentBefore) << "the list was copied in round " << round;
        }
    }
    for (const auto& [copy, children] : copies) {
        EXPECT_EQ(childIds(copy, "A"), children);
    }
    // Without the proof, the check cannot rest on what earlier edits established and goes through
    // the whole document, so a bad link left by an in-place edit would show.
    document.integrityProof.clear();
    EXPECT_EQ(integrityError(document), std::nullopt);
}

// A child the check refuses is taken out of a list that grew in place, whether the document alone held the
// parent or a copy of the document shares it (which keeps its list), and later checks trust nothing it left.
TEST(AddNode, ARefusedChildLeavesAListThatGrewInPlaceAsItWas) {
    // Each row is an addition that passes the lookup of id and parent but breaks a rule about the
    // node or its place.
    struct Row {
        std::string name;
        std::string parent;
        DesignNode node;
        Error expected;
    };
    DesignNode constrained = makeNode("X", NodeType::rect);
    // A constraint to the right is refused inside R, which lays its children out in a row, so the
    // same node would be judged differently under a freeform parent.
    constrained.authored.layout.constraints.horizontal = HorizontalConstraint::right;
    const std::vector<Row> rows = {
        {"under a text", "C", makeNode("X", NodeType::rect), Error::textCannotHaveChildren("C")},
        {"image without asset", "A", makeNode("X", NodeType::image), Error::imageMissingAsset("X")},
        {"constraints in a row", "R", constrained,
         Error::invalidConstraints(
             "X", "Constraints apply only inside freeform containers or to absolute/overlay children.")},
    };
    for (const Row& row : rows) {
        for (const bool parentShared : {false, true}) {
            SCOPED_TRACE(row.name + (parentShared ? ", parent shared with a copy" : ""));
            DesignDocument document = pageWithSubtree();
            DesignNode rowNode = makeNode("R", NodeType::row);
            // The direction is set along with the node type so that R is itself a valid row and
            // the check before the addition passes.
            rowNode.authored.layout.direction = LayoutDirection::row;
            attach(document, NodeID("P"), rowNode);
            document.validateTreeIntegrity();
            // The first addition copies the parent; the refused one would grow it in place.
            if (row.parent != "C") {
                document.addNode(makeNode("first", NodeType::rect), NodeID(row.parent));
            } else {
                // C is a text and would refuse a first child, so an empty update stands in for
                // that addition. The check is run again because the table was written outside the
                // editing methods.
                document.nodesById.update(NodeID("C"), [](DesignNode&) {});
                document.validateTreeIntegrity();
            }
            // The state is kept as text and not as a copy of the document. A copy would share the
            // parent's node and turn the unshared case into the shared one.
            const std::string before = writeJSON(toJSON(document));
            std::optional<DesignDocument> copy;
            if (parentShared) {
                // Taken only in the shared case, and just before the refused addition, so that
                // document and copy hold the same parent node when it runs.
                copy = document;
            }
            // Index 0 puts the refused child in front of the existing ones, so undoing it has to
            // take out the first entry and not merely shorten the list.
            EXPECT_EQ(documentErrorOf([&] { document.addNode(row.node, NodeID(row.parent), 0); }),
                      row.expected);
            EXPECT_EQ(writeJSON(toJSON(document)), before);
            if (copy) {
                EXPECT_EQ(writeJSON(toJSON(*copy)), before);
            }

            // A list edited behind the log's back would pass unseen if the refused insertion were still
            // trusted.
            document.nodesById.update(NodeID("B"),
                                      [](DesignNode& node) { node.children.push_back(NodeID("ghost")); });
            // B had no part in the refused addition, so "ghost" is found only if the check looks
            // beyond the parent and child of that addition.
            EXPECT_EQ(integrityError(document), Error::childNotFound("ghost"));
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// addPage

TEST(AddPage, AppendsAValidPage) {
    DesignDocument document = pageWithSubtree();
    document.addPage(makePage("Q"));
    // The new page goes behind the existing one, so the order of pages is the order in which they
    // were added.
    EXPECT_EQ(document.pages, (std::vector<NodeID>{NodeID("P"), NodeID("Q")}));
    EXPECT_EQ(document.node(NodeID("Q")), makePage("Q"));
}

TEST(AddPage, PreconditionFailuresChangeNothing) {
    // Wrong in two ways, being no page and having a parent. The expected error shows that the type
    // is judged first.
    DesignNode frameWithParent = makeNode("F", NodeType::frame);
    frameWithParent.parentId = NodeID("P");
    DesignNode pageWithParent = makePage("Q");
    pageWithParent.parentId = NodeID("P");
    // The last row takes the id of a frame: pages and other nodes share one set of ids, so a page
    // cannot reuse the id of a node deep in the tree.
    const std::vector<std::pair<DesignNode, Error>> rows = {
        {frameWithParent, Error::rootMustBePage("F")},
        {pageWithParent, Error::pageCannotHaveParent("Q")},
        {makePage("A"), Error::duplicateNodeID("A")},
    };
    for (const auto& row : rows) {
        DesignDocument document = pageWithSubtree();
        const DesignDocument before = document;
        EXPECT_EQ(documentErrorOf([&] { document.addPage(row.first); }), row.second);
        EXPECT_EQ(document, before);
    }
}

TEST(AddPage, IntegrityFailureKeepsThePage) {
    DesignDocument document = pageWithSubtree();
    DesignNode page = makePage("Q");
    // Nothing is wrong with the page's own type, parent or id, so it passes the preconditions and
    // is stored. Only the integrity check afterwards notices that its child does not exist.
    page.children.push_back(NodeID("missing"));
    // Unlike addNode, addPage does not undo the insertion: the error is thrown and the page stays
    // both in the page list and in the node table.
    EXPECT_EQ(documentErrorOf([&] { document.addPage(page); }), Error::childNotFound("missing"));
    EXPECT_EQ(document.pages, (std::vector<NodeID>{NodeID("P"), NodeID("Q")}));
    EXPECT_EQ(document.node(NodeID("Q")), page);
}

// ---------------------------------------------------------------------------------------------------------------
// moveNode

// Page "P" with frames "from" (children c0 ... c<count - 1>) and "to" (empty).
DesignDocument pageWithTwoFrames(int count) {
    DesignDocument document = DesignDocument::empty("0.1");
    addRootPage(document, makePage("P"));
    attach(document, NodeID("P"), makeNode("from", NodeType::frame));
    attach(document, NodeID("P"), makeNode("to", NodeType::frame));
    // The children are leaves, so moving or removing one of them concerns a single node. A count
    // of 0 leaves "from" empty.
    for (int index = 0; index < count; ++index) {
        attach(document, NodeID("from"), makeNode("c" + std::to_string(index), NodeType::rect));
    }
    return document;
}

// Moves out of the end of one list into another change both lists where they lie once the document holds the
// only copies, and copies taken along the way keep theirs.
TEST(MoveNode, MovesInARowLeaveEarlierCopiesAlone) {
    // Twelve children and eight moves, so "from" never runs empty and four children are left at
    // the end.
    DesignDocument document = pageWithTwoFrames(12);
    document.validateTreeIntegrity();
    std::vector<std::string> from = childIds(document, "from");
    std::vector<std::string> to;
    std::vector<std::tuple<DesignDocument, std::vector<std::string>, std::vector<std::string>>> copies;
    // Children leave from the end, so the first four rounds move c11, c10, c9 and c8. The list of
    // "to" grows as [c11], then [c11, c10] with 99 clamped to 1, then [c11, c9, c10], then [c8,
    // c11, c9, c10].
    const std::int64_t indexes[] = {0, 99, 1, 0};
    for (int round = 0; round < 8; ++round) {
        // Rounds 0, 3 and 6 take a copy that shares both frames, so in those rounds the addresses
        // of the frames are free to change.
        if (round % 3 == 0) {
            copies.emplace_back(document, from, to);
        }
        // Mostly the last entry; now and then one further in.
        const std::size_t taken = round == 5 ? from.size() - 3 : from.size() - 1;
        // In round 5 seven children are left, c0 to c6, so place 4 picks c4 and the entries c5 and
        // c6 behind it have to close the gap.
        const std::string id = from[taken];
        from.erase(from.begin() + static_cast<std::ptrdiff_t>(taken));
        const std::int64_t index = indexes[round % 4];
        to.insert(to.begin() + std::min<std::ptrdiff_t>(index, static_cast<std::ptrdiff_t>(to.size())), id);
        // Both frames are noted, because a move writes two lists and either one could be copied
        // without need.
        const DesignNode* fromBefore = document.find(NodeID("from"));
        const DesignNode* toBefore = document.find(NodeID("to"));

        document.moveNode(NodeID(id), NodeID("to"), index);
        ASSERT_EQ(childIds(document, "from"), from) << round;
        ASSERT_EQ(childIds(document, "to"), to) << round;
        // The link upwards has to follow the lists; a child listed under "to" that still named
        // "from" would be an inconsistent tree.
        EXPECT_EQ(document.find(NodeID(id))->parentId, NodeID("to"));
        if (round % 3 != 0) {
            EXPECT_EQ(document.find(NodeID("from")), fromBefore) << "copied in round " << round;
            EXPECT_EQ(document.find(NodeID("to")), toBefore) << "copied in round " << round;
        }
    }
    for (const auto& [copy, fromThen, toThen] : copies) {
        EXPECT_EQ(childIds(copy, "from"), fromThen);
        EXPECT_EQ(childIds(copy, "to"), toThen);
    }
    // Clearing the proof makes the last check judge both lists afresh, not by what the moves
    // recorded about them.
    document.integrityProof.clear();
    EXPECT_EQ(integrityError(document), std::nullopt);
}

// Removals of the last children change the list where it lies, as moves do, and copies keep theirs.
TEST(RemoveNode, RemovalsInARowLeaveEarlierCopiesAlone) {
    // Eight children and six removals leave c0 and c1. Copies are taken in rounds 0 and 3, and in
    // the other rounds the frame must keep its address.
    DesignDocument document = pageWithTwoFrames(8);
    document.validateTreeIntegrity();
    std::vector<std::string> from = childIds(document, "from");
    std::vector<std::pair<DesignDocument, std::vector<std::string>>> copies;
    for (int round = 0; round < 6; ++round) {
        if (round % 3 == 0) {
            copies.emplace_back(document, from);
        }
        const DesignNode* fromBefore = document.find(NodeID("from"));
        const std::string id = from.back();
        from.pop_back();
        // The removed node has no children, so the result holds that one node and nothing else.
        EXPECT_EQ(idsOf(document.removeNode(NodeID(id))), std::vector<std::string>{id});
        ASSERT_EQ(childIds(document, "from"), from) << round;
        if (round % 3 != 0) {
            EXPECT_EQ(document.find(NodeID("from")), fromBefore) << "copied in round " << round;
        }
    }
    for (const auto& [copy, fromThen] : copies) {
        EXPECT_EQ(childIds(copy, "from"), fromThen);
    }
    document.integrityProof.clear();
    EXPECT_EQ(integrityError(document), std::nullopt);
}

// A list that names the child twice (which the check lets pass) lets go of every entry on a move or a
// removal, whether the repetition was read from a file or written since the last full check.
TEST(MoveNode, RepeatedEntriesAllLeave) {
    // The flag checkedInFull tells whether the repeated entry goes through a complete check or
    // only through one that still has the earlier proof to build on; removes picks between
    // removeNode and moveNode.
    struct Row {
        std::string name;
        bool checkedInFull;
        bool removes;
        std::vector<std::string> to;
    };
    const std::vector<Row> rows = {{"checked in full, moved", true, false, {"c3", "c2"}},
                                   {"written after a check, moved", false, false, {"c3", "c2"}},
                                   {"checked in full, removed", true, true, {"c2"}},
                                   {"written after a check, removed", false, true, {"c2"}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DesignDocument document = pageWithTwoFrames(4);
        document.validateTreeIntegrity();
        // Turns [c0, c1, c2, c3] into [c0, c3, c1, c2, c3], with one c3 at the end and one further
        // in. An edit that takes off just the last entry would leave the other behind.
        document.nodesById.update(NodeID("from"), [](DesignNode& node) {
            node.children.insert(node.children.begin() + 1, NodeID("c3"));
        });
        // Dropping the proof forces the next check to read everything, as for a document that has
        // just been loaded. Otherwise the proof from before the update remains in use.
        if (row.checkedInFull) {
            document.integrityProof.clear();
        }
        ASSERT_EQ(integrityError(document), std::nullopt);
        // A first move makes the table the lists' only holder, so the second edit could work in place.
        document.moveNode(NodeID("c2"), NodeID("to"), 0);
        // At this point "from" reads [c0, c3, c1, c3] and "to" reads [c2]. Moving c3 to the front
        // gives [c3, c2], while removing it leaves [c2]; both entries must vanish from "from"
        // either way.
        if (row.removes) {
            document.removeNode(NodeID("c3"));
        } else {
            document.moveNode(NodeID("c3"), NodeID("to"), 0);
        }
        EXPECT_EQ(childIds(document, "from"), (std::vector<std::string>{"c0", "c1"}));
        EXPECT_EQ(childIds(document, "to"), row.to);
        document.integrityProof.clear();
        EXPECT_EQ(integrityError(document), std::nullopt);
    }
}

// The node must exist and have a parent; a move the check refuses stays, and later checks trust nothing of
// the lists it changed in place.
TEST(MoveNode, Failures) {
    DesignDocument document = pageWithTwoFrames(3);
    const DesignDocument before = document;
    EXPECT_EQ(documentErrorOf([&] { document.moveNode(NodeID("x"), NodeID("to"), 0); }),
              Error::nodeNotFound("x"));
    // A page has no parent to be moved away from, so it is refused before the target is changed in
    // any way.
    EXPECT_EQ(documentErrorOf([&] { document.moveNode(NodeID("P"), NodeID("to"), 0); }),
              Error::invalidParentForPage("P"));
    // Both failures above are preconditions, and those change nothing. The refusals further down
    // come from the check after the move and leave their mark.
    EXPECT_EQ(document, before);

    struct Row {
        std::string name;
        std::string node;
        std::string parent;
        Error expected;
    };
    // In the second row "from" holds [c1, c2] when it is moved under its own child c2. The two
    // then form a loop that no page leads to, and c1 is the node the check names as unreachable.
    const std::vector<Row> rows = {
        {"under a text", "c1", "text", Error::textCannotHaveChildren("text")},
        {"into its own subtree", "from", "c2", Error::unreachableNode("c1")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Every row starts from a new tree, since the refused move of the row before is still in
        // the old one.
        document = pageWithTwoFrames(3);
        attach(document, NodeID("to"), makeNode("text", NodeType::text));
        document.validateTreeIntegrity();
        document.moveNode(NodeID("c0"), NodeID("to"), 0); // the lists are the table's own from here on
        EXPECT_EQ(documentErrorOf([&] { document.moveNode(NodeID(row.node), NodeID(row.parent), 0); }),
                  row.expected);
        EXPECT_EQ(document.find(NodeID(row.node))->parentId, NodeID(row.parent));
        // A proof that still held would let the next check pass over the lists this refused move
        // has just changed.
        EXPECT_FALSE(document.integrityProof.holds());
    }
}

// ---------------------------------------------------------------------------------------------------------------
// removeNode

TEST(RemoveNode, RemovesAPageAndItsSubtreeInPreorder) {
    DesignDocument document = pageWithSubtree();
    const DesignDocument before = document;
    const std::vector<DesignNode> removed = document.removeNode(NodeID("P"));
    // C comes before B because the subtree of A is finished before its next sibling is visited.
    EXPECT_EQ(idsOf(removed), (std::vector<std::string>{"P", "A", "C", "B"}));
    EXPECT_EQ(removed[0], *before.node(NodeID("P"))); // as stored before the removal
    EXPECT_TRUE(document.pages.empty());
    EXPECT_EQ(document.nodesById.size(), 0u);
}

TEST(RemoveNode, UnlinksTheNodeAndDropsCommentsPinnedToRemovedNodes) {
    DesignDocument document = pageWithSubtree();
    // Covers the live and the orphaned kinds of anchor that name a node, spread over A and its
    // child C. A comment has to go even when it is pinned to a descendant and not to the node
    // passed in.
    const std::vector<CommentAnchor> pinnedToRemoved = {
        CommentAnchor::node(NodeID("A")),
        CommentAnchor::pointOnNode(Point{1, 1}, NodeID("C")),
        CommentAnchor::rectOnNode(Rect{0, 0, 1, 1}, NodeID("A")),
        CommentAnchor::orphanedNode(NodeID("C")),
        CommentAnchor::orphanedPoint(Point{2, 2}, NodeID("A")),
        CommentAnchor::orphanedRect(Rect{0, 0, 2, 2}, NodeID("C")),
    };
    for (std::size_t index = 0; index < pinnedToRemoved.size(); ++index) {
        storeComment(document, makeComment("gone-" + std::to_string(index), "x", pinnedToRemoved[index]));
    }
    // These four stay: two anchors name no node at all, and the other two name B and P, which
    // outlive the removal. P loses a child but is not removed itself.
    storeComment(document, makeComment("point", "x", CommentAnchor::point(Point{3, 3})));
    storeComment(document, makeComment("rect", "x", CommentAnchor::rect(Rect{0, 0, 3, 3})));
    storeComment(document, makeComment("other", "x", CommentAnchor::node(NodeID("B"))));
    storeComment(document, makeComment("other-orphan", "x", CommentAnchor::orphanedNode(NodeID("P"))));

    EXPECT_EQ(idsOf(document.removeNode(NodeID("A"))), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(childIds(document, "P"), (std::vector<std::string>{"B"}));
    EXPECT_FALSE(document.contains(NodeID("A")));
    EXPECT_FALSE(document.contains(NodeID("C")));
    std::vector<std::string> kept;
    for (const auto& [key, comment] : document.comments) {
        kept.push_back(key.raw());
    }
    // Stored as point, rect, other, other-orphan, but the container is walked in the order of its
    // keys, hence the alphabetical list.
    EXPECT_EQ(kept, (std::vector<std::string>{"other", "other-orphan", "point", "rect"}));
}

TEST(RemoveNode, PreconditionFailuresChangeNothing) {
    DesignDocument document = pageWithSubtree();
    // P still lists B, but the parent B names does not exist. The removal needs that parent in
    // order to unlink B, so it stops before taking anything out.
    document.nodesById.update(NodeID("B"), [](DesignNode& node) { node.parentId = NodeID("gone"); });
    const DesignDocument before = document;
    EXPECT_EQ(documentErrorOf([&] { document.removeNode(NodeID("x")); }), Error::nodeNotFound("x"));
    EXPECT_EQ(documentErrorOf([&] { document.removeNode(NodeID("B")); }), Error::parentNotFound("gone"));
    EXPECT_EQ(document, before);
}

TEST(RemoveNode, IntegrityFailureKeepsTheRemoval) {
    // The blank comment is pinned to a bare point, so removing A does not drop it along the way
    // and it is still there to fail the final check.
    DesignDocument document = withBlankComment(pageWithSubtree());
    EXPECT_EQ(documentErrorOf([&] { document.removeNode(NodeID("A")); }), Error::emptyCommentBody("blank"));
    EXPECT_FALSE(document.contains(NodeID("A")));
    EXPECT_FALSE(document.contains(NodeID("C")));
    EXPECT_EQ(childIds(document, "P"), (std::vector<std::string>{"B"}));
}

TEST(RemoveNode, RepeatedEntriesAreRemovedOnce) {
    DesignDocument document = test_support::duplicatedChildren(40);
    // Adds an entry for page-1 to the page list, which the removal has to clear completely and not
    // just at the first match.
    document.pages.push_back(NodeID("page-1"));
    const std::vector<DesignNode> removed = document.removeNode(NodeID("page-1"));
    // The count is the page plus 40 frames, each reported once: frame-0 follows the page at place
    // 1 and frame-39 closes the list at place 40.
    ASSERT_EQ(removed.size(), 41u);
    EXPECT_EQ(removed[1].id, NodeID("frame-0"));
    EXPECT_EQ(removed[40].id, NodeID("frame-39"));
    EXPECT_TRUE(document.pages.empty()); // every occurrence goes
    EXPECT_EQ(document.nodesById.size(), 0u);
}

TEST(RemoveNode, CyclicChildListsEnd) {
    // P -> X -> Y, and Y lists X again (with X naming P as its parent, the document is invalid).
    DesignDocument document = DesignDocument::empty("0.1");
    addRootPage(document, makePage("P"));
    attach(document, NodeID("P"), makeNode("X", NodeType::frame));
    attach(document, NodeID("X"), makeNode("Y", NodeType::frame));
    // A direct update adds only the entry in Y's list and leaves X's parent as P, which is what
    // makes the loop.
    document.nodesById.update(NodeID("Y"), [](DesignNode& node) { node.children.push_back(NodeID("X")); });
    // The walk takes X, then Y, then meets X again and has to recognise it, or it would never end.
    EXPECT_EQ(idsOf(document.removeNode(NodeID("X"))), (std::vector<std::string>{"X", "Y"}));
    // The loop left together with X and Y, so the remaining document is valid. The check at the
    // end of the removal judges the result and not the state before it.
    EXPECT_EQ(integrityError(document), std::nullopt);
}

// A chain this deep would overflow the call stack of a recursive collection.
TEST(RemoveNode, VeryDeepChain) {
    DesignDocument document = test_support::deep(100'000);
    // The count is column-0 and the 100,000 nodes below it; a single node remains in the table.
    EXPECT_EQ(document.removeNode(NodeID("column-0")).size(), 100'001u);
    EXPECT_EQ(document.nodesById.size(), 1u);
}

// Many ids at once: each parent's list is written once, an id inside an earlier one's subtree goes with it,
// and a missing id changes nothing.
TEST(RemoveNodes, RemovesEverySubtreeInOneCall) {
    // After the additions P holds [A, B, F] and A holds [C, D, E], which gives the call children
    // of two different parents to unlink.
    DesignDocument document = pageWithSubtree();
    attach(document, NodeID("A"), makeNode("D", NodeType::rect));
    attach(document, NodeID("A"), makeNode("E", NodeType::rect));
    attach(document, NodeID("P"), makeNode("F", NodeType::rect));
    storeComment(document, makeComment("on-d", "x", CommentAnchor::node(NodeID("D"))));
    storeComment(document, makeComment("on-f", "x", CommentAnchor::node(NodeID("F"))));
    const DesignDocument before = document;

    // B exists and stands first in the list, yet it must survive: all ids are looked up before
    // anything is removed.
    EXPECT_EQ(documentErrorOf([&] {
                  document.removeNodes({NodeID("B"), NodeID("missing")});
              }),
              Error::nodeNotFound("missing"));
    EXPECT_EQ(document, before);

    // The result follows the order of the ids passed in and not that of the tree, where D would
    // come after C and B last.
    EXPECT_EQ(idsOf(document.removeNodes({NodeID("D"), NodeID("B"), NodeID("C")})),
              (std::vector<std::string>{"D", "B", "C"}));
    EXPECT_EQ(childIds(document, "P"), (std::vector<std::string>{"A", "F"}));
    EXPECT_EQ(childIds(document, "A"), (std::vector<std::string>{"E"}));
    EXPECT_FALSE(document.comments.contains(CanonicalText("on-d")));

    document = before;
    // C is taken first by its own id. A then brings D and E but not C again, and E adds nothing
    // because it already went with A.
    EXPECT_EQ(idsOf(document.removeNodes({NodeID("C"), NodeID("A"), NodeID("E")})),
              (std::vector<std::string>{"C", "A", "D", "E"}));
    EXPECT_EQ(childIds(document, "P"), (std::vector<std::string>{"B", "F"}));
    // P, B and F remain.
    EXPECT_EQ(document.nodesById.size(), 3u);
    document.integrityProof.clear();
    EXPECT_EQ(integrityError(document), std::nullopt);

    // The ids may be a list of the document itself, which the removal changes.
    document = before;
    // All three children must go although the argument is A's own list, so the ids cannot be read
    // from it once it has begun to shrink.
    EXPECT_EQ(idsOf(document.removeNodes(document.find(NodeID("A"))->children)),
              (std::vector<std::string>{"C", "D", "E"}));
    EXPECT_EQ(childIds(document, "A"), std::vector<std::string>{});
    EXPECT_EQ(childIds(document, "P"), (std::vector<std::string>{"A", "B", "F"}));
}

// ---------------------------------------------------------------------------------------------------------------
// Comments

TEST(AddComment, StoresAValidComment) {
    DesignDocument document = pageWithSubtree();
    // An orphaned anchor may name a node that no longer exists.
    const DesignComment comment = makeComment("c1", "Look", CommentAnchor::orphanedNode(NodeID("gone")));
    document.addComment(comment);
    // Looking up an id that is not stored gives null, so this has to stop the test before the next
    // line dereferences the result.
    ASSERT_NE(document.comments[CommentID("c1")], nullptr);
    EXPECT_EQ(*document.comments[CommentID("c1")], comment);
}

TEST(AddComment, EveryFailureLeavesTheDocumentAsItWas) {
    struct Row {
        std::string name;
        DesignDocument document;
        DesignComment comment;
        Error expected;
    };
    DesignDocument withComment = pageWithSubtree();
    storeComment(withComment, makeComment("c1", "x", CommentAnchor::point(Point{})));
    // The duplicate has the body "y" where the stored one has "x", so overwriting it would show in
    // the comparison. In the last row the new comment is valid and the old blank one fails the
    // check, so the new one has to be taken out again.
    const std::vector<Row> rows = {
        {"duplicate id", withComment, makeComment("c1", "y", CommentAnchor::point(Point{})),
         Error::duplicateCommentID("c1")},
        {"blank body", pageWithSubtree(), makeComment("c2", "  \n ", CommentAnchor::node(NodeID("A"))),
         Error::emptyCommentBody("c2")},
        {"live anchor on a missing node", pageWithSubtree(),
         makeComment("c2", "x", CommentAnchor::node(NodeID("gone"))),
         Error::commentAnchorNodeNotFound("c2", "gone")},
        {"document already invalid", withBlankComment(pageWithSubtree()),
         makeComment("c2", "x", CommentAnchor::node(NodeID("A"))), Error::emptyCommentBody("blank")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DesignDocument document = row.document;
        EXPECT_EQ(documentErrorOf([&] { document.addComment(row.comment); }), row.expected);
        // The row's own document was never edited, because the call worked on a copy, so it serves
        // as the expected state.
        EXPECT_EQ(document, row.document);
    }
}

TEST(ResolveComment, SetsResolvedAndTheGivenTime) {
    DesignDocument document = pageWithSubtree();
    DesignComment comment = makeComment("c1", "x", CommentAnchor::node(NodeID("A")));
    // A time is already stored, so the test shows that resolving replaces it and does not merely
    // fill an empty field.
    comment.resolvedAt = "2026-01-01T00:00:00Z";
    storeComment(document, comment);

    document.resolveComment(CommentID("c1"), "2026-03-04T05:06:07Z");
    EXPECT_EQ(document.comments[CommentID("c1")]->status, CommentStatus::resolved);
    EXPECT_EQ(document.comments[CommentID("c1")]->resolvedAt, "2026-03-04T05:06:07Z");

    document.resolveComment(CommentID("c1"), std::nullopt); // no time clears the stored one
    EXPECT_EQ(document.comments[CommentID("c1")]->status, CommentStatus::resolved);
    EXPECT_EQ(document.comments[CommentID("c1")]->resolvedAt, std::nullopt);
}

TEST(ResolveComment, Failures) {
    DesignDocument document = withBlankComment(pageWithSubtree());
    storeComment(document, makeComment("c1", "x", CommentAnchor::point(Point{})));
    const DesignDocument before = document;
    // The unknown id is reported although the document also holds a blank comment, so the lookup
    // comes before the final check.
    EXPECT_EQ(documentErrorOf([&] { document.resolveComment(CommentID("nope"), std::nullopt); }),
              Error::commentNotFound("nope"));
    EXPECT_EQ(document, before);
    // The final check fails on the blank comment, and the resolution stays.
    EXPECT_EQ(documentErrorOf([&] { document.resolveComment(CommentID("c1"), "t"); }),
              Error::emptyCommentBody("blank"));
    EXPECT_EQ(document.comments[CommentID("c1")]->status, CommentStatus::resolved);
    // The time is stored as the text that was given: "t" is no timestamp and is kept all the same.
    EXPECT_EQ(document.comments[CommentID("c1")]->resolvedAt, "t");
}

TEST(RemoveComment, RunsNoIntegrityCheck) {
    DesignDocument document = withBlankComment(pageWithSubtree());
    storeComment(document, makeComment("c1", "x", CommentAnchor::point(Point{})));
    // The blank comment would fail an integrity check, so this call getting through without an
    // error shows that none is run.
    document.removeComment(CommentID("c1"));
    EXPECT_EQ(document.comments[CommentID("c1")], nullptr);
    // Removing the same comment twice is an error and not a silent success.
    EXPECT_EQ(documentErrorOf([&] { document.removeComment(CommentID("c1")); }),
              Error::commentNotFound("c1"));
    // The blank comment is the one left.
    EXPECT_EQ(document.comments.size(), 1u);
}

} // namespace
} // namespace zentik
