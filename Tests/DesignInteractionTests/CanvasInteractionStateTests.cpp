/*
 * Drives the canvas reducer with pointer events and checks the state, action and previews that
 * come back. The reducer is handed its state, the document, the layout and the selection on each
 * call, so the helpers below carry the state from one event to the next. Most tests read one
 * shared scene, while those that damage a document build their own. Expected drags come from the
 * drag controller itself and expected drop proposals from the drop negotiator. The last part
 * repeats a whole gesture, and a snap, on very deep and repetitive trees.
 */
#include "DesignInteraction/CanvasInteractionState.hpp"
#include "DesignInteraction/MultiSelection.hpp"
#include "DesignInteraction/SnapEngine.hpp"
#include "InteractionTesting.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zentik {

namespace {

using namespace test_support;

using Event = CanvasInteractionEvent;
using State = CanvasInteractionState;
using Action = CanvasInteractionAction;

const CanvasInteractionReducer canvasReducer{2, HitTestOptions{true, false}};

// Page "page" holds a freeform "board" at (100, 100, 300, 300) with "child-a" at (110, 110, 50, 50) and
// "child-b" at (300, 300, 60, 60), a "leaf" at (500, 100, 40, 40), a childless "empty-frame" at (600, 100,
// 80, 80) and a "row" at (100, 600, 300, 100) of two cells. "page-2" lies over it with "far-leaf" at (800,
// 800, 40, 40); pages are not picked, so its empty area lets presses through to the first page.
Scene canvasScene() {
    // Positions are relative to the parent, so child-a at (10, 10) in a board at (100, 100) ends
    // up at (110, 110). Moving a parent therefore shifts the page coordinates that the tests press
    // on.
    DesignDocument document = pageDocument("page");
    DesignNode second = test_support::makePage("page-2", 1000, 1000);
    // Puts the second page at the same place as the first, so that presses have to get through it.
    second.authored.layout.x = 0;
    test_support::addRootPage(document, second);
    attach(document, "page", placed("board", 100, 100, 300, 300, NodeType::frame));
    attach(document, "board", placed("child-a", 10, 10, 50, 50));
    attach(document, "board", placed("child-b", 200, 200, 60, 60));
    attach(document, "page", placed("leaf", 500, 100, 40, 40));
    attach(document, "page", placed("empty-frame", 600, 100, 80, 80, NodeType::frame));
    // The cells get sizes but no positions, as the row arranges them itself.
    attach(document, "page", container("row", LayoutDirection::row, 100, 600, 300, 100));
    attach(document, "row", sized("cell-1", 100, 100));
    attach(document, "row", sized("cell-2", 100, 100));
    attach(document, "page-2", placed("far-leaf", 800, 800, 40, 40));
    return laidOut(std::move(document));
}

// Laid out once, on first use, and const because several tests read it. A test that edits a
// document must call canvasScene() for a copy of its own.
const Scene& scene() {
    static const Scene shared = canvasScene();
    return shared;
}

// The points for the leaf, child-a and the empty frame are the centres of their frames. (300, 150)
// lies inside the board but clear of both children, since child-a ends at x = 160 and child-b
// begins at y = 300.
constexpr Point onLeaf{520, 120};
constexpr Point onChildA{135, 135};
constexpr Point onBoardEmptyArea{300, 150};
constexpr Point onEmptyFrame{640, 140};
constexpr Point onEmptyCanvas{900, 300};

SelectionState selected(const std::vector<std::string>& texts) {
    return SelectionState(ids(texts));
}

// Without further arguments an event is reduced with nothing selected and on the shared scene.
CanvasInteractionTransition reduce(const State& state, const Event& event,
                                   const SelectionState& selection = {}, const Scene& at = scene()) {
    return canvasReducer.reduce(state, event, at.document, at.layout, selection);
}

// The states a gesture passes through, event by event, from idle.
CanvasInteractionTransition gesture(const std::vector<Event>& events, const SelectionState& selection = {},
                                    const Scene& at = scene()) {
    // Only the last transition is returned; actions and previews of earlier events are dropped.
    // The selection stays the same throughout, as select actions are not applied to it between
    // events.
    CanvasInteractionTransition last{State::idle(), Action::none()};
    for (const Event& event : events) {
        last = reduce(last.state, event, selection, at);
    }
    return last;
}

// The state right after a press: start and current point coincide, and no hit means empty canvas.
State pressed(Point point, std::optional<std::string> hit) {
    std::optional<NodeID> id;
    if (hit) {
        id = NodeID(*hit);
    }
    return State::selecting({point, point, id});
}

// Builds the expected session with the real controller, starting at the leaf's centre and then
// moving to the given point. Without an argument the pointer has not moved yet.
DragSession leafDrag(Point current = onLeaf) {
    const DragController drag;
    return drag.update(drag.beginDrag(ids({"leaf"}), onLeaf, scene().document, scene().layout), current);
}

// The pointer starts at (540, 140), exactly the leaf's bottom trailing corner.
ResizeSession leafResize() {
    return ResizeController().beginResize(NodeID("leaf"), ResizeHandle::bottomTrailing, {540, 140},
                                          scene().document, scene().layout, Size{8, 8});
}

// Gives null for a state other than dragging. The result points into the transition, so the caller
// must keep that in a variable for as long as it uses the session.
const DragSession* draggedSession(const CanvasInteractionTransition& transition) {
    const auto* dragging = std::get_if<State::Dragging>(&transition.state.value);
    return dragging ? &dragging->session : nullptr;
}

TEST(CanvasInteractionReducer, FollowsTheTransitionTable) {
    struct Row {
        std::string name;
        State state;
        Event event;
        State next;
        Action action;
        // These flags only say whether a preview or proposal is present; later tests check what it
        // contains.
        bool dragPreview = false;
        bool selectionPreview = false;
        bool dropProposal = false;
    };
    const CanvasPanSession pan{{10, 10}, {12, 12}};
    ResizeSession resized = leafResize();
    // Only the pointer differs from the fresh session, so the expected state also shows that a
    // move leaves the rest of the resize untouched.
    resized.currentPointer = {560, 150};
    // Distances are taken from the press, not from the previous event. A drag held at (600, 300)
    // but released at (521, 121) is 1 away from its start and so becomes a click, while a release
    // at (530, 120) commits with that release point. On cancel or a modifier change no action is
    // issued, however far the drag has gone.
    const std::vector<Row> rows{
        {"a press from any state starts selecting with the hit node", State::dragging(leafDrag()),
         Event::pointerDown(onLeaf), pressed(onLeaf, "leaf"), Action::none()},
        {"a press on empty canvas hits nothing", State::idle(), Event::pointerDown(onEmptyCanvas),
         pressed(onEmptyCanvas, std::nullopt), Action::none()},
        {"hovering keeps its node when the pointer leaves it", State::hovering(NodeID("leaf")),
         Event::pointerMoved(onEmptyCanvas), State::hovering(NodeID("leaf")), Action::none()},
        {"a move below the threshold keeps selecting", pressed(onLeaf, "leaf"),
         Event::pointerMoved({521.9, 121.9}), State::selecting({onLeaf, {521.9, 121.9}, NodeID("leaf")}),
         Action::none()},
        {"a move past the threshold from empty canvas draws a marquee", pressed(onEmptyCanvas, std::nullopt),
         Event::pointerMoved({902, 300}), State::selecting({onEmptyCanvas, {902, 300}, std::nullopt}),
         Action::none(), false, true},
        {"a move past the threshold from a node drags it", pressed(onLeaf, "leaf"),
         Event::pointerMoved({522, 120}), State::dragging(leafDrag({522, 120})), Action::none(), true, false,
         true},
        {"a move while dragging moves the pointer", State::dragging(leafDrag()),
         Event::pointerMoved({530, 140}), State::dragging(leafDrag({530, 140})), Action::none(), true, false,
         true},
        {"a move while resizing moves the pointer", State::resizing(leafResize()),
         Event::pointerMoved({560, 150}), State::resizing(resized), Action::none()},
        {"a move while panning moves the pointer", State::panning(pan), Event::pointerMoved({40, 50}),
         State::panning({{10, 10}, {40, 50}}), Action::none()},
        {"a move while editing text changes nothing", State::textEditing(NodeID("leaf")),
         Event::pointerMoved(onEmptyCanvas), State::textEditing(NodeID("leaf")), Action::none()},
        {"a move in idle hovers the hit node", State::idle(), Event::pointerMoved(onLeaf),
         State::hovering(NodeID("leaf")), Action::none()},
        {"a move in idle over nothing hovers nothing", State::idle(), Event::pointerMoved(onEmptyCanvas),
         State::hovering(std::nullopt), Action::none()},
        {"a release of a press selects its node", pressed(onLeaf, "leaf"), Event::pointerUp(onLeaf),
         State::idle(), Action::select(NodeID("leaf"))},
        {"a release past the threshold commits the drag", State::dragging(leafDrag({600, 300})),
         Event::pointerUp({530, 120}), State::idle(), Action::commitDrag(leafDrag({530, 120}))},
        {"a drag released within the threshold selects its first node", State::dragging(leafDrag({600, 300})),
         Event::pointerUp({521, 121}), State::idle(), Action::select(NodeID("leaf"))},
        {"a release while resizing ends it", State::resizing(leafResize()), Event::pointerUp(onLeaf),
         State::idle(), Action::none()},
        {"a release while panning ends it", State::panning(pan), Event::pointerUp(onLeaf), State::idle(),
         Action::none()},
        {"a release while hovering selects the hit node", State::hovering(std::nullopt),
         Event::pointerUp(onLeaf), State::idle(), Action::select(NodeID("leaf"))},
        {"a release while editing text selects the hit node", State::textEditing(NodeID("leaf")),
         Event::pointerUp(onChildA), State::idle(), Action::select(NodeID("child-a"))},
        {"a release in idle over nothing clears the selection", State::idle(),
         Event::pointerUp(onEmptyCanvas), State::idle(), Action::select(std::nullopt)},
        {"modifier keys keep the state and draw nothing", State::dragging(leafDrag({530, 140})),
         Event::modifierKeysChanged(CanvasModifierKeys::shift), State::dragging(leafDrag({530, 140})),
         Action::none()},
        {"cancel while dragging commits nothing", State::dragging(leafDrag({530, 140})), Event::cancel(),
         State::idle(), Action::none()},
        {"cancel while selecting", pressed(onLeaf, "leaf"), Event::cancel(), State::idle(), Action::none()},
    };
    for (const Row& row : rows) {
        // The comparisons below print only true or false, so the row's name is what identifies a
        // failure.
        SCOPED_TRACE(row.name);
        const CanvasInteractionTransition transition = reduce(row.state, row.event);
        EXPECT_TRUE(transition.state == row.next);
        EXPECT_TRUE(transition.action == row.action);
        EXPECT_EQ(transition.dragPreview.has_value(), row.dragPreview);
        EXPECT_EQ(transition.selectionPreview.has_value(), row.selectionPreview);
        EXPECT_EQ(transition.dropProposal.has_value(), row.dropProposal);
    }
}

TEST(CanvasInteractionReducer, DecidesByTheLargerAxisOffsetWithTheThresholdIncluded) {
    // An offset of 1.9 is a click on the pressed node.
    EXPECT_TRUE(gesture({Event::pointerDown(onLeaf), Event::pointerUp({521.9, 120})}).action ==
                Action::select(NodeID("leaf")));
    // A leaf is not spreading: a release exactly at the threshold without a move is still a click.
    EXPECT_TRUE(gesture({Event::pointerDown(onLeaf), Event::pointerUp({522, 120})}).action ==
                Action::select(NodeID("leaf")));
    // Just left of the leaf, so the 2 x 2 marquee overlaps its bottom-left corner.
    EXPECT_TRUE(gesture({Event::pointerDown({499, 139}), Event::pointerUp({501, 141})}).action ==
                Action::selectMany(ids({"leaf"})));
    // The offset is 1.5 on both axes, about 2.12 in a straight line. It still counts as below 2,
    // because the axes are looked at separately.
    EXPECT_TRUE(gesture({Event::pointerDown(onLeaf), Event::pointerMoved({521.5, 121.5})}).state ==
                State::selecting({onLeaf, {521.5, 121.5}, NodeID("leaf")}));

    // Exactly 2 on one axis is enough to start a drag once a move event arrives.
    const CanvasInteractionTransition drag =
        gesture({Event::pointerDown(onLeaf), Event::pointerMoved({522, 120})});
    const DragSession* session = draggedSession(drag);
    // Stops the test here if no drag began, before the pointer is used.
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->draggedNodeIds, ids({"leaf"}));
    EXPECT_EQ(session->startPointer, onLeaf);
    EXPECT_EQ(session->currentPointer, (Point{522, 120}));
    ASSERT_TRUE(drag.dragPreview.has_value());
    // The preview holds the dragged node's frame shifted by the pointer's offset: x goes from 500
    // to 502 and y stays.
    EXPECT_EQ(drag.dragPreview->framesByNodeId,
              (std::map<NodeID, Rect>{{NodeID("leaf"), {502, 100, 40, 40}}}));
    // Asking the negotiator directly with the same session must give the same answer, so the
    // reducer may not alter the proposal.
    EXPECT_TRUE(drag.dropProposal == DropNegotiator().proposal(*session, scene().document, scene().layout));
}

TEST(CanvasInteractionReducer, DragsTheSelectionFromAnyNodeInsideIt) {
    // The pressed child-a is not selected, but its parent, the board, is. That makes the press
    // part of the selection, so both selected nodes are dragged and child-a is not dragged on its
    // own.
    const CanvasInteractionTransition drag =
        gesture({Event::pointerDown(onChildA), Event::pointerMoved({140, 135})}, selected({"leaf", "board"}));
    const DragSession* session = draggedSession(drag);
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->draggedNodeIds, ids({"leaf", "board"}));
    // The source is the parent of the selected nodes, not the board that holds the pressed child.
    EXPECT_EQ(session->sourceParentId, NodeID("page"));
}

TEST(CanvasInteractionReducer, SpreadsAMarqueeFromAContainerWithChildren) {
    // From the board's empty area to inside child-a.
    const Point release{105, 105};
    // The board has children, so moving from its empty area selects among them and does not drag
    // the board. The hit node stays in the state, which is how the reducer still knows where the
    // press began.
    const CanvasInteractionTransition moved =
        gesture({Event::pointerDown(onBoardEmptyArea), Event::pointerMoved(release)});
    EXPECT_TRUE(moved.state == State::selecting({onBoardEmptyArea, release, NodeID("board")}));
    // The marquee runs from 105 to 300 across and from 105 to 150 down, hence 195 by 45. It
    // overlaps child-a, which starts at (110, 110), but not child-b, which starts at (300, 300).
    EXPECT_EQ(moved.selectionPreview, (Rect{105, 105, 195, 45}));
    EXPECT_FALSE(moved.dragPreview.has_value());
    // The board is left out of the result although the marquee lies within it.
    EXPECT_TRUE(reduce(moved.state, Event::pointerUp(release)).action ==
                Action::selectMany(ids({"child-a"})));

    // A release without a move does not consult the selection either.
    EXPECT_TRUE(
        gesture({Event::pointerDown(onBoardEmptyArea), Event::pointerUp(release)}, selected({"board"}))
            .action == Action::selectMany(ids({"child-a"})));

    // A frame without children is dragged.
    const CanvasInteractionTransition framed =
        gesture({Event::pointerDown(onEmptyFrame), Event::pointerMoved({650, 140})});
    const DragSession* session = draggedSession(framed);
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->draggedNodeIds, ids({"empty-frame"}));
}

TEST(CanvasInteractionReducer, MarqueeStartsAtTheSmallerCorner) {
    // The corners lie 20 away in the four diagonal directions, so width and height stay positive
    // whichever way the pointer goes. Moving to (880, 320), for example, gives a rectangle
    // starting at (880, 300).
    for (const Point corner : {Point{920, 320}, Point{880, 320}, Point{920, 280}, Point{880, 280}}) {
        SCOPED_TRACE(testing::PrintToString(corner));
        const CanvasInteractionTransition moved =
            gesture({Event::pointerDown(onEmptyCanvas), Event::pointerMoved(corner)});
        EXPECT_EQ(moved.selectionPreview,
                  (Rect{std::min(corner.x, 900.0), std::min(corner.y, 300.0), 20, 20}));
    }
}

TEST(CanvasInteractionReducer, PassesOnTheFailuresOfWhatItCalls) {
    Scene broken = canvasScene();
    // Only the child's parent link changes; the board still lists child-a. The two directions of
    // the tree now disagree, which is what the integrity check reports.
    edit(broken.document, "child-a", [](DesignNode& child) { child.parentId = NodeID("leaf"); });
    // The expected error is taken from the validator itself, so the test demands that the reducer
    // passes on the same failure without fixing its details here.
    const auto integrity = thrown<DesignDocumentError>([&] { broken.document.validateTreeIntegrity(); });
    ASSERT_TRUE(integrity.has_value());
    EXPECT_EQ(
        thrown<DesignDocumentError>([&] { reduce(State::idle(), Event::pointerDown(onLeaf), {}, broken); }),
        integrity);

    // Laid out before it was added, so the selected node has no layout entry.
    Scene unlaid = canvasScene();
    // Pressing the selected leaf drags the whole selection, so the drag also needs a frame for the
    // node that has none. The failure names that node and not the leaf.
    attach(unlaid.document, "page", placed("unlaid", 0, 0, 10, 10));
    EXPECT_EQ(thrown<DragError>([&] {
                  gesture({Event::pointerDown(onLeaf), Event::pointerMoved({530, 120})},
                          selected({"leaf", "unlaid"}), unlaid);
              }),
              DragError::layoutMissing(NodeID("unlaid")));
}

TEST(CanvasInteractionReducer, ADropProposalThatFailsIsLeftOut) {
    Scene ghostly = canvasScene();
    // The row now lists a child that has no node, so reading its children for a drop position
    // fails.
    edit(ghostly.document, "row", [](DesignNode& row) { row.children.push_back(NodeID("ghost")); });
    // A floating leaf: an in-flow one over its freeform page is turned down before any list is read.
    edit(ghostly.document, "leaf",
         [](DesignNode& leaf) { leaf.authored.layout.positioning = PositioningMode::absolute; });
    const Point overRow{150, 650};
    const DragController drag;
    // The pointer ends at (150, 650), inside the row at (100, 600, 300, 100), so the negotiator
    // has to look into the damaged list.
    const DragSession session =
        drag.update(drag.beginDrag(ids({"leaf"}), onLeaf, ghostly.document, ghostly.layout), overRow);
    // Makes sure the setup does fail when asked directly; otherwise the missing proposal below
    // would prove nothing.
    ASSERT_TRUE(thrown<DesignDocumentError>(
        [&] { DropNegotiator().proposal(session, ghostly.document, ghostly.layout); }));

    // Starts from the same drag with the pointer put back on the leaf, then moves it over the row.
    // The drag and its preview must survive, since only the proposal depends on the damaged list.
    const CanvasInteractionTransition moved =
        reduce(State::dragging(drag.update(session, onLeaf)), Event::pointerMoved(overRow), {}, ghostly);
    EXPECT_TRUE(moved.state == State::dragging(session));
    EXPECT_TRUE(moved.dragPreview.has_value());
    EXPECT_FALSE(moved.dropProposal.has_value());
}

// child-a and the board name each other as parents. The ancestor walk stops after as many steps as there
// are nodes, so the press ends in a drag of child-a alone (or a failure of what the drag calls).
TEST(CanvasInteractionReducer, AParentCycleEndsTheAncestorWalk) {
    Scene cyclic = canvasScene();
    edit(cyclic.document, "board", [](DesignNode& board) { board.parentId = NodeID("child-a"); });
    // The pressed state is built by hand, so the move is the first event reduced on the cyclic
    // document.
    const State press = State::selecting({onChildA, onChildA, NodeID("child-a")});
    try {
        // The selected leaf is not part of the cycle, so no step of the walk finds a selected
        // ancestor that would end it early. From child-a it goes to the board and back again until
        // the step limit.
        const CanvasInteractionTransition moved =
            reduce(press, Event::pointerMoved({140, 135}), selected({"leaf"}), cyclic);
        const DragSession* session = draggedSession(moved);
        ASSERT_NE(session, nullptr);
        EXPECT_EQ(session->draggedNodeIds, ids({"child-a"}));
    } catch (const std::exception&) {
        // Either outcome passes; what this test rules out is a walk that never returns.
        SUCCEED() << "a failure is an answer too";
    }
}

TEST(CanvasModifierKeys, IsASetOfFlags) {
    using Keys = CanvasModifierKeys;
    const Keys shift = Keys::shift;
    const Keys option = Keys::option;
    const Keys command = Keys::command;
    const Keys shiftOption{shift, option};
    struct Row {
        std::string name;
        bool actual;
    };
    // Inserted in the opposite order to the list it is compared with, as order must not matter.
    Keys inserted;
    inserted.insert(command);
    inserted.insert(shift);
    Keys removed = shiftOption;
    removed.remove(shift);
    // Command was never in the set, so removing it must leave the other flags alone.
    removed.remove(command);
    // The flags are the bits 1, 2 and 4, so shift with command is 5 and the three together are 7.
    // Membership of several flags asks for all of them: a set of shift and option does not contain
    // shift with command. The empty set is a subset of any other.
    const std::vector<Row> rows{
        {"raw values", shift.rawValue == 1 && option.rawValue == 2 && command.rawValue == 4},
        {"a list means the union", Keys{shift, option, command}.rawValue == 7},
        {"union", shift.unionWith(command) == Keys(5u)},
        {"intersection", shiftOption.intersection(Keys{option, command}) == option},
        {"difference", shiftOption.subtracting(Keys{option, command}) == shift},
        {"membership", shiftOption.contains(option) && !shiftOption.contains(command)},
        {"membership of several",
         shiftOption.contains(shiftOption) && !shiftOption.contains(Keys{shift, command})},
        {"insertion", inserted == Keys{shift, command}},
        {"removal", removed == option},
        {"subset", shift.isSubset(shiftOption) && !command.isSubset(shiftOption) && Keys().isSubset(shift)},
        {"superset", shiftOption.isSuperset(option) && !shift.isSuperset(shiftOption)},
        {"emptiness",
         Keys().isEmpty() && Keys{}.isEmpty() && !shift.isEmpty() && shift.subtracting(shift).isEmpty()},
    };
    for (const Row& row : rows) {
        EXPECT_TRUE(row.actual) << row.name;
    }
}

} // namespace
} // namespace zentik

namespace zentik {
namespace {

using namespace test_support;

// A long chain of columns hugging one text, and nested frames each listing its child twice: a whole gesture
// and a snap over either end, and the repeated entries count once.
TEST(CanvasGesturesOnHostileTrees, EndWithTheDeepestNode) {
    struct Row {
        std::string name;
        DesignDocument document;
        NodeID deepest;
    };
    // A walk that follows both entries doubles its work at each level, which over 40 levels comes
    // to around 2^39 visits of the deepest frame. The test can only finish if repeated entries are
    // not walked again.
    constexpr std::size_t levels = 40;
    DesignDocument repeated = test_support::duplicatedChildren(levels);
    for (std::size_t level = 0; level < levels; ++level) {
        // A fixed size gives the frames an area, without which the deepest one could not be
        // pressed.
        edit(repeated, "frame-" + std::to_string(level), [](DesignNode& frame) {
            frame.authored.layout.width = Dimension::fixed(100);
            frame.authored.layout.height = Dimension::fixed(100);
        });
    }
    // Deep enough that a walk using one call per level risks running out of stack.
    constexpr std::size_t chainLength = 20'000;
    std::vector<Row> rows;
    rows.push_back(
        {"deep chain", test_support::deep(chainLength), NodeID("text-" + std::to_string(chainLength))});
    rows.push_back(
        {"repeated child entries", std::move(repeated), NodeID("frame-" + std::to_string(levels - 1))});
    const CanvasInteractionReducer reducer{2, HitTestOptions{true, false}};
    // Not const, because the document is moved into the scene below. After that only the row's
    // name and deepest id may be used.
    for (Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Scene at = laidOut(std::move(row.document));
        const Rect frame = at.layout[row.deepest]->globalFrame;
        // One unit inside the top left corner puts the press within the node; the later move of 5
        // passes the threshold of 2.
        const Point press{frame.x + 1, frame.y + 1};
        CanvasInteractionTransition step{CanvasInteractionState::idle(), CanvasInteractionAction::none()};
        // Each step replaces the previous transition, so the action examined afterwards is the one
        // from the release.
        for (const CanvasInteractionEvent& event :
             {CanvasInteractionEvent::pointerDown(press),
              CanvasInteractionEvent::pointerMoved({press.x + 5, press.y}),
              CanvasInteractionEvent::pointerUp({press.x + 5, press.y})}) {
            step = reducer.reduce(step.state, event, at.document, at.layout, {});
        }
        const auto* commit = std::get_if<CanvasInteractionAction::CommitDrag>(&step.action.value);
        ASSERT_NE(commit, nullptr);
        // Exactly one id is expected, so a node reached through two entries must not be dragged
        // twice.
        EXPECT_EQ(commit->session.draggedNodeIds, std::vector<NodeID>{row.deepest});

        // The moving rectangle starts 2 to the right of the node, within the distance of 6 given
        // to the engine, so its left edge is pulled onto the node's right edge. Only x is checked,
        // as the rectangle is placed 500 below the node.
        const SnapResult snapped =
            SnapEngine(6).snapMove({frame.maxX() + 2, frame.maxY() + 500, 1, 1}, {}, at.document, at.layout);
        EXPECT_EQ(snapped.frame.x, frame.maxX());
    }
}

} // namespace
} // namespace zentik
