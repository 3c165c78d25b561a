/*
 * Checks what happens when a layer is dragged inside or before another one: which drops are
 * refused, where the node ends up, and what the undo step is called. Most tests start from
 * layerDropDocument, whose node names the rows and the assertions refer to, and put it in a
 * session. They ask canDropLayer first or call dropLayer directly, then read the document, layout,
 * selection and undo history back. A refused drop must leave no trace, and an accepted one must be
 * exactly one undoable command.
 */
#include "DuzaziDurOredTests/EditorSessionFixture.hpp"
#include "DuzaziDurOredTests/EditorSessionTestAccess.hpp"
#include "DuzaziDurOredTests/PlacedNodes.hpp"
#include "Fixtures/DocumentFixtures.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace zentik {
namespace {

using test_support::addRootPage;
using test_support::attach;
using test_support::makeNode;
using test_support::makePage;
using test_support::placedContainer;
using test_support::placedNode;
using Access = EditorSessionTestAccess;

constexpr LayerDropPlacement layerDropBefore = LayerDropPlacement::before;
constexpr LayerDropPlacement layerDropInside = LayerDropPlacement::inside;

// A 50 x 20 node that its container places in its flow.
DesignNode layerDropCell(const std::string& id, NodeType type) {
    // No x or y is set, because a row or column decides where the node goes.
    DesignNode node = makeNode(id, type);
    node.authored.layout.width = Dimension::fixed(50);
    node.authored.layout.height = Dimension::fixed(20);
    return node;
}

// A 50 x 20 node at x, y of its parent.
DesignNode layerDropPlaced(const std::string& id, NodeType type, Point position) {
    return placedNode(id, type, {position.x, position.y, 50, 20});
}

// page-1 (freeform) holds:
//   column (column) > a1, a2, a3          row (row) > b1            list (freeform) > A, B, C, D
//   frame (freeform, at 100, 50) > pinned (in flow, pinned right and bottom), badge (overlay at 10, 10, last)
//   floater (at 130, 90)   group   card   label (text)   dot (ellipse)   photo (image)   locked (locked rect)
// page-2 holds other (freeform) > e1.
DesignDocument layerDropDocument() {
    DesignDocument document = DesignDocument::empty("0.1");
    addRootPage(document, makePage("page-1"));
    addRootPage(document, makePage("page-2"));
    const NodeID page("page-1");
    // The order of the attach calls becomes the order of the children, which the expected lists in
    // the tests depend on. A new node added between existing ones changes those lists.
    attach(document, page,
           placedContainer("column", NodeType::column, LayoutDirection::column, {20, 400, 200, 300}));
    for (const char* id : {"a1", "a2", "a3"}) {
        attach(document, NodeID("column"), layerDropCell(id, NodeType::rect));
    }
    attach(document, page, placedContainer("row", NodeType::row, LayoutDirection::row, {20, 800, 300, 60}));
    attach(document, NodeID("row"), layerDropCell("b1", NodeType::rect));
    attach(document, page,
           placedContainer("list", NodeType::frame, LayoutDirection::freeform, {600, 20, 300, 100}));
    // The four cells start at x = 10, 70, 130 and 190. Each is 50 wide, so they stand 10 apart and
    // the last ends at 240, within the list's width of 300.
    double x = 10;
    for (const char* id : {"A", "B", "C", "D"}) {
        attach(document, NodeID("list"), layerDropPlaced(id, NodeType::rect, {x, 10}));
        x += 60;
    }
    attach(document, page,
           placedContainer("frame", NodeType::frame, LayoutDirection::freeform, {100, 50, 400, 300}));
    DesignNode pinned = layerDropPlaced("pinned", NodeType::rect, {5, 5});
    // The size given with the constraints equals the frame's own 400 x 300. These constraints are
    // what make a drop of this node into the column's flow fail.
    pinned.authored.layout.constraints = {HorizontalConstraint::right, VerticalConstraint::bottom,
                                          Size{400, 300}};
    attach(document, NodeID("frame"), pinned);
    // Attached after pinned so that it is the frame's last child. The row that drops badge inside
    // frame and expects no change needs both this place and the overlay positioning.
    DesignNode badge = layerDropPlaced("badge", NodeType::rect, {10, 10});
    badge.authored.layout.positioning = PositioningMode::overlay;
    attach(document, NodeID("frame"), badge);
    attach(document, page, layerDropPlaced("floater", NodeType::rect, {130, 90}));
    attach(document, page,
           placedContainer("group", NodeType::group, LayoutDirection::freeform, {20, 1000, 80, 80}));
    attach(document, page,
           placedContainer("card", NodeType::card, LayoutDirection::freeform, {200, 1000, 80, 80}));
    DesignNode label = layerDropPlaced("label", NodeType::text, {400, 1000});
    label.authored.text = "Label";
    attach(document, page, label);
    attach(document, page, layerDropPlaced("dot", NodeType::ellipse, {500, 1000}));
    // The photo node below refers to this asset by its id, so the two ids must stay the same.
    document.assets.insert(ImageAsset{.id = AssetID("asset"),
                                      .name = CanonicalText("asset"),
                                      .source = AssetSource::remoteURL(CanonicalText("https://a/b.png"))});
    DesignNode photo = layerDropPlaced("photo", NodeType::image, {600, 1000});
    photo.authored.imageAssetId = AssetID("asset");
    attach(document, page, photo);
    DesignNode locked = layerDropPlaced("locked", NodeType::rect, {700, 1000});
    // Locking matters in both roles: the node can't be dragged, and nothing can be dropped before
    // it.
    locked.authored.isLocked = true;
    attach(document, page, locked);
    attach(document, NodeID("page-2"),
           placedContainer("other", NodeType::frame, LayoutDirection::freeform, {0, 0, 300, 300}));
    attach(document, NodeID("other"), layerDropPlaced("e1", NodeType::rect, {0, 0}));
    return document;
}

// Gives the children's ids as plain strings in document order, so a failed comparison prints
// readable names. The parent must exist, since the result of find is dereferenced at once.
std::vector<std::string> layerDropChildren(const EditorSession& session, const std::string& parent) {
    std::vector<std::string> ids;
    for (const NodeID& id : session.document().find(NodeID(parent))->children) {
        ids.push_back(id.rawValue());
    }
    return ids;
}

// Gives the node's top left corner on the canvas, not within its parent. A node without a layout
// entry throws, which gtest reports as a failure of the running test, so a missing layout can't
// pass for a position of 0, 0.
Point layerDropGlobalOrigin(const EditorSession& session, const std::string& id) {
    const ResolvedNodeLayout* entry = session.resolvedLayout()[NodeID(id)];
    if (entry == nullptr) {
        throw std::logic_error("no layout for " + id);
    }
    return {entry->globalFrame.x, entry->globalFrame.y};
}

// Provides sessions that have a resolved layout, which overlay drops need to keep a node where it
// is drawn. The test without layout uses makeSession with bootstrapOf instead.
class EditorSessionLayerDropTest : public test_support::EditorSessionFixture {
  protected:
    std::unique_ptr<EditorSession> layerDropSession() {
        std::unique_ptr<EditorSession> session =
            makeSession(EditorBootstrapState("Drops", layerDropDocument(), Size{1080, 1350}));
        // Two nodes from different parents are selected so that both outcomes show: a refused drop
        // must keep this pair, and an accepted one must replace it with the dragged node alone.
        session->select(std::vector<NodeID>{NodeID("a2"), NodeID("b1")});
        return session;
    }
};

// One drop and its expected result. For an inside drop the target becomes the parent; for a before
// drop the target is the sibling that the dragged node is put in front of. When label is none,
// parent and children stay empty and aren't read.
struct LayerDropRow {
    std::string dragged;
    std::string target;
    LayerDropPlacement placement;
    // None for a refused drop.
    std::optional<std::string> label;
    // The dragged node's parent afterwards and its children.
    std::string parent;
    std::vector<std::string> children;
};

// Every row gets its own session, so an accepted drop can't affect the rows after it and the undo
// count of an accepted row is exactly 1.
TEST_F(EditorSessionLayerDropTest, DropsMakeOneCommandOrNone) {
    // The label tells the kind of drop: inside a freeform container, inside a column's flow,
    // before a sibling, or before a node of another parent. Places are counted without the dragged
    // node. For A before C, the list without A is B, C, D, so A goes to index 1 and the result is
    // B, A, C, D. For A before B the index is 0, where A already stands, so there is no command.
    const std::vector<LayerDropRow> rows = {
        {"a1", "a1", layerDropInside, std::nullopt, {}, {}},
        {"column", "a2", layerDropInside, std::nullopt, {}, {}},
        {"column", "a2", layerDropBefore, std::nullopt, {}, {}},
        {"locked", "list", layerDropInside, std::nullopt, {}, {}},
        {"A", "locked", layerDropBefore, std::nullopt, {}, {}},
        {"page-2", "list", layerDropInside, std::nullopt, {}, {}},
        {"page-2", "page-1", layerDropBefore, std::nullopt, {}, {}},
        {"A", "page-2", layerDropBefore, std::nullopt, {}, {}},
        {"A", "label", layerDropInside, std::nullopt, {}, {}},
        {"A", "b1", layerDropInside, std::nullopt, {}, {}},
        {"A", "dot", layerDropInside, std::nullopt, {}, {}},
        {"A", "photo", layerDropInside, std::nullopt, {}, {}},
        {"A", "group", layerDropInside, "Reparent as overlay", "group", {"A"}},
        {"A", "card", layerDropInside, "Reparent as overlay", "card", {"A"}},
        {"b1", "column", layerDropInside, "Insert into layout", "column", {"a1", "a2", "a3", "b1"}},
        // Its own entry is no place: the last place of three is index 2.
        {"a1", "column", layerDropInside, "Insert into layout", "column", {"a2", "a3", "a1"}},
        {"a3", "column", layerDropInside, std::nullopt, {}, {}},
        // An overlay joins the flow even where it already stands last.
        {"badge", "column", layerDropInside, "Insert into layout", "column", {"a1", "a2", "a3", "badge"}},
        {"A", "C", layerDropBefore, "Reorder node", "list", {"B", "A", "C", "D"}},
        {"D", "B", layerDropBefore, "Reorder node", "list", {"A", "D", "B", "C"}},
        {"A", "B", layerDropBefore, std::nullopt, {}, {}},
        {"e1", "B", layerDropBefore, "Reparent node", "list", {"A", "e1", "B", "C", "D"}},
        {"a2", "A", layerDropBefore, "Reparent node", "list", {"a2", "A", "B", "C", "D"}},
        // Constraints hold only where the node is placed freely, never in a row's or column's flow.
        {"pinned", "column", layerDropInside, std::nullopt, {}, {}},
        {"pinned", "a2", layerDropBefore, std::nullopt, {}, {}},
        {"pinned", "A", layerDropBefore, "Reparent node", "list", {"pinned", "A", "B", "C", "D"}},
        {"pinned", "group", layerDropInside, "Reparent as overlay", "group", {"pinned"}},
        // Already the frame's last overlay, where it stands: nothing would change.
        {"badge", "frame", layerDropInside, std::nullopt, {}, {}},
        {"pinned", "frame", layerDropInside, "Reparent as overlay", "frame", {"badge", "pinned"}},
    };
    for (const LayerDropRow& row : rows) {
        SCOPED_TRACE(row.dragged + (row.placement == layerDropInside ? " inside " : " before ") + row.target);
        const std::unique_ptr<EditorSession> session = layerDropSession();
        // A copy, since the document of the session is what the drop may change.
        const DesignDocument before = session->document();
        const SelectionState selection = session->selection();
        const std::optional<NodeID> page = session->activePageId();
        const NodeID dragged(row.dragged);
        const NodeID target(row.target);

        // Asked before the drop, because afterwards the same question would be about a different
        // tree.
        EXPECT_EQ(session->canDropLayer(dragged, target, row.placement), row.label.has_value());
        session->dropLayer(dragged, target, row.placement);
        if (!row.label) {
            EXPECT_EQ(session->document(), before);
            EXPECT_FALSE(session->canUndo());
            EXPECT_EQ(session->selection(), selection);
            // Nothing moved, so there is no new parent or child list to compare.
            continue;
        }
        EXPECT_EQ(Access::commandBus(*session).undoCount(), 1U);
        EXPECT_EQ(Access::undoLabel(*session), row.label);
        EXPECT_EQ(session->document().find(dragged)->parentId, NodeID(row.parent));
        EXPECT_EQ(layerDropChildren(*session, row.parent), row.children);
        EXPECT_EQ(session->selection().selectedNodeIds(), std::vector<NodeID>{dragged});
        // The active page stays the same even for e1, which is dragged in from page-2.
        EXPECT_EQ(session->activePageId(), page);
    }
}

TEST_F(EditorSessionLayerDropTest, OverlayDropsKeepTheNodeWhereItIsDrawn) {
    const std::unique_ptr<EditorSession> session = layerDropSession();
    // These two origins are the inputs of the expected numbers below. If the fixture moves either
    // node, the test stops here and not at a puzzling x or y.
    ASSERT_EQ(layerDropGlobalOrigin(*session, "frame"), (Point{100, 50}));
    ASSERT_EQ(layerDropGlobalOrigin(*session, "floater"), (Point{130, 90}));

    session->dropLayer(NodeID("floater"), NodeID("frame"), layerDropInside);
    // The reference points into the document as it is after the first drop, so it is read only
    // before the second one.
    const LayoutProperties& layout = session->document().find(NodeID("floater"))->authored.layout;
    EXPECT_EQ(layout.positioning, PositioningMode::overlay);
    // The new position is the node's canvas position minus that of its new parent: 130 - 100 = 30
    // and 90 - 50 = 40.
    EXPECT_EQ(layout.x, 30);
    EXPECT_EQ(layout.y, 40);
    EXPECT_EQ(layerDropGlobalOrigin(*session, "floater"), (Point{130, 90}));

    // Into the page it came from: out of the frame, at the same place on the canvas.
    session->dropLayer(NodeID("floater"), NodeID("page-1"), layerDropInside);
    EXPECT_EQ(session->document().find(NodeID("floater"))->parentId, NodeID("page-1"));
    EXPECT_EQ(layerDropGlobalOrigin(*session, "floater"), (Point{130, 90}));
    EXPECT_EQ(Access::undoLabel(*session), "Reparent as overlay");
}

TEST_F(EditorSessionLayerDropTest, OverlayDropsWithoutLayoutUseAuthoredPositions) {
    // The bootstrap brings no layout: the dragged node counts at its x and y, the target at the origin.
    const std::unique_ptr<EditorSession> session = makeSession(bootstrapOf(layerDropDocument()));
    // Without this the test could pass through the ordinary path that uses the layout.
    ASSERT_TRUE(session->resolvedLayout().empty());
    session->dropLayer(NodeID("A"), NodeID("card"), layerDropInside);
    const LayoutProperties& layout = session->document().find(NodeID("A"))->authored.layout;
    // A keeps its authored 10, 10 because the card counts as standing at 0, 0, and the list's own
    // offset is left out. With a layout, A would be drawn at 610, 30 and the card at 200, 1000, so
    // staying in place would take x = 410 and y = -970.
    EXPECT_EQ(layout.x, 10);
    EXPECT_EQ(layout.y, 10);
}

// The panel offers exactly the drops that succeed and change the document.
TEST_F(EditorSessionLayerDropTest, CanDropLayerAgreesWithDropLayer) {
    const std::unique_ptr<EditorSession> session = layerDropSession();
    // The ids are collected first, because the drops below change the document that holds them.
    // The 25 nodes of layerDropDocument, pages included, give 25 x 25 x 2 = 1250 drops, among them
    // each node onto itself.
    std::vector<NodeID> ids;
    for (const auto& entry : session->document().nodesById) {
        ids.push_back(entry.key);
    }
    const DesignDocument original = session->document();
    std::size_t offered = 0;
    for (const NodeID& dragged : ids) {
        for (const NodeID& target : ids) {
            for (const LayerDropPlacement placement : {layerDropBefore, layerDropInside}) {
                SCOPED_TRACE(dragged.rawValue() + (placement == layerDropInside ? " inside " : " before ") +
                             target.rawValue());
                const bool canDrop = session->canDropLayer(dragged, target, placement);
                // The count is compared with its value just before the drop, so the check doesn't
                // depend on what earlier drops and undos left behind.
                const std::size_t steps = Access::commandBus(*session).undoCount();
                // An exception is recorded as a failure and the loop goes on, so one bad pair
                // doesn't hide the results of the others.
                try {
                    session->dropLayer(dragged, target, placement);
                } catch (const std::exception& error) {
                    ADD_FAILURE() << "the drop failed: " << error.what();
                }
                // Judged by the document itself, so canDropLayer is compared with the real effect
                // and not with another answer of the session.
                const bool changed = !(session->document() == original);
                EXPECT_EQ(canDrop, changed);
                EXPECT_EQ(Access::commandBus(*session).undoCount(), steps + (canDrop ? 1 : 0));
                if (changed) {
                    ++offered;
                    // Each pair must start from the original document. If undo doesn't bring it
                    // back, the test stops, since the later comparisons with the original would
                    // mean nothing.
                    session->undo();
                    ASSERT_EQ(session->document(), original);
                }
            }
        }
    }
    // Most pairs are refused; the accepted ones must not be a handful.
    EXPECT_GT(offered, 100U);
}

TEST_F(EditorSessionLayerDropTest, BrokenTreesOfferNoDrop) {
    DesignDocument document = DesignDocument::empty("0.1");
    addRootPage(document, makePage("page"));
    attach(document, NodeID("page"), layerDropPlaced("rect", NodeType::rect, {0, 0}));
    // Each of the two groups is the other's parent and child, so a walk up the parents never
    // reaches a page and must notice the loop to end. They are written straight into nodesById
    // with both links set by hand.
    DesignNode loopA = makeNode("loop-a", NodeType::group);
    loopA.parentId = NodeID("loop-b");
    loopA.children = {NodeID("loop-b")};
    document.nodesById.insertOrAssign(NodeID("loop-a"), loopA);
    DesignNode loopB = makeNode("loop-b", NodeType::group);
    loopB.parentId = NodeID("loop-a");
    loopB.children = {NodeID("loop-a")};
    document.nodesById.insertOrAssign(NodeID("loop-b"), loopB);
    DesignNode stray = makeNode("stray", NodeType::rect);
    // The parent id names no node, so there is no child list that a place before stray could
    // belong to.
    stray.parentId = NodeID("nowhere");
    document.nodesById.insertOrAssign(NodeID("stray"), stray);
    const std::unique_ptr<EditorSession> session = makeSession(bootstrapOf(std::move(document)));

    for (const LayerDropPlacement placement : {layerDropBefore, layerDropInside}) {
        EXPECT_FALSE(session->canDropLayer(NodeID("rect"), NodeID("loop-a"), placement));
        EXPECT_FALSE(session->canDropLayer(NodeID("loop-a"), NodeID("loop-b"), placement));
        // The id ghost was never added, so here the target itself is missing.
        EXPECT_FALSE(session->canDropLayer(NodeID("rect"), NodeID("ghost"), placement));
        // The drop is made although it was not offered: it must return without an exception and,
        // as the last check shows, without an undo step.
        session->dropLayer(NodeID("rect"), NodeID("loop-a"), placement);
    }
    // A parent that names no node has no place to drop before.
    EXPECT_FALSE(session->canDropLayer(NodeID("rect"), NodeID("stray"), layerDropBefore));
    EXPECT_FALSE(session->canUndo());
}

} // namespace
} // namespace zentik
