/*
 * Follows a comment draft from the click or drag that starts it to posting or dropping, and checks
 * where its pin and those of stored comments stand. The geometry tests call free functions with a
 * fixed layout. The draft tests drive a real CanvasController: inputs set the tool and the
 * overlays, drag calls make the draft, and posting reaches a callback that records it. The
 * controller's state holds the one draft, so the steps within a test build on each other.
 */
#include "DesignUI/Canvas/CanvasController.hpp"
#include "DesignUI/Canvas/CommentPinGeometry.hpp"
#include "DesignUITests/CanvasFixtures.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace zentik {
namespace {

using test_support::canvasDocument;
using test_support::canvasInputs;
using test_support::placedNode;

// A page 800 x 600 with "card" (200, 300, 100, 50), "panel" (0, 0, 400, 300) and "dot" (0, 0, 10, 10).
ResolvedLayout pinLayout() {
    const Size page{800, 600};
    return canvasInputs(canvasDocument(page, {placedNode("card", NodeType::rect, {200, 300, 100, 50}),
                                              placedNode("panel", NodeType::rect, {0, 0, 400, 300}),
                                              placedNode("dot", NodeType::rect, {0, 0, 10, 10})}),
                        page)
        .layout;
}

// One anchor, the scale it is drawn at and the pin position expected, in scaled coordinates. No
// position means that no pin can be placed.
struct PinRow {
    std::string name;
    CommentAnchor anchor;
    double renderScale;
    std::optional<Point> expected;
};

TEST(CommentDraftTests, PinsSitInsideANodesCornerOrOnTheStoredPointOrOrigin) {
    constexpr double infinity = std::numeric_limits<double>::infinity();
    const ResolvedLayout layout = pinLayout();
    // A node's pin is inset on each axis by 8 % of that side, but by at least 12, and scaled
    // afterwards. The card gives max(12, 8) and max(12, 4), so (212, 312), and twice that at scale
    // 2. The panel gives 32 and 24. The inset is not cut to the node's size, so the pin of the 10
    // x 10 dot lands outside it. An orphaned node gets no pin even when the layout has a node with
    // its id, and 1e308 * 32 overflows to infinity, which is refused like any other coordinate
    // that is not finite.
    const std::vector<PinRow> rows = {
        {"node, 8 % below 12", CommentAnchor::node(NodeID("card")), 1, Point{212, 312}},
        {"node at scale 2", CommentAnchor::node(NodeID("card")), 2, Point{424, 624}},
        {"node, 8 % above 12", CommentAnchor::node(NodeID("panel")), 1, Point{32, 24}},
        {"node smaller than the inset", CommentAnchor::node(NodeID("dot")), 1, Point{12, 12}},
        {"rect on a node keeps its origin", CommentAnchor::rectOnNode({40, 60, 120, 80}, NodeID("card")), 2,
         Point{80, 120}},
        {"point", CommentAnchor::point({5, 7}), 1, Point{5, 7}},
        {"orphaned point", CommentAnchor::orphanedPoint({5, 7}, NodeID("gone")), 3, Point{15, 21}},
        {"orphaned rect", CommentAnchor::orphanedRect({1, 2, 3, 4}, NodeID("gone")), 1, Point{1, 2}},
        {"orphaned node", CommentAnchor::orphanedNode(NodeID("card")), 1, std::nullopt},
        {"node without layout", CommentAnchor::node(NodeID("gone")), 1, std::nullopt},
        {"infinite point", CommentAnchor::point({infinity, 0}), 1, std::nullopt},
        {"huge point overflowing at the scale", CommentAnchor::point({1e308, 0}), 32, std::nullopt},
        {"not a number", CommentAnchor::rect({std::numeric_limits<double>::quiet_NaN(), 0, 8, 8}), 1,
         std::nullopt},
    };
    for (const PinRow& row : rows) {
        EXPECT_EQ(pinPosition(row.anchor, layout, row.renderScale), row.expected) << row.name;
    }
}

TEST(CommentDraftTests, PinAndRingSizesKeepTheirScreenSizeWithinLimits) {
    // The diameter is 22 / scale held between 18 and 26: 22 / 1.1 = 20, while scale 2 would give
    // 11 and stops at 18, and scale 0.5 would give 44 and stops at 26.
    const std::vector<std::pair<double, double>> diameters = {{1, 22}, {2, 18}, {0.5, 26}, {1.1, 20}};
    for (const auto& [scale, diameter] : diameters) {
        EXPECT_DOUBLE_EQ(commentPinDiameter(scale), diameter) << scale;
    }
    // The ring is 2.5 / scale but not below 2, and scales under 0.65 count as 0.65. So 1.25 gives
    // exactly 2, 4 would give 0.625 and stops at 2.
    const std::vector<std::pair<double, double>> rings = {{1, 2.5}, {1.25, 2}, {4, 2}, {0.5, 2.5 / 0.65}};
    for (const auto& [scale, width] : rings) {
        EXPECT_DOUBLE_EQ(commentPinRingWidth(scale), width) << scale;
    }
}

// The radius is 11, and a point exactly 11 from the centre still counts as a hit. The last point
// is about 12.7 away.
TEST(CommentDraftTests, OnlyTheInscribedCircleOfAPinIsHit) {
    EXPECT_TRUE(commentPinContains({100, 100}, 22, {110, 100}));
    EXPECT_TRUE(commentPinContains({100, 100}, 22, {100, 89}));
    // Inside the 22 x 22 square, outside its circle.
    EXPECT_FALSE(commentPinContains({100, 100}, 22, {109, 109}));
}

// A controller showing comment overlays with the comment tool, recording the comments it is asked to create.
struct DraftingCanvas {
    CanvasController controller;
    std::vector<std::pair<CommentAnchor, std::string>> created;

    DraftingCanvas() {
        CanvasInputs inputs = canvasInputs(canvasDocument({800, 600}), {800, 600});
        inputs.activeTool = EditorTool::comment;
        inputs.showsCommentOverlays = true;
        controller.setInputs(std::move(inputs));
        CanvasCallbacks callbacks;
        // The callback holds this object's address, so a DraftingCanvas has to stay where it was
        // built: the callback in a copy would still append to the first one's list.
        callbacks.onCreateComment = [this](const CommentAnchor& anchor, const std::string& body) {
            created.emplace_back(anchor, body);
        };
        controller.setCallbacks(std::move(callbacks));
    }

    // A click is a drag that ends where it started, so both calls get the same point twice.
    void click(Point point) {
        controller.updateDrag(point, point, {});
        controller.endDrag(point, point, {});
    }
    const std::optional<CommentDraft>& draft() const { return controller.state().commentDraft; }
};

TEST(CommentDraftTests, AClickOnABlankDraftMovesItAndOneOnAWrittenDraftChangesNothing) {
    DraftingCanvas canvas;
    canvas.click({500, 400});
    ASSERT_EQ(canvas.draft(), (CommentDraft{CommentAnchor::point({500, 400}), ""}));

    // White space alone counts as blank, so the next click moves the draft and also resets its
    // text to empty.
    canvas.controller.updateCommentDraftBody(" \n\t");
    canvas.click({600, 450});
    EXPECT_EQ(canvas.draft(), (CommentDraft{CommentAnchor::point({600, 450}), ""}));

    // Once there is real text, a click elsewhere neither moves the draft nor posts it, which
    // protects what was typed.
    canvas.controller.updateCommentDraftBody("Fix");
    canvas.click({100, 100});
    EXPECT_EQ(canvas.draft(), (CommentDraft{CommentAnchor::point({600, 450}), "Fix"}));
    EXPECT_TRUE(canvas.created.empty());
}

TEST(CommentDraftTests, ADragDraftsARegion) {
    DraftingCanvas canvas;
    canvas.controller.updateDrag({500, 400}, {500, 400}, {});
    // The two corners become an origin and a size: 560 - 500 = 60 wide and 450 - 400 = 50 high.
    canvas.controller.endDrag({500, 400}, {560, 450}, {});
    EXPECT_EQ(canvas.draft(), (CommentDraft{CommentAnchor::rect({500, 400, 60, 50}), ""}));
}

TEST(CommentDraftTests, PostingSendsTheTrimmedTextOnceAndDropsTheDraftButABlankDraftStays) {
    DraftingCanvas canvas;
    canvas.click({500, 400});
    // Posting a blank draft sends nothing and leaves it open, so the same draft can be filled in
    // and posted below.
    canvas.controller.updateCommentDraftBody("   \n ");
    canvas.controller.postCommentDraft();
    EXPECT_TRUE(canvas.created.empty());
    ASSERT_TRUE(canvas.draft());

    canvas.controller.updateCommentDraftBody("  Fix this\n");
    canvas.controller.postCommentDraft();
    // The assertion has to stop the test here on failure, since front() on an empty list is
    // undefined.
    ASSERT_EQ(canvas.created.size(), 1U);
    EXPECT_EQ(canvas.created.front(), std::pair(CommentAnchor::point({500, 400}), std::string("Fix this")));
    EXPECT_FALSE(canvas.draft());
    // The draft is gone after the first post, so posting again finds nothing to send and the count
    // stays at 1.
    canvas.controller.postCommentDraft();
    EXPECT_EQ(canvas.created.size(), 1U);
}

TEST(CommentDraftTests, LeavingTheCommentToolOrHidingTheOverlaysDropsTheDraft) {
    struct Row {
        std::string name;
        EditorTool tool;
        bool showsOverlays;
        bool keepsDraft;
    };
    const std::vector<Row> rows = {
        {"select tool", EditorTool::select, false, false},
        {"overlays off, comment tool", EditorTool::comment, false, false},
        {"same inputs again", EditorTool::comment, true, true},
    };
    for (const Row& row : rows) {
        DraftingCanvas canvas;
        canvas.click({500, 400});
        canvas.controller.updateCommentDraftBody("Keep?");
        // This is a copy, so the changes below reach the controller only through setInputs. The
        // last row changes nothing, which shows that setting inputs does not by itself cost the
        // draft.
        CanvasInputs inputs = canvas.controller.inputs();
        inputs.activeTool = row.tool;
        inputs.showsCommentOverlays = row.showsOverlays;
        // setInputs runs first and its result is handed to applyCommentReactions. The draft is
        // read only after both.
        canvas.controller.applyCommentReactions(canvas.controller.setInputs(std::move(inputs)));
        EXPECT_EQ(canvas.draft().has_value(), row.keepsDraft) << row.name;
    }
}

// All four pins share one centre, so only their order decides which one is hit.
TEST(CommentDraftTests, PinsArePaintedSelectedAboveDraftAboveOthersAndHitTopmostFirst) {
    DesignDocument document = canvasDocument({800, 600});
    for (const char* id : {"a", "b", "c"}) {
        document.comments.insertOrAssign(
            CanonicalText(id), DesignComment{CommentID(id), "Body", CommentAnchor::point({100, 100})});
    }
    CanvasInputs inputs = canvasInputs(std::move(document), {800, 600});
    inputs.activeTool = EditorTool::comment;
    inputs.showsCommentOverlays = true;
    inputs.selectedCommentId = CommentID("a");
    CanvasController controller;
    controller.setInputs(inputs);
    // The draft is made directly, without a drag. Its pin belongs to no stored comment, which is
    // why the order below has an entry without an id.
    controller.prepareCommentDraft({100, 100}, {100, 100});

    std::vector<std::optional<CommentID>> order;
    for (const CommentPinPlacement& pin : controller.commentPinPlacements()) {
        order.push_back(pin.commentId);
    }
    // The list runs from bottom to top. Without a selection "a" would come first by id, but being
    // selected moves it past the draft to the end.
    EXPECT_EQ(order, (std::vector<std::optional<CommentID>>{CommentID("b"), CommentID("c"), std::nullopt,
                                                            CommentID("a")}));
    // The point is 5 from the shared centre and so inside every pin. The search answers with the
    // last one painted. The next point lies in the square around the pins but outside their
    // circles.
    EXPECT_EQ(controller.commentPinAt({105, 100})->commentId, CommentID("a"));
    EXPECT_FALSE(controller.commentPinAt({109, 109}));

    inputs.showsCommentOverlays = false;
    controller.setInputs(inputs);
    EXPECT_TRUE(controller.commentPinPlacements().empty());
}

} // namespace
} // namespace zentik
