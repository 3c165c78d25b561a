/*
 * Checks the questions an editor session answers about a node tree: the page a node belongs to,
 * the ids below a node in pre-order, the layer rows and the page list. Documents are built by
 * hand, many of them with repeated, missing or circular links, then asked directly or wrapped in a
 * session through the fixture. Layer rows are compared whole with rows from expectedRow or, for
 * big trees, reduced to a row count and a depth by countLayerRows. Several tests turn on the
 * integrity proof a document holds after validateTreeIntegrity: with it the rows are built one
 * way, without it another, and both must agree.
 */
#include "DuzaziDurOred/Session/Rules/FirstPlacesWalk.hpp"
#include "DuzaziDurOred/Session/Rules/SubtreeNodes.hpp"
#include "DuzaziDurOredTests/EditorSessionFixture.hpp"
#include "Fixtures/DocumentFixtures.hpp"
#include "Support/EditorSessionTestAccess.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace zentik {
namespace {

using test_support::addRootPage;
using test_support::attach;
using test_support::makeNode;
using test_support::makePage;
using test_support::storeUnlinked;

// Adds one entry to the parent's child list and nothing else: the child's own parentId stays as it
// was, and no check is made that the child exists or is already listed. That is how the tests get
// repeated and dangling entries.
void appendChildEntry(DesignDocument& document, const NodeID& parent, const NodeID& child) {
    document.nodesById.update(parent, [&child](DesignNode& node) { node.children.push_back(child); });
}

// page-1 > frame-1 > rect-1 (listed twice) and page-1 > frame-2 > rect-1, text-1, with a child id naming no
// node between the frames; beside it a page node not listed as a page, a node whose parent is missing and
// two nodes that are each other's parent.
DesignDocument hostileTree() {
    DesignDocument document = DesignDocument::empty("0.1");
    addRootPage(document, makePage("page-1"));
    attach(document, NodeID("page-1"), makeNode("frame-1", NodeType::frame));
    attach(document, NodeID("frame-1"), makeNode("rect-1", NodeType::rect));
    appendChildEntry(document, NodeID("frame-1"), NodeID("rect-1"));
    appendChildEntry(document, NodeID("page-1"), NodeID("missing"));
    attach(document, NodeID("page-1"), makeNode("frame-2", NodeType::frame));
    // rect-1 now stands under both frames, so a walk from page-1 meets it three times: twice under
    // frame-1 and once here.
    appendChildEntry(document, NodeID("frame-2"), NodeID("rect-1"));
    attach(document, NodeID("frame-2"), makeNode("text-1", NodeType::text));

    storeUnlinked(document, makePage("draft"));
    attach(document, NodeID("draft"), makeNode("draft-text", NodeType::text));
    DesignNode stray = makeNode("stray", NodeType::rect);
    // The parent link is set by hand and no child list names this node, so climbing from it ends
    // at an id without a node.
    stray.parentId = NodeID("nowhere");
    storeUnlinked(document, stray);
    DesignNode loopA = makeNode("loop-a", NodeType::group);
    loopA.parentId = NodeID("loop-b");
    // Each loop node is both parent and child of the other, so a walk up through parentId and a
    // walk down through children would both go round for good unless they notice a repeat.
    loopA.children = {NodeID("loop-b")};
    storeUnlinked(document, loopA);
    DesignNode loopB = makeNode("loop-b", NodeType::group);
    loopB.parentId = NodeID("loop-a");
    loopB.children = {NodeID("loop-a")};
    storeUnlinked(document, loopB);
    return document;
}

// Order and duplicates are kept, so comparing the result also checks the order of the walk and
// that no id comes twice.
std::vector<std::string> rawIds(const std::vector<NodeID>& ids) {
    std::vector<std::string> result;
    for (const NodeID& id : ids) {
        result.push_back(id.rawValue());
    }
    return result;
}

class EditorSessionTreeTest : public test_support::EditorSessionFixture {};

TEST_F(EditorSessionTreeTest, ContainingPage) {
    const std::unique_ptr<EditorSession> session = makeSession(bootstrapOf(hostileTree()));
    struct Row {
        std::string id;
        std::optional<NodeID> page;
    };
    // "ghost" names no node in the tree, and the loop nodes have parents but reach no page; both
    // must give an empty answer rather than an error or an endless climb.
    const std::vector<Row> rows = {
        {"rect-1", NodeID("page-1")},
        {"frame-2", NodeID("page-1")},
        {"page-1", NodeID("page-1")},
        // A page node not listed as a page is no page, for itself or below it.
        {"draft", std::nullopt},
        {"draft-text", std::nullopt},
        {"ghost", std::nullopt},
        {"stray", std::nullopt},
        {"loop-a", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(EditorSessionTestAccess::containingPageId(*session, NodeID(row.id)), row.page);
    }
}

TEST_F(EditorSessionTreeTest, SubtreeIdsInPreOrder) {
    const DesignDocument document = hostileTree();
    struct Row {
        std::string root;
        std::vector<std::string> ids;
    };
    // From loop-a the walk takes loop-a, then loop-b, whose child loop-a is already counted, so it
    // stops at two ids. A root without a node gives an empty list, not a list holding the root.
    const std::vector<Row> rows = {
        // The missing child adds nothing; rect-1 counts once, at its first place under frame-1.
        {"page-1", {"page-1", "frame-1", "rect-1", "frame-2", "text-1"}},
        {"frame-2", {"frame-2", "rect-1", "text-1"}},
        {"rect-1", {"rect-1"}},
        {"loop-a", {"loop-a", "loop-b"}},
        {"ghost", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.root);
        EXPECT_EQ(rawIds(subtreeNodeIds(NodeID(row.root), document)), row.ids);
    }
}

// A row with plain values: the name equals the id, in flow, freeform, both flags false. A test
// that needs other values overwrites those fields on the returned row. No parent means a page row.
LayerTreeItem expectedRow(const std::string& id, NodeType type, std::optional<std::string> parent,
                          std::vector<LayerTreeItem> children = {}) {
    std::optional<NodeID> parentId;
    if (parent) {
        parentId = NodeID(*parent);
    }
    return LayerTreeItem(NodeID(id), id, type, parentId, PositioningMode::inFlow, LayoutDirection::freeform,
                         false, false, std::move(children));
}

TEST_F(EditorSessionTreeTest, LayerTreeAndPageList) {
    DesignDocument document = DesignDocument::empty("0.1");
    addRootPage(document, makePage("page-1"));
    // A listed page without a node must yield no row in either list, and must not stop page-2
    // after it from getting one.
    document.pages.push_back(NodeID("ghost"));
    addRootPage(document, makePage("page-2"));
    DesignNode frame = makeNode("frame-1", NodeType::frame, "Stack");
    frame.authored.layout.direction = LayoutDirection::column;
    frame.authored.isLocked = true;
    attach(document, NodeID("page-1"), frame);
    appendChildEntry(document, NodeID("page-1"), NodeID("missing"));
    DesignNode hidden = makeNode("rect-1", NodeType::rect);
    hidden.authored.layout.positioning = PositioningMode::absolute;
    hidden.authored.isHidden = true;
    attach(document, NodeID("page-1"), hidden);
    attach(document, NodeID("frame-1"), makeNode("text-1", NodeType::text));
    const std::unique_ptr<EditorSession> session = makeSession(bootstrapOf(document));

    LayerTreeItem frameRow =
        expectedRow("frame-1", NodeType::frame, "page-1", {expectedRow("text-1", NodeType::text, "frame-1")});
    frameRow.name = "Stack";
    frameRow.layoutDirection = LayoutDirection::column;
    frameRow.isLocked = true;
    LayerTreeItem hiddenRow = expectedRow("rect-1", NodeType::rect, "page-1");
    hiddenRow.positioning = PositioningMode::absolute;
    hiddenRow.isHidden = true;
    // The braces copy frameRow and hiddenRow, so their fields have to be final before this point.
    const std::vector<LayerTreeItem> tree = {
        expectedRow("page-1", NodeType::page, std::nullopt, {frameRow, hiddenRow}),
        expectedRow("page-2", NodeType::page, std::nullopt),
    };
    EXPECT_EQ(session->layerTree(), tree);
    // Page items carry no children, even for page-1, which has two rows below it in the layer
    // tree.
    EXPECT_EQ(session->pageItems(),
              (std::vector<LayerTreeItem>{expectedRow("page-1", NodeType::page, std::nullopt),
                                          expectedRow("page-2", NodeType::page, std::nullopt)}));
}

// page-1 > frame-1 > rect-1 and page-2, the page list naming page-1 twice, checked as sound.
DesignDocument provenTreeListingAPageTwice() {
    DesignDocument document = DesignDocument::empty("0.1");
    addRootPage(document, makePage("page-1"));
    addRootPage(document, makePage("page-2"));
    document.pages.push_back(NodeID("page-1"));
    attach(document, NodeID("page-1"), makeNode("frame-1", NodeType::frame));
    attach(document, NodeID("frame-1"), makeNode("rect-1", NodeType::rect));
    // The check comes last because a change made after it voids the proof, as the test below
    // shows. The page named twice does not keep the tree from being proven.
    document.validateTreeIntegrity();
    return document;
}

TEST_F(EditorSessionTreeTest, OnlyACheckOfThisVeryVersionProvesEachNodeListedOnce) {
    struct Row {
        std::string name;
        void (*change)(DesignDocument&);
        bool listedOnce;
    };
    // The page list is page-1, page-2, page-1, so dropping its last entry removes the duplicate
    // and leaves a tidier tree. The answer is still false, since the proof belongs to the version
    // before the change.
    const std::vector<Row> rows = {
        {"as checked", [](DesignDocument&) {}, true},
        {"a child listed again",
         [](DesignDocument& document) { appendChildEntry(document, "frame-1", "rect-1"); }, false},
        {"a page dropped from the list", [](DesignDocument& document) { document.pages.pop_back(); }, false},
        {"never checked", [](DesignDocument& document) { document.integrityProof.clear(); }, false},
        {"checked with a child listed twice",
         [](DesignDocument& document) {
             // Here the check runs on the changed tree itself, so the proof is not out of date;
             // the answer is false because rect-1 stands twice under frame-1.
             appendChildEntry(document, "frame-1", "rect-1");
             document.validateTreeIntegrity();
         },
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh document for each row keeps one row's change out of the next.
        DesignDocument document = provenTreeListingAPageTwice();
        row.change(document);
        EXPECT_EQ(listsEachNodeOnce(document), row.listedOnce);
    }
}

// With the proof, the walk keeps only pages; a page the list names twice still has one row, at its first
// place.
TEST_F(EditorSessionTreeTest, AProvenTreeHasOneRowPerNode) {
    const std::unique_ptr<EditorSession> session = makeSession(bootstrapOf(provenTreeListingAPageTwice()));
    // Loading into the session must keep the proof. Without this line the test could pass by way
    // of the unchecked walk and say nothing about the proven one.
    ASSERT_TRUE(listsEachNodeOnce(session->document()));
    const std::vector<LayerTreeItem> tree = {
        expectedRow("page-1", NodeType::page, std::nullopt,
                    {expectedRow("frame-1", NodeType::frame, "page-1",
                                 {expectedRow("rect-1", NodeType::rect, "frame-1")})}),
        expectedRow("page-2", NodeType::page, std::nullopt),
    };
    EXPECT_EQ(session->layerTree(), tree);
}

TEST_F(EditorSessionTreeTest, AnEmptyDocumentHasNoRows) {
    const std::unique_ptr<EditorSession> session = makeSession(bootstrapOf(DesignDocument::empty("0.1")));
    EXPECT_TRUE(session->layerTree().empty());
    EXPECT_TRUE(session->pageItems().empty());
}

struct LayerRowCount {
    std::size_t rows = 0;
    std::size_t depth = 0; // of the deepest row, pages at 1
};

// Uses its own stack of pending rows instead of recursion, so a tree a hundred thousand levels
// deep does not exhaust the call stack. The stack holds pointers into the given rows, which must
// stay alive and unchanged during the count. A page holding a frame holding a text gives 3 rows
// and depth 3; no pages give 0 and 0.
LayerRowCount countLayerRows(const std::vector<LayerTreeItem>& pages) {
    LayerRowCount count;
    std::vector<std::pair<const LayerTreeItem*, std::size_t>> pending;
    for (const LayerTreeItem& page : pages) {
        pending.emplace_back(&page, 1);
    }
    while (!pending.empty()) {
        // Copied, not referenced, because pop_back destroys the entry.
        const auto [item, depth] = pending.back();
        pending.pop_back();
        ++count.rows;
        count.depth = std::max(count.depth, depth);
        for (const LayerTreeItem& child : item->children) {
            pending.emplace_back(&child, depth + 1);
        }
    }
    return count;
}

TEST_F(EditorSessionTreeTest, RepeatedChildrenAppearOnceAtEveryLevel) {
    const DesignDocument document = test_support::duplicatedChildren(40);
    const std::unique_ptr<EditorSession> session = makeSession(bootstrapOf(document));
    const LayerRowCount count = countLayerRows(session->layerTree());
    // As many rows as levels means a single chain: page-1 and 40 levels below it. Were a child
    // listed twice followed twice, the rows would double at each level, reaching 2 to the power of
    // 40 at the bottom.
    EXPECT_EQ(count.rows, 41U);
    EXPECT_EQ(count.depth, 41U);
    EXPECT_EQ(subtreeNodeIds(NodeID("page-1"), document).size(), 41U);
}

// Rows built for a proven tree, a level at a time, against the depth-first walk an unchecked one takes.
TEST_F(EditorSessionTreeTest, AProvenTreeHasTheRowsOfTheSameTreeUnchecked) {
    DesignDocument proven = test_support::balanced(2);
    proven.validateTreeIntegrity();
    // Copied after the check and then stripped of its proof, so the two documents differ in
    // nothing but the proof and any difference in rows comes from the way they were built.
    DesignDocument unchecked = proven;
    unchecked.integrityProof.clear();
    const std::unique_ptr<EditorSession> provenSession = makeSession(bootstrapOf(proven));
    const std::unique_ptr<EditorSession> uncheckedSession = makeSession(bootstrapOf(unchecked));
    // Both conditions are needed for the comparison to mean anything; otherwise both sessions
    // would build their rows the same way.
    ASSERT_TRUE(listsEachNodeOnce(provenSession->document()));
    ASSERT_FALSE(listsEachNodeOnce(uncheckedSession->document()));

    const std::vector<LayerTreeItem> tree = provenSession->layerTree();
    EXPECT_EQ(tree, uncheckedSession->layerTree());
    const LayerRowCount count = countLayerRows(tree);
    // One row for each stored node: none is lost and none repeated. Equality of the two trees
    // alone would not show that.
    EXPECT_EQ(count.rows, proven.nodesById.size());
    EXPECT_EQ(count.depth, 5U);
}

TEST_F(EditorSessionTreeTest, AHundredThousandLevelsDeep) {
    const DesignDocument document = test_support::deep(100'000);
    const std::size_t nodeCount = document.nodesById.size();
    const std::unique_ptr<EditorSession> session = makeSession(bootstrapOf(document));
    // Rows, depth and node count all being equal means one unbranched chain, the worst case for
    // code that recurses once per level. The subtree walk and the climb from text-100000 to its
    // page face the same depth.
    const LayerRowCount count = countLayerRows(session->layerTree());
    EXPECT_EQ(count.rows, nodeCount);
    EXPECT_EQ(count.depth, nodeCount);
    EXPECT_EQ(subtreeNodeIds(NodeID("page-1"), document).size(), nodeCount);
    EXPECT_EQ(EditorSessionTestAccess::containingPageId(*session, NodeID("text-100000")), NodeID("page-1"));
}

} // namespace
} // namespace zentik
