/*
 * Checks a drag from start to drop. beginDrag records the pointer and the global frames of the
 * dragged nodes in a session, update returns a session with a new current pointer, preview shifts
 * the recorded frames by the distance moved, and dropCommand turns the session into a command that
 * positions one node. The session carries the state from call to call, and problems arrive as
 * thrown DragError values that the tests capture and compare. Parameterized rows cover the start
 * and the drop.
 */
#include "DesignCommands/PositioningCommands.hpp"
#include "DesignInteraction/DesignInteractionModule.hpp"
#include "DesignInteraction/DragSession.hpp"
#include "InteractionTesting.hpp"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zentik {

namespace {

using namespace test_support;

// A freeform board holding an in-flow and an absolute node, and a row of two children beside it.
Scene dragScene() {
    DesignDocument document = pageDocument();
    attach(document, "page", placed("board", 100, 100, 400, 400, NodeType::frame));
    attach(document, "board", placed("free", 10, 20, 50, 50));
    // Has no position of its own, which lets the drop rows show that such a node counts from (0,
    // 0).
    attach(document, "board", positioned(sized("floating", 30, 30), PositioningMode::absolute));
    attach(document, "page", container("row", LayoutDirection::row, 600, 100, 300, 50));
    attach(document, "row", sized("cell-1", 100, 50));
    attach(document, "row", sized("cell-2", 100, 50));
    return laidOut(document);
}

struct BeginRow {
    std::string name;
    std::vector<std::string> nodeIds;
    std::optional<DragError> failure; // none: the drag starts
};

// GoogleTest finds this through the argument's type and prints the row's name in failures instead
// of its raw bytes.
void PrintTo(const BeginRow& row, std::ostream* out) {
    *out << row.name;
}

class BeginDrag : public testing::TestWithParam<BeginRow> {};

TEST_P(BeginDrag, StartsOrFailsWithTheFirstProblem) {
    const BeginRow& row = GetParam();
    Scene scene = dragScene();
    // "ghost" is laid out but not in the document; "unlaid" is in the document without a layout entry.
    scene.layout.nodesById.emplace(NodeID("ghost"),
                                   ResolvedNodeLayout{NodeID("ghost"), {}, {1, 2, 3, 4}, {}});
    // Attached after the layout was computed, which is why it has no entry there.
    attach(scene.document, "board", placed("unlaid", 0, 0, 10, 10));
    const Point pointer{120, 130};
    // Captures the error, or nothing if the call succeeds. The session is discarded here, so rows
    // that succeed call beginDrag again below.
    const auto failure = thrown<DragError>(
        [&] { DragController().beginDrag(ids(row.nodeIds), pointer, scene.document, scene.layout); });
    EXPECT_EQ(failure, row.failure);
    if (row.failure) {
        return;
    }
    const DragSession session =
        DragController().beginDrag(ids(row.nodeIds), pointer, scene.document, scene.layout);
    EXPECT_EQ(session.draggedNodeIds, ids(row.nodeIds));
    EXPECT_EQ(session.startPointer, pointer);
    EXPECT_EQ(session.currentPointer, pointer);
    std::map<NodeID, Rect> expectedFrames;
    for (const NodeID& id : session.draggedNodeIds) {
        // A repeated id adds nothing the second time: two entries of "free" stay two in the id
        // list but give one frame. The unchecked read relies on successful rows naming just ids
        // that have a layout entry.
        expectedFrames.emplace(id, scene.layout[id]->globalFrame);
    }
    EXPECT_EQ(session.originalFrames, expectedFrames);
}

// The first id must be in the document: "nowhere" in front fails as an empty selection although
// "free" follows. A later id needs just a layout entry, so "ghost" passes in second place. Entries
// are checked in order, which is why "unlaid" is reported and not "nowhere". Row names become test
// names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Rows, BeginDrag,
    testing::Values(BeginRow{"NoIds", {}, DragError::emptySelection()},
                    BeginRow{"FirstIdMissingLaterValid", {"nowhere", "free"}, DragError::emptySelection()},
                    BeginRow{"SecondIdOnlyLaidOut", {"free", "ghost"}, std::nullopt},
                    BeginRow{"FirstIdWithoutEntryNamed",
                             {"free", "unlaid", "nowhere"},
                             DragError::layoutMissing("unlaid")},
                    BeginRow{"RepeatedId", {"free", "free"}, std::nullopt},
                    BeginRow{"Several", {"cell-2", "free", "floating"}, std::nullopt}),
    [](const testing::TestParamInfo<BeginRow>& info) { return info.param.name; });

TEST(DragSession, SourceParentIsTheFirstNodesParent) {
    const Scene scene = dragScene();
    const DragController controller;
    EXPECT_EQ(
        controller.beginDrag(ids({"cell-1", "free"}), {0, 0}, scene.document, scene.layout).sourceParentId,
        NodeID("row"));
    // A page has no parent, and the drag still starts, with the source parent left empty.
    EXPECT_EQ(controller.beginDrag(ids({"page"}), {0, 0}, scene.document, scene.layout).sourceParentId,
              std::nullopt);
}

TEST(DragSession, UpdateReplacesOnlyTheCurrentPointer) {
    const Scene scene = dragScene();
    const DragController controller;
    const DragSession session = controller.beginDrag(ids({"free"}), {5, 6}, scene.document, scene.layout);
    const DragSession moved = controller.update(session, {15, 1});
    // Starts from the original session, so comparing whole sessions also catches a change to
    // another field.
    DragSession expected = session;
    expected.currentPointer = {15, 1};
    EXPECT_EQ(moved, expected);
    // Current minus start: (15 - 5, 1 - 6). The outer parentheses keep the comma inside the braces
    // from splitting the macro's arguments.
    EXPECT_EQ(moved.translation(), (Point{10, -5}));
}

TEST(DragPreview, UnmovedIsTheOriginalFramesAndMovedShiftsEveryFrame) {
    const Scene scene = dragScene();
    const DragController controller;
    const DragSession session =
        controller.beginDrag(ids({"free", "cell-2", "floating"}), {200, 200}, scene.document, scene.layout);
    EXPECT_EQ(controller.preview(session).framesByNodeId, session.originalFrames);

    const DragPreview preview = controller.preview(controller.update(session, {210, 195}));
    // The loop visits just the original ids and would not notice an extra frame, so the count is
    // fixed first.
    ASSERT_EQ(preview.framesByNodeId.size(), 3u);
    for (const auto& [id, frame] : session.originalFrames) {
        EXPECT_EQ(preview[id], (Rect{frame.x + 10, frame.y - 5, frame.width, frame.height})) << id.rawValue();
    }
    // The board is the parent of two dragged nodes but is not dragged itself, so it gets no
    // preview frame.
    EXPECT_EQ(preview[NodeID("board")], std::nullopt);
}

using DropExpected = std::variant<Point, DragError>;

struct DropRow {
    std::string name;
    std::vector<std::string> nodeIds;
    DropExpected expected; // the command's position, or the failure
};

void PrintTo(const DropRow& row, std::ostream* out) {
    *out << row.name;
}

class DropCommand : public testing::TestWithParam<DropRow> {};

TEST_P(DropCommand, MovesOneFreelyPlacedNodeByTheTranslation) {
    const DropRow& row = GetParam();
    DesignDocument document = dragScene().document;
    // An in-flow node whose parent is gone; nothing below needs a layout.
    DesignNode orphan = sized("orphan", 10, 10);
    orphan.parentId = NodeID("gone");
    // Stored directly in the map, since there is no parent node to attach it to.
    document.nodesById.insertOrAssign(orphan.id, orphan);

    DragSession session;
    // Filled in by hand without original frames or a source parent, so the new position has to
    // come from the document and the two pointers. The translation is (12, 7).
    session.draggedNodeIds = ids(row.nodeIds);
    session.startPointer = {100, 100};
    session.currentPointer = {112, 107};
    std::optional<AnyEditorCommand> command;
    const auto failure =
        thrown<DragError>([&] { command = DragController().dropCommand(session, document); });
    // Returns before the command is read, because a throw leaves it empty.
    if (const auto* expectedFailure = std::get_if<DragError>(&row.expected)) {
        EXPECT_EQ(failure, *expectedFailure);
        return;
    }
    // The message is evaluated just when the assertion fails, and failure then holds an error. On
    // the passing path the empty optional is not dereferenced.
    ASSERT_EQ(failure, std::nullopt) << failure->what();
    const auto* move = command->as<UpdateAbsolutePositionCommand>();
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->nodeId, NodeID(row.nodeIds.front()));
    EXPECT_EQ((Point{move->x, move->y}), std::get<Point>(row.expected));
}

// Positions are relative to the parent: "free" sits at (10, 20) in the board, so it moves to (22,
// 27) even though its global frame starts at (110, 120). A child of a row is refused, and so is an
// in-flow node whose parent can't be found. A single id without a node gives the same error as two
// ids or none.
INSTANTIATE_TEST_SUITE_P(
    Rows, DropCommand,
    testing::Values(DropRow{"AbsoluteWithoutPosition", {"floating"}, Point{12, 7}},
                    DropRow{"InFlowChildOfFreeformFrame", {"free"}, Point{22, 27}},
                    DropRow{"InFlowChildOfRow", {"cell-1"}, DragError::nodeIsNotFreeformMovable("cell-1")},
                    DropRow{
                        "InFlowWithMissingParent", {"orphan"}, DragError::nodeIsNotFreeformMovable("orphan")},
                    DropRow{"TwoIds", {"free", "floating"}, DragError::unsupportedMultiDrag()},
                    DropRow{"MissingNode", {"nowhere"}, DragError::unsupportedMultiDrag()},
                    DropRow{"NoIds", {}, DragError::unsupportedMultiDrag()}),
    [](const testing::TestParamInfo<DropRow>& info) { return info.param.name; });

TEST(DragError, TextIsTheCaseWithItsPayload) {
    // Compares the characters, where a plain equality check on C strings would compare pointers.
    EXPECT_STREQ(DragError::layoutMissing("a").what(), "layoutMissing(a)");
    EXPECT_STREQ(DragError::nodeIsNotFreeformMovable("b").what(), "nodeIsNotFreeformMovable(b)");
    EXPECT_STREQ(DragError::emptySelection().what(), "emptySelection");
    EXPECT_STREQ(DragError::unsupportedMultiDrag().what(), "unsupportedMultiDrag");
    // Equality needs both parts to match: first the payload differs within one case, then the case
    // differs with the same payload.
    EXPECT_NE(DragError::layoutMissing("a"), DragError::layoutMissing("b"));
    EXPECT_NE(DragError::layoutMissing("a"), DragError::nodeIsNotFreeformMovable("a"));
}

TEST(DesignInteractionModule, NamesItselfAndTheModulesItBuildsOn) {
    // Fixes the exact spelling of these constants, so changing one has to be done here as well.
    EXPECT_EQ(DesignInteractionModule::name, "DesignInteraction");
    EXPECT_EQ(DesignInteractionModule::documentModuleName, "DesignDocument");
    EXPECT_EQ(DesignInteractionModule::foundationModuleName, "DesignFoundation");
    EXPECT_EQ(DesignInteractionModule::layoutModuleName, "DesignLayout");
    EXPECT_EQ(DesignInteractionModule::canvasInteractionStateName, "CanvasInteractionState");
    EXPECT_EQ(DesignInteractionModule::snapEngineName, "SnapEngine");
    EXPECT_EQ(DesignInteractionModule::multiSelectionName, "MultiSelection");
}

} // namespace
} // namespace zentik
