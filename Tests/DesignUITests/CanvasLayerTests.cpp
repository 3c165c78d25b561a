/*
 * Drives a CanvasController through its inputs, viewport scale, drags and text edits, and checks
 * what it derives from them: document geometry, visible layers, selection bounds, the active page
 * and the changes it reports between two sets of inputs. Inputs come from twoRects or a small
 * fixture document and go in through setInputs; the tests then read the results back from the
 * controller. The expected numbers follow from the page size and the two rects, so changing either
 * means working them out again.
 */
#include "DesignUI/Canvas/CanvasController.hpp"
#include "DesignUITests/CanvasFixtures.hpp"
#include "Support/CanvasControllerTestAccess.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace zentik {
namespace {

using test_support::canvasDocument;
using test_support::canvasInputs;
using test_support::placedNode;

const Size pageSize{400, 300};

// A page with two rects side by side: "left" at (20, 30, 100, 50) and "right" at (200, 100, 60, 40).
CanvasInputs twoRects() {
    return canvasInputs(canvasDocument(pageSize, {placedNode("left", NodeType::rect, {20, 30, 100, 50}),
                                                  placedNode("right", NodeType::rect, {200, 100, 60, 40})}),
                        pageSize);
}

// Builds a new controller on each call, so no scale, drag or edit carries over from an earlier
// one. What setInputs reports is dropped here; NewInputsReportToolAndCommentOverlayChanges checks
// it.
CanvasController controllerWith(CanvasInputs inputs) {
    CanvasController controller;
    controller.setInputs(std::move(inputs));
    return controller;
}

TEST(CanvasLayerTests, TheRequestedZoomIsClampedAndSnappedToActualSize) {
    struct Row {
        double requested;
        double scale;
    };
    // Requests less than 0.01 away from 1 become exactly 1, so 1.0099 snaps while 1.01 stays. The
    // others are held between 0.02 and 32, and a NaN gives 1 instead of spreading into the
    // geometry.
    const Row rows[] = {{0.995, 1.0},
                        {1.0099, 1.0},
                        {1.01, 1.01},
                        {40, 32},
                        {0.001, 0.02},
                        {0.5, 0.5},
                        {std::numeric_limits<double>::quiet_NaN(), 1.0}};
    for (const Row& row : rows) {
        CanvasController controller;
        controller.setViewportScale(row.requested);
        EXPECT_EQ(controller.scale(), row.scale) << row.requested;
    }
}

TEST(CanvasLayerTests, AnEmptyPageGetsTheMarginAllAround) {
    CanvasInputs inputs;
    inputs.pageSize = {0, 0};
    const CanvasDocumentGeometry geometry = controllerWith(inputs).documentGeometry();
    // 1601 is the 800 margin on both sides plus 1, so a page without any size still gets a surface
    // one point larger than its margins.
    EXPECT_EQ(geometry.documentViewSize, (Size{1601, 1601}));
    EXPECT_EQ(geometry.pageOrigin, (Point{800, 800}));
}

TEST(CanvasLayerTests, ContentFarLeftOfTheOriginWidensTheLeadingMargin) {
    struct Row {
        double x;
        double margin;
        // The centre of the drawn content (the page and the far command) past the margin.
        double centerX;
    };
    // Up to 704 points left of the origin the margin stays 800; beyond, 96 points are kept before it.
    const Row rows[] = {{-300, 800, 850}, {-704, 800, 648}, {-2000, 2096, 1296}};
    // The margin is the larger of 800 and the distance left of the origin plus 96: -704 gives
    // exactly 800, and -2000 gives 2096. The centre is the middle of the span from x to the page's
    // right edge at 400, moved by the margin: for -2000 that is -800 + 2096 = 1296.
    for (const Row& row : rows) {
        const CanvasInputs inputs = canvasInputs(
            canvasDocument(pageSize, {placedNode("far", NodeType::rect, {row.x, 10, 50, 50})}), pageSize);
        CanvasController controller = controllerWith(inputs);
        controller.setViewportScale(0.5);
        const CanvasDocumentGeometry geometry = controller.documentGeometry();
        // The margin is in unscaled document points, while the page origin and view size below are
        // multiplied by the scale of 0.5. The vertical margin stays 800, as nothing lies above the
        // page.
        EXPECT_EQ(geometry.leadingMargin, (Point{row.margin, 800})) << row.x;
        EXPECT_EQ(geometry.pageOrigin, (Point{row.margin * 0.5, 400})) << row.x;
        // The width is the leading margin, the page's 400 and a trailing 800, so -2000 gives 3296
        // * 0.5 = 1648. The height is 800 + 300 + 800 = 1900 before scaling.
        EXPECT_EQ(geometry.documentViewSize, (Size{(row.margin + 400 + 800) * 0.5, 1900 * 0.5})) << row.x;
        // The centre is unscaled as well: the halving applied to the page origin does not reach
        // it.
        EXPECT_EQ(controller.initialCenter(), (Point{row.centerX, 150 + 800})) << row.x;
    }
}

TEST(CanvasLayerTests, EachNewInputsAreMeasuredAfresh) {
    struct Row {
        double x;
        double margin;
        double centerX;
    };
    // One controller through the rows, the widest margin first: what it measured for earlier inputs never
    // stands for later ones.
    const Row rows[] = {{-2000, 2096, 1296}, {-300, 800, 850}, {-704, 800, 648}, {-2000, 2096, 1296}};
    CanvasController controller;
    controller.setViewportScale(0.5);
    for (const Row& row : rows) {
        controller.setInputs(canvasInputs(
            canvasDocument(pageSize, {placedNode("far", NodeType::rect, {row.x, 10, 50, 50})}), pageSize));
        EXPECT_EQ(controller.documentGeometry().leadingMargin, (Point{row.margin, 800})) << row.x;
        EXPECT_EQ(controller.initialCenter(), (Point{row.centerX, 150 + 800})) << row.x;
        // The page's own frame comes first, then the node's. A list kept from the row before would
        // show the old x here.
        EXPECT_EQ(controller.commandFrames(), (std::vector<Rect>{{0, 0, 400, 300}, {row.x, 10, 50, 50}}))
            << row.x;
    }
}

TEST(CanvasLayerTests, HugeFramesKeepAScrollableSurface) {
    CanvasInputs inputs = twoRects();
    // The frame is added to the commands alone and has no node in the document, so the surface
    // size has to come from what is drawn. At a scale of 32 it would go far past the limit, and
    // both sides are cut to maximumDocumentViewLength.
    inputs.commands.push_back(RenderRect{NodeID("huge"), {-1e300, -1e300, 2e300, 2e300}, {}});
    CanvasController controller = controllerWith(inputs);
    controller.setViewportScale(32);
    const CanvasDocumentGeometry geometry = controller.documentGeometry();
    EXPECT_EQ(geometry.documentViewSize, (Size{maximumDocumentViewLength, maximumDocumentViewLength}));
    // Room is left within the int range for the visible size.
    EXPECT_LT(geometry.documentViewSize.width + 1e8, double(std::numeric_limits<int>::max()));
}

TEST(CanvasLayerTests, ThePixelGridShowsFromEightTimes) {
    CanvasController controller = controllerWith(twoRects());
    // Sets the scale on the shared controller before asking for the layers, so each call stands on
    // its own whatever scale the last one left.
    const auto showsGrid = [&](double scale) {
        controller.setViewportScale(scale);
        const std::vector<CanvasLayer> layers = controller.layers();
        return std::find(layers.begin(), layers.end(), CanvasLayer::pixelGrid) != layers.end();
    };
    EXPECT_FALSE(showsGrid(7.99));
    EXPECT_TRUE(showsGrid(8));
}

// One selected node with a frame gets the selection layer, two get the group layer instead, and
// ids that the layout does not know get neither.
TEST(CanvasLayerTests, SelectionLayersFollowTheSelectedFrames) {
    struct Row {
        std::vector<std::string> selected;
        bool selection;
        bool group;
    };
    const Row rows[] = {
        {{}, false, false},
        {{"left"}, true, false},
        // Without a layout frame there is nothing to outline.
        {{"missing"}, false, false},
        {{"left", "right"}, false, true},
        {{"missing", "gone"}, false, false},
    };
    for (const Row& row : rows) {
        CanvasInputs inputs = twoRects();
        std::vector<NodeID> ids;
        for (const std::string& id : row.selected) {
            ids.emplace_back(id);
        }
        inputs.selection = SelectionState(ids);
        const std::vector<CanvasLayer> layers = controllerWith(inputs).layers();
        const auto has = [&](CanvasLayer layer) {
            return std::find(layers.begin(), layers.end(), layer) != layers.end();
        };
        // The message prints only how many ids were selected, so "left" and "missing" both read 1
        // and the two pairs both read 2; the failing value tells them apart.
        EXPECT_EQ(has(CanvasLayer::selection), row.selection) << row.selected.size();
        EXPECT_EQ(has(CanvasLayer::groupSelection), row.group) << row.selected.size();
    }
}

// The input is the expected list exactly reversed, so returning it untouched fails. A new layer is
// covered here only once it is added to both lists.
TEST(CanvasLayerTests, EveryLayerPaintsInItsPlace) {
    const std::vector<CanvasLayer> shuffled{
        CanvasLayer::inlineTextEditor, CanvasLayer::gestureFeedback, CanvasLayer::selectedCommentPin,
        CanvasLayer::commentDraftPin,  CanvasLayer::measurements,    CanvasLayer::commentPins,
        CanvasLayer::imageCropHandle,  CanvasLayer::snapGuides,      CanvasLayer::dropProposal,
        CanvasLayer::creationPreview,  CanvasLayer::marquee,         CanvasLayer::groupSelection,
        CanvasLayer::selection,        CanvasLayer::pixelGrid,       CanvasLayer::renderCommands,
    };
    const std::vector<CanvasLayer> expected{
        CanvasLayer::renderCommands,     CanvasLayer::pixelGrid,       CanvasLayer::selection,
        CanvasLayer::groupSelection,     CanvasLayer::marquee,         CanvasLayer::creationPreview,
        CanvasLayer::dropProposal,       CanvasLayer::snapGuides,      CanvasLayer::imageCropHandle,
        CanvasLayer::commentPins,        CanvasLayer::measurements,    CanvasLayer::commentDraftPin,
        CanvasLayer::selectedCommentPin, CanvasLayer::gestureFeedback, CanvasLayer::inlineTextEditor,
    };
    EXPECT_EQ(inPaintOrder(shuffled), expected);
}

TEST(CanvasLayerTests, TheControllerListsTheLayersItsStateCallsFor) {
    CanvasInputs inputs = twoRects();
    inputs.selection = SelectionState({NodeID("left")});
    inputs.showsCommentOverlays = true;
    CanvasController controller = controllerWith(inputs);
    // A marquee from the empty page, then an edit of "right".
    controller.updateDrag({0, 0}, {0, 0}, {});
    // Both points miss "left", which begins at (20, 30), so the drag draws a marquee instead of
    // moving a node.
    controller.updateDrag({0, 0}, {10, 10}, {});
    controller.beginInlineTextEdit(NodeID("right"), "");
    // The marquee and the edit are alive together and both show. Measurements are absent although
    // the gesture feedback is there, so a marquee does not count as a gesture preview.
    EXPECT_EQ(
        controller.layers(),
        (std::vector<CanvasLayer>{CanvasLayer::renderCommands, CanvasLayer::selection, CanvasLayer::marquee,
                                  CanvasLayer::snapGuides, CanvasLayer::commentPins,
                                  CanvasLayer::gestureFeedback, CanvasLayer::inlineTextEditor}));
    // The precision overlays' preference hides the gesture feedback; an edit of a node without a frame
    // shows no editor.
    controller.setShowsPrecisionOverlays(false);
    // Ends the marquee. The selection layer stays, because it comes from the inputs and not from
    // the interaction.
    controller.clearTransientInteraction();
    controller.beginInlineTextEdit(NodeID("missing"), "");
    EXPECT_EQ(controller.layers(),
              (std::vector<CanvasLayer>{CanvasLayer::renderCommands, CanvasLayer::selection,
                                        CanvasLayer::snapGuides, CanvasLayer::commentPins}));
}

TEST(CanvasLayerTests, SelectionBoundingFramePrefersDragPreviewFrames) {
    CanvasInputs inputs = twoRects();
    inputs.selection = SelectionState({NodeID("left"), NodeID("right"), NodeID("missing")});
    CanvasController controller = controllerWith(inputs);
    // "left" reaches from (20, 30) to (120, 80) and "right" from (200, 100) to (260, 140), so the
    // union is 240 by 110. "missing" adds nothing to it.
    EXPECT_EQ(controller.selectionBoundingFrame(), (Rect{20, 30, 240, 110}));
    // Sets the drag directly, with a preview frame for "right" only. "left" keeps its layout
    // frame, so the union now runs from x 20 to 510 and from y 0 to 80.
    CanvasControllerTestAccess::setGesture(
        controller, {TransientGesture::Drag{
                        {}, DragPreview{{{NodeID("right"), Rect{500, 0, 10, 10}}}}, std::nullopt, {}}});
    EXPECT_EQ(controller.selectionBoundingFrame(), (Rect{20, 0, 490, 80}));
    // Nothing selected has a frame: no bounds.
    inputs.selection = SelectionState({NodeID("missing")});
    EXPECT_EQ(controllerWith(inputs).selectionBoundingFrame(), std::nullopt);
}

TEST(CanvasLayerTests, ActivePageIdWalksUpToThePage) {
    DesignDocument document = canvasDocument(pageSize, {placedNode("card", NodeType::frame, {0, 0, 50, 50})});
    test_support::attach(document, NodeID("card"), placedNode("label", NodeType::text, {0, 0, 10, 10}));
    DesignNode secondPage = test_support::makePage("second");
    test_support::addRootPage(document, secondPage);
    DesignNode orphan = test_support::makeNode("orphan", NodeType::rect);
    orphan.parentId = NodeID("nowhere");
    test_support::attach(document, NodeID("second"), test_support::makeNode("child", NodeType::rect));
    // Put straight into the node map, so that its parent id keeps pointing at a node that does not
    // exist.
    document.nodesById.insertOrAssign(NodeID("orphan"), orphan);
    // Only the document is filled in: the walk follows parent links and needs neither a layout nor
    // a selection.
    CanvasInputs inputs;
    inputs.document = document;
    const CanvasController controller = controllerWith(inputs);
    EXPECT_EQ(controller.activePageId(NodeID("second")), NodeID("second"));
    EXPECT_EQ(controller.activePageId(NodeID("child")), NodeID("second"));
    // Two steps up: "label" to "card", then "card" to "page".
    EXPECT_EQ(controller.activePageId(NodeID("label")), NodeID("page"));
    // A missing parent on the way falls back to the first page.
    EXPECT_EQ(controller.activePageId(NodeID("orphan")), NodeID("page"));
    EXPECT_EQ(controller.activePageId(NodeID("unknown")), NodeID("page"));
    // Without pages there is none.
    EXPECT_EQ(controllerWith(CanvasInputs{}).activePageId(NodeID("unknown")), std::nullopt);
}

TEST(CanvasLayerTests, NewInputsReportToolAndCommentOverlayChanges) {
    CanvasController controller;
    CanvasInputs inputs = twoRects();
    inputs.activeTool = EditorTool::comment;
    inputs.showsCommentOverlays = true;
    // The first inputs are the canvas's first appearance: nothing changed.
    EXPECT_EQ(controller.setInputs(inputs), CanvasInputChanges{});
    EXPECT_EQ(controller.setInputs(inputs), CanvasInputChanges{});
    inputs.activeTool = EditorTool::rect;
    // The first flag says that the tool changed, the second that the comment overlays were turned
    // off.
    EXPECT_EQ(controller.setInputs(inputs), (CanvasInputChanges{true, false}));
    inputs.showsCommentOverlays = false;
    // Compared with the inputs just before, not the first ones, so the tool change is not reported
    // a second time.
    EXPECT_EQ(controller.setInputs(inputs), (CanvasInputChanges{false, true}));
    // Turning them on again is no turning off.
    inputs.showsCommentOverlays = true;
    EXPECT_EQ(controller.setInputs(inputs), CanvasInputChanges{});
}

TEST(CanvasLayerTests, CursorAndDeleteKey) {
    CanvasController controller = controllerWith(twoRects());
    int deletes = 0;
    controller.deleteSelection(); // no handler: nothing happens
    CanvasCallbacks callbacks;
    callbacks.onDeleteSelection = [&] { ++deletes; };
    controller.setCallbacks(callbacks);
    controller.deleteSelection();
    // The earlier call without a handler was dropped, not kept for later, so the count is 1.
    EXPECT_EQ(deletes, 1);
    // A point above the page, with a negative y, is kept as it is; leaving the canvas empties the
    // value instead of resetting it to the origin.
    controller.cursorMoved({12.5, -3});
    EXPECT_EQ(controller.state().view.cursorDocumentPoint, (Point{12.5, -3}));
    controller.cursorExited();
    EXPECT_EQ(controller.state().view.cursorDocumentPoint, std::nullopt);
}

} // namespace
} // namespace zentik
