/*
 * Drives the canvas controller with pointer gestures, inline edits and context menu choices, and
 * checks what it reports and shows. A Canvas holds a controller fed with a laid-out fixture
 * document, and a CallLog that turns each callback into a line of text, so a whole gesture is
 * compared as a list of strings in order. The callbacks only log: neither the document nor the
 * selection changes unless a test sets new inputs. Previews are read from the view state between
 * the steps. The last part checks the insertion bar's geometry without a controller.
 */
#include "DesignUI/Canvas/CanvasController.hpp"
#include "DesignUI/Canvas/GestureOverlayGeometry.hpp"
#include "DesignUITests/CanvasFixtures.hpp"
#include "Platform/EnumText.hpp"
#include "Support/CanvasControllerTestAccess.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::canvasDocument;
using test_support::canvasInputs;
using test_support::placedNode;

// Used both to build the fixture and to lay it out, so the frames named in the tests are page
// coordinates. A point such as (1200, 300) is off the page.
const Size gesturePageSize{1000, 800};

// std::to_string writes six decimals, which are cut back here: 111.500000 becomes 111.5, and
// 110.000000 becomes 110. The decimal point stops the cutting, so the zeros of a whole number such
// as 100 survive.
std::string pointText(Point point) {
    auto number = [](double value) {
        std::string text = std::to_string(value);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
        return text;
    };
    return number(point.x) + "," + number(point.y);
}

std::string idsText(const std::vector<NodeID>& ids) {
    std::string text;
    for (const NodeID& id : ids) {
        text += (text.empty() ? "" : ",") + id.rawValue();
    }
    return text;
}

// Every callback the gestures reach, one line each, in the order they came.
struct CallLog {
    std::vector<std::string> calls;

    // The lambdas hold a pointer to this log, so it must stay in place and outlive the controller
    // that is given them.
    CanvasCallbacks callbacks() {
        CanvasCallbacks callbacks;
        callbacks.onSelect = [this](const std::optional<NodeID>& id) {
            calls.push_back("select " + (id ? id->rawValue() : "none"));
        };
        callbacks.onSelectMany = [this](const std::vector<NodeID>& ids) {
            calls.push_back("selectMany " + idsText(ids));
        };
        callbacks.onMoveNodes = [this](const std::vector<NodeID>& ids, Point start, Point end) {
            calls.push_back("move " + idsText(ids) + " " + pointText(start) + " " + pointText(end));
        };
        callbacks.onDuplicateMoveNodes = [this](const std::vector<NodeID>& ids, Point start, Point end) {
            calls.push_back("duplicate " + idsText(ids) + " " + pointText(start) + " " + pointText(end));
        };
        callbacks.onUseActiveTool = [this](Point start, Point end, CanvasModifierKeys keys) {
            calls.push_back("useTool " + pointText(start) + " " + pointText(end) + " " +
                            std::to_string(keys.rawValue));
            // Reports that the tool made no node, so no id is handed back to the gesture.
            return std::optional<NodeID>();
        };
        callbacks.onUpdateTextNode = [this](const NodeID& id, const std::string& text) {
            calls.push_back("updateText " + id.rawValue() + " " + text);
        };
        callbacks.onDeleteSelection = [this] { calls.push_back("deleteSelection"); };
        callbacks.onDeleteNode = [this](const NodeID& id) { calls.push_back("deleteNode " + id.rawValue()); };
        callbacks.onReorderSelection = [this](LayerOrderAction action) {
            calls.push_back("reorderSelection " + std::string(toText(action)));
        };
        callbacks.onReorderNode = [this](const NodeID& id, LayerOrderAction action) {
            calls.push_back("reorderNode " + id.rawValue() + " " + std::string(toText(action)));
        };
        return callbacks;
    }
};

// Page "page" 1000 x 800 with the rects "a" (100, 100, 50, 50), "b" (300, 100, 50, 50), the locked "c"
// (500, 100, 50, 50), and "row" (100, 400, 400, 100), a row holding the in-flow cells "cell-1", "cell-2",
// "cell-3" (100 x 80, at x 100, 200 and 300) and the absolute "badge" (450, 410, 20, 20).
DesignDocument gestureDocument() {
    DesignNode locked = placedNode("c", NodeType::rect, {500, 100, 50, 50});
    locked.authored.isLocked = true;
    DesignNode row = placedNode("row", NodeType::row, {100, 400, 400, 100});
    // Set by hand, since placedNode gives the type and the frame but no direction.
    row.authored.layout.direction = LayoutDirection::row;
    DesignDocument document =
        canvasDocument(gesturePageSize, {placedNode("a", NodeType::rect, {100, 100, 50, 50}),
                                         placedNode("b", NodeType::rect, {300, 100, 50, 50}),
                                         std::move(locked), std::move(row)});
    // Without a position of their own the cells are placed by the row one after the other, which
    // gives the x values 100, 200 and 300.
    for (const char* id : {"cell-1", "cell-2", "cell-3"}) {
        DesignNode cell = test_support::makeNode(id, NodeType::rect);
        cell.authored.layout.width = Dimension::fixed(100);
        cell.authored.layout.height = Dimension::fixed(80);
        test_support::attach(document, NodeID("row"), std::move(cell));
    }
    // The frame is relative to the row at (100, 400), so (350, 10) ends up at (450, 410) on the
    // page.
    test_support::attach(document, NodeID("row"), placedNode("badge", NodeType::rect, {350, 10, 20, 20}));
    return document;
}

// A controller wired to its log. The log is declared first and so destroyed last, which keeps the
// callbacks' pointer valid for as long as the controller lives.
struct Canvas {
    CallLog log;
    CanvasController controller;

    // Laid out from the fixture, which `document` may break after the layout was made.
    explicit Canvas(EditorTool tool = EditorTool::select, std::vector<NodeID> selected = {},
                    std::optional<DesignDocument> document = std::nullopt) {
        // The layout comes from the intact fixture even when a test brings its own document. The
        // controller then has usable frames for a tree that it may fail to walk.
        CanvasInputs inputs = canvasInputs(gestureDocument(), gesturePageSize);
        if (document) {
            inputs.document = std::move(*document);
        }
        inputs.activeTool = tool;
        inputs.selection = SelectionState(std::move(selected));
        controller.setInputs(std::move(inputs));
        // Attached after the inputs, so the log starts empty whatever taking the inputs may set
        // off.
        controller.setCallbacks(log.callbacks());
    }

    const CanvasViewState& state() const { return controller.state(); }
};

std::vector<NodeID> ids(std::initializer_list<const char*> texts) {
    return {texts.begin(), texts.end()};
}

const CanvasModifierKeys noKeys;
const CanvasModifierKeys optionKey = CanvasModifierKeys::option;

// One drag step: the pointer at `point` with `keys` held.
struct Step {
    Point point;
    CanvasModifierKeys keys;
};

// One gesture from press to release, with the calls expected over all of it in their exact order.
// A row without drags is a click.
struct GestureRow {
    std::string what;
    EditorTool tool;
    std::vector<NodeID> selected;
    Point press;
    std::vector<Step> drags;
    Step release;
    std::vector<std::string> calls;
};

TEST(CanvasGestureTests, EachToolTurnsAGestureIntoItsCallbacks) {
    // Where a call carries an end point, it is the release and not the last step: the rect tool's
    // last step is at (150, 130), yet the call ends at (160, 140). The keys are those of the
    // release too, so Alt held only during the drag does not duplicate. The marquee from (80, 80)
    // to (360, 160) covers "a" and "b" but ends well before "c" at x 500.
    const std::vector<GestureRow> rows{
        {"a click with the rect tool uses it once at the press",
         EditorTool::rect,
         {},
         {120, 120},
         {},
         {{120, 120}, noKeys},
         {"useTool 120,120 120,120 0"}},
        {"a drag with the rect tool hands over the keys of the release",
         EditorTool::rect,
         {},
         {120, 120},
         {{{150, 130}, noKeys}},
         {{160, 140}, CanvasModifierKeys{CanvasModifierKeys::shift, CanvasModifierKeys::option}},
         {"useTool 120,120 160,140 3"}},
        {"1.5 points on a node select it and move nothing",
         EditorTool::select,
         {},
         {110, 110},
         {{{111.5, 110}, noKeys}},
         {{111.5, 110}, noKeys},
         {"select a"}},
        {"a locked node is selected too",
         EditorTool::select,
         {},
         {510, 110},
         {},
         {{510, 110}, noKeys},
         {"select c"}},
        {"a click on the page's background clears the selection",
         EditorTool::select,
         ids({"a"}),
         {700, 300},
         {},
         {{700, 300}, noKeys},
         {"select none"}},
        {"Alt at the release duplicates an unselected childless node, then selects it",
         EditorTool::move,
         {},
         {110, 110},
         {{{120, 130}, noKeys}},
         {{130, 130}, optionKey},
         {"duplicate a 110,110 130,130", "select a"}},
        {"Alt let go before the release moves",
         EditorTool::select,
         {},
         {110, 110},
         {{{120, 130}, optionKey}},
         {{130, 130}, noKeys},
         {"move a 110,110 130,130", "select a"}},
        {"a selected node of three moves all three without selecting",
         EditorTool::select,
         ids({"a", "b", "c"}),
         {310, 110},
         {{{320, 120}, noKeys}},
         {{340, 150}, noKeys},
         {"move a,b,c 310,110 340,150"}},
        {"a drag from the empty page draws a marquee and selects what it holds",
         EditorTool::select,
         {},
         {80, 80},
         {{{200, 120}, noKeys}},
         {{360, 160}, noKeys},
         {"selectMany a,b"}},
        {"the pan tool calls nothing",
         EditorTool::pan,
         {},
         {110, 110},
         {{{150, 150}, noKeys}},
         {{160, 160}, noKeys},
         {}},
        {"the comment tool draws no shape and calls nothing",
         EditorTool::comment,
         {},
         {110, 110},
         {{{150, 150}, noKeys}},
         {{160, 160}, noKeys},
         {}},
    };
    for (const GestureRow& row : rows) {
        SCOPED_TRACE(row.what);
        // A new canvas for each row keeps the state and the log of one gesture out of the next.
        Canvas canvas(row.tool, row.selected);
        // The press arrives as a drag step of no length, which must not yet show a shape, even
        // with a drawing tool.
        canvas.controller.updateDrag(row.press, row.press, noKeys);
        EXPECT_FALSE(canvas.controller.creationPreviewFrame());
        for (const Step& step : row.drags) {
            canvas.controller.updateDrag(row.press, step.point, step.keys);
        }
        canvas.controller.endDrag(row.press, row.release.point, row.release.keys);
        EXPECT_EQ(canvas.log.calls, row.calls);
        // The comment tool's gesture leaves its draft, which its own tests cover.
        CanvasViewState rest = canvas.state();
        rest.commentDraft.reset();
        // Comparing the whole state with a default one catches any preview, guide or session that
        // outlives the release.
        EXPECT_EQ(rest, CanvasViewState{});
    }
}

TEST(CanvasGestureTests, DragStepsShowTheirPreviewsUntilTheRelease) {
    Canvas marquee;
    marquee.controller.updateDrag({80, 80}, {80, 80}, noKeys);
    marquee.controller.updateDrag({80, 80}, {200, 120}, noKeys);
    EXPECT_EQ(marquee.state().gesture.marquee(), (Rect{80, 80, 120, 40}));

    // "a" dragged to (246, 100) snaps its left edge to the middle of "cell-2" at 250, with a guide.
    Canvas drag;
    drag.controller.updateDrag({110, 110}, {110, 110}, noKeys);
    // The pointer moves 146 to the right, which would put the left edge at 246. The middle of
    // "cell-2", 200 wide to 300, is 4 further on and pulls the edge to 250.
    drag.controller.updateDrag({110, 110}, {256, 110}, noKeys);
    ASSERT_TRUE(drag.state().gesture.dragPreview());
    EXPECT_EQ((*drag.state().gesture.dragPreview())[NodeID("a")], (Rect{250, 100, 50, 50}));
    // Stops the test here when there are no guides, because front() on an empty list is undefined.
    ASSERT_FALSE(drag.state().gesture.snapGuides().empty());
    EXPECT_EQ(drag.state().gesture.snapGuides().front().position, 250);
    ASSERT_TRUE(drag.state().gesture.dropProposal());

    // A dragged node follows, for the menu too.
    EXPECT_EQ(drag.controller.contextMenuTarget({270, 120}), NodeID("a"));
    EXPECT_EQ(drag.controller.contextMenuTarget({120, 120}), NodeID("page"));

    Canvas shape(EditorTool::ellipse);
    shape.controller.updateDrag({600, 300}, {600, 300}, noKeys);
    // The pointer has moved 30 by 10. The preview stores these raw points and the key, and the
    // square of side 30 is worked out from them when the frame is asked for.
    shape.controller.updateDrag({600, 300}, {630, 310}, CanvasModifierKeys::shift);
    EXPECT_EQ(shape.state().gesture.creationPreview(),
              (CreationPreview{EditorTool::ellipse, {600, 300}, {630, 310}, CanvasModifierKeys::shift}));
    EXPECT_EQ(shape.controller.creationPreviewFrame(), (Rect{600, 300, 30, 30}));
    // The keys of each step count: Shift let go draws the plain rectangle.
    shape.controller.updateDrag({600, 300}, {630, 310}, noKeys);
    EXPECT_EQ(shape.controller.creationPreviewFrame(), (Rect{600, 300, 30, 10}));
}

TEST(CanvasGestureTests, TheCreationPreviewShowsTheSnappedFrameOrTheRawOneWhenSnappingFails) {
    Canvas canvas(EditorTool::rect);
    // The raw frame (153, 200, 40, 40) lies within 6 of "a"'s right edge at 150.
    canvas.controller.updateDrag({153, 200}, {193, 240}, noKeys);
    const std::optional<SnapResult> snapped = canvas.controller.creationPreviewSnap();
    ASSERT_TRUE(snapped);
    // The left edge moves by 3, from 153 to 150, and the size stays 40 x 40, so the frame is
    // shifted rather than stretched.
    EXPECT_EQ(snapped->frame, (Rect{150, 200, 40, 40}));
    ASSERT_EQ(snapped->guides.size(), 1U);
    EXPECT_EQ(snapped->guides.front().position, 150);

    DesignDocument broken = gestureDocument();
    // Lists a child that has no node, which makes the snapping fail while the layout still has its
    // frames.
    broken.nodesById.update(NodeID("page"),
                            [](DesignNode& page) { page.children.push_back(NodeID("ghost")); });
    Canvas failing(EditorTool::rect, {}, broken);
    failing.controller.updateDrag({153, 200}, {193, 240}, noKeys);
    // The edge at 150 is as near as before, but the frame stays at 153 and no guide is given, so a
    // failure costs the snapping and not the preview.
    EXPECT_EQ(failing.controller.creationPreviewSnap(), (SnapResult{{153, 200, 40, 40}, {0, 0}, {}}));
}

TEST(CanvasGestureTests, AThrowingStepRestsEverythingButTheCreationPreview) {
    DesignDocument broken = gestureDocument();
    // "a" listed under the row as well as under the page.
    broken.nodesById.update(NodeID("row"), [](DesignNode& row) { row.children.push_back(NodeID("a")); });
    // Makes sure that the fixture is broken in a way the tree check notices; otherwise the rest
    // would prove nothing.
    EXPECT_THROW(broken.validateTreeIntegrity(), Error);
    // A rect drawn, then the select tool taken before the release.
    Canvas canvas(EditorTool::rect, {}, broken);
    const CreationPreview creation{EditorTool::rect, {1, 2}, {30, 40}, noKeys};
    canvas.controller.updateDrag(creation.start, creation.current, noKeys);
    // The inputs are copied, changed and set again as a whole. The running creation has to survive
    // this, as the expected state below contains it.
    CanvasInputs selecting = canvas.controller.inputs();
    selecting.activeTool = EditorTool::select;
    canvas.controller.setInputs(std::move(selecting));

    // A press on "a" with the select tool. The error stays inside the controller: it would fail
    // this test if it came out of the call.
    canvas.controller.applyInteraction(CanvasInteractionEvent::pointerDown({110, 110}), noKeys);
    CanvasViewState rested;
    // Everything but the creation has its default value, so a half-made press would show up as a
    // difference.
    rested.gesture = {TransientGesture::Creation{creation}};
    EXPECT_EQ(canvas.state(), rested);
    EXPECT_TRUE(canvas.log.calls.empty());
}

TEST(CanvasGestureTests, AStepKeepsTheResizePreviewOnlyWhileResizingAndGuidesWhileDraggingOrResizing) {
    Canvas canvas;
    // Bound once and read after each step, so it shows the controller's current gesture and not a
    // copy from the start.
    const TransientGesture& state = canvas.state().gesture;
    // No resize of this fixture snaps to a guide at a whole frame: the gesture is set by hand.
    ResizeSession resize;
    resize.nodeId = NodeID("a");
    resize.originalFrame = {100, 100, 50, 50};
    // The controller hands its state out as const, so the gesture is put in place through the test
    // access.
    CanvasControllerTestAccess::setGesture(
        canvas.controller,
        {TransientGesture::Resize{resize, ResizePreview{{100, 100, 60, 60}}, {SnapGuide{}}}});
    // A move while resizing brings no new preview or guide here, so both must be carried over from
    // the step before.
    canvas.controller.applyInteraction(CanvasInteractionEvent::pointerMoved({170, 170}), noKeys);
    EXPECT_EQ(state.resizePreview(), (ResizePreview{{100, 100, 60, 60}}));
    EXPECT_EQ(state.snapGuides().size(), 1U);

    // A press on the empty page ends the resizing, and what belonged to it must not linger in the
    // next gesture.
    canvas.controller.applyInteraction(CanvasInteractionEvent::pointerDown({700, 300}), noKeys);
    EXPECT_FALSE(state.resizePreview());
    EXPECT_TRUE(state.snapGuides().empty());
    EXPECT_FALSE(state.dropProposal());
}

// An inline edit of "a" from `original`, typed to `draft`; the selection its start calls for is left out of
// the log.
void startInlineEdit(Canvas& canvas, const std::string& original, const std::string& draft) {
    // Remembers the length of the log, so that cutting back to it removes just the lines that
    // starting the edit added and keeps earlier ones.
    const std::size_t logged = canvas.log.calls.size();
    canvas.controller.beginInlineTextEdit(NodeID("a"), original);
    // The draft is addressed by the id of its session, so the edit has to be started first.
    canvas.controller.updateInlineTextDraft(canvas.state().inlineTextEdit->sessionId, draft);
    canvas.log.calls.resize(logged);
}

TEST(CanvasGestureTests, APressCommitsARunningInlineEdit) {
    // The pan tool makes no calls of its own, so a line in the log can only come from the edit.
    Canvas canvas(EditorTool::pan);
    startInlineEdit(canvas, "Old", "New");
    canvas.controller.updateDrag({10, 10}, {10, 10}, noKeys);
    EXPECT_EQ(canvas.log.calls, std::vector<std::string>{"updateText a New"});
    EXPECT_FALSE(canvas.state().inlineTextEdit);

    // An unchanged text writes nothing.
    startInlineEdit(canvas, "Same", "Same");
    // The first step already has a length here, without a press at rest before it, and still ends
    // the edit.
    canvas.controller.updateDrag({10, 10}, {20, 10}, noKeys);
    // Still the one line of the first edit.
    EXPECT_EQ(canvas.log.calls.size(), 1U);
    EXPECT_FALSE(canvas.state().inlineTextEdit);
}

// Opens a fresh menu on the target, chooses the item with the title and returns the calls of that
// choice alone. A title that matches no item gives an empty list, and a separator has no action to
// call, so only titles of real items may be passed.
std::vector<std::string> chosen(Canvas& canvas, const std::string& target, const std::string& title) {
    canvas.log.calls.clear();
    for (const NodeContextMenuItem& item : canvas.controller.nodeContextMenu(NodeID(target))) {
        if (item.title == title) {
            item.choose();
        }
    }
    return canvas.log.calls;
}

TEST(CanvasGestureTests, TheContextMenuListsTheReorderingsThenDelete) {
    Canvas canvas;
    std::vector<std::string> titles;
    for (const NodeContextMenuItem& item : canvas.controller.nodeContextMenu(NodeID("a"))) {
        // Separators are written as a dash, so that their place among the items is checked as
        // well.
        titles.push_back(item.isSeparator() ? "-" : item.title);
        EXPECT_EQ(item.isSeparator(), !item.choose);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Bring to Front", "Bring Forward", "Send Backward",
                                                "Send to Back", "-", "Delete"}));
}

TEST(CanvasGestureTests, AMenuItemActsOnTheSelectionWhenItsNodeIsSelectedWhenChosen) {
    Canvas unselected(EditorTool::select, ids({"b"}));
    // The logged "select a" does not reach the inputs, so "b" stays the selected node and each of
    // these choices has to select "a" again.
    EXPECT_EQ(chosen(unselected, "a", "Bring Forward"),
              (std::vector<std::string>{"select a", "reorderNode a bringForward"}));
    EXPECT_EQ(chosen(unselected, "a", "Send to Back"),
              (std::vector<std::string>{"select a", "reorderNode a sendToBack"}));
    EXPECT_EQ(chosen(unselected, "a", "Delete"), (std::vector<std::string>{"select a", "deleteNode a"}));

    Canvas selected(EditorTool::select, ids({"a", "b"}));
    // With "a" among the selected nodes the choice goes to the whole selection, and no selecting
    // comes before it.
    EXPECT_EQ(chosen(selected, "a", "Bring Forward"),
              (std::vector<std::string>{"reorderSelection bringForward"}));
    EXPECT_EQ(chosen(selected, "a", "Bring to Front"),
              (std::vector<std::string>{"reorderSelection bringToFront"}));
    EXPECT_EQ(chosen(selected, "a", "Delete"), (std::vector<std::string>{"deleteSelection"}));

    // Opened while "a" was selected, chosen after the selection moved on.
    Canvas changing(EditorTool::select, ids({"a"}));
    const std::vector<NodeContextMenuItem> menu = changing.controller.nodeContextMenu(NodeID("a"));
    CanvasInputs inputs = changing.controller.inputs();
    inputs.selection = SelectionState(ids({"b"}));
    changing.controller.setInputs(std::move(inputs));
    // Delete is the last item. The menu was made while "a" was selected, but the choice looks at
    // the selection of this moment, which is "b", so it selects "a" and deletes that node alone.
    menu.back().choose();
    EXPECT_EQ(changing.log.calls, (std::vector<std::string>{"select a", "deleteNode a"}));
}

TEST(CanvasGestureTests, APageBackgroundTargetsThePageWhichDeleteRemovesAsAPage) {
    Canvas canvas;
    // The innermost node under the point is the target: (210, 420) lies in the row as well as in
    // "cell-2", and the cell is given. Beyond the page's right edge at 1000 there is none.
    EXPECT_EQ(canvas.controller.contextMenuTarget({700, 300}), NodeID("page"));
    EXPECT_EQ(canvas.controller.contextMenuTarget({120, 120}), NodeID("a"));
    EXPECT_EQ(canvas.controller.contextMenuTarget({210, 420}), NodeID("cell-2"));
    EXPECT_EQ(canvas.controller.contextMenuTarget({1200, 300}), std::nullopt);
    // The page is not selected in this canvas, yet it goes through the deletion of the selection
    // and not through that of a single node.
    EXPECT_EQ(chosen(canvas, "page", "Delete"), (std::vector<std::string>{"select page", "deleteSelection"}));
}

// A proposal to insert `dragged` into the flow of `target`. By default "a" is dragged, which is no
// child of the row, so the row's cells all count. Without a target the parent is left unset.
DropProposal flowProposal(std::optional<std::int64_t> index, const char* dragged = "a",
                          std::optional<const char*> target = "row") {
    DropProposal proposal;
    proposal.kind = DropProposalKind::insertIntoFlow;
    proposal.nodeId = NodeID(dragged);
    if (target) {
        proposal.targetParentId = NodeID(*target);
    }
    proposal.insertionIndex = index;
    return proposal;
}

// One proposal with the document it is made for and the bar expected at that scale; no frame means
// that no bar is drawn.
struct InsertionRow {
    std::string what;
    DesignDocument document;
    DropProposal proposal;
    double renderScale;
    std::optional<Rect> frame;
    // The row lists a node that does not exist, after the layout was made.
    bool listsMissingChild = false;
};

TEST(CanvasGestureTests, TheInsertionBarStandsOnTheGapAcrossTheWholeContainer) {
    const DesignDocument cells = gestureDocument();
    DesignDocument column = gestureDocument();
    column.nodesById.update(NodeID("row"),
                            [](DesignNode& row) { row.authored.layout.direction = LayoutDirection::column; });
    DesignDocument freeform = gestureDocument();
    freeform.nodesById.update(
        NodeID("row"), [](DesignNode& row) { row.authored.layout.direction = LayoutDirection::freeform; });
    // A row without cells, built anew because the fixture's own row already holds some.
    DesignDocument empty =
        canvasDocument(gesturePageSize, {placedNode("row", NodeType::row, {100, 400, 400, 100})});
    empty.nodesById.update(NodeID("row"),
                           [](DesignNode& row) { row.authored.layout.direction = LayoutDirection::row; });

    // The empty row with one cell, for the case in which the dragged node is the only one in the
    // flow.
    DesignDocument lone = empty;
    DesignNode cell = test_support::makeNode("cell-1", NodeType::rect);
    cell.authored.layout.width = Dimension::fixed(100);
    cell.authored.layout.height = Dimension::fixed(80);
    test_support::attach(lone, NodeID("row"), std::move(cell));

    // The bar is 2 thick and centred on the gap: the second cell starts at 200, so the bar stands
    // at 199. The index counts flow children without the dragged one, so with "cell-1" left out
    // index 1 is "cell-3" at 300. Indexes out of range are held to the ends. With nothing left the
    // bar takes the middle of the row, 100 to 500, hence 299. At scale 2 the gap is at 400 and the
    // bar at 399. In the column the second cell starts at 400 + 80, which gives 479.
    const std::vector<InsertionRow> rows{
        {"index 0: the first cell's left edge", cells, flowProposal(0), 1, Rect{99, 400, 2, 100}},
        {"index 1: the second cell's left edge", cells, flowProposal(1), 1, Rect{199, 400, 2, 100}},
        {"past the end: the third cell's right edge", cells, flowProposal(7), 1, Rect{399, 400, 2, 100}},
        {"below 0: the first cell's left edge", cells, flowProposal(-2), 1, Rect{99, 400, 2, 100}},
        {"the absolute badge is not a flow child", cells, flowProposal(3), 1, Rect{399, 400, 2, 100}},
        {"the dragged cell is left out", cells, flowProposal(1, "cell-1"), 1, Rect{299, 400, 2, 100}},
        {"only the dragged cell: the centre", lone, flowProposal(0, "cell-1"), 1, Rect{299, 400, 2, 100}},
        {"no flow children: the centre", empty, flowProposal(0), 1, Rect{299, 400, 2, 100}},
        {"at scale 2 the frames double, the bar stays 2", cells, flowProposal(1), 2, Rect{399, 800, 2, 200}},
        {"a column: a horizontal bar across its width", column, flowProposal(1), 1, Rect{100, 479, 400, 2}},
        {"a freeform target has no bar", freeform, flowProposal(1), 1, std::nullopt},
        {"no target", cells, flowProposal(1, "a", std::nullopt), 1, std::nullopt},
        {"a target without layout", cells, flowProposal(1, "a", "nowhere"), 1, std::nullopt},
        {"no index", cells, flowProposal(std::nullopt), 1, std::nullopt},
        {"children that cannot be listed", cells, flowProposal(1), 1, std::nullopt, true},
    };
    for (const InsertionRow& row : rows) {
        SCOPED_TRACE(row.what);
        CanvasInputs laidOut = canvasInputs(row.document, gesturePageSize);
        if (row.listsMissingChild) {
            // Added after the layout, so the row still has a frame and only the listing of its
            // children fails, which must give no bar rather than an error.
            laidOut.document.nodesById.update(
                NodeID("row"), [](DesignNode& node) { node.children.push_back(NodeID("ghost")); });
        }
        EXPECT_EQ(insertionFrame(row.proposal, laidOut.document, laidOut.layout, row.renderScale), row.frame);
    }
}

} // namespace
} // namespace zentik
