/*
 * Follows a resize from the first press to the command that applies it. `beginResize` checks the
 * node and captures its frame, authored layout, pointer and minimum size in a session; `update`
 * returns a session with a moved pointer; `preview` turns that into a frame; and `resizeCommand`
 * turns a frame into a layout update. Each test lays out a scene of its own, so it may edit the
 * document freely. Parameterized rows cover the refusals and the eight handles, and single tests
 * cover the command and the texts.
 */
#include "DesignCommands/LayoutOrderingCommands.hpp"
#include "DesignInteraction/ResizeSession.hpp"
#include "InteractionTesting.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace zentik {

// Has to stand outside the unnamed namespace: GoogleTest finds it through the namespace of
// `ResizeError`, and that lookup does not follow into an unnamed one.
inline void PrintTo(const ResizeError& error, std::ostream* out) {
    *out << error.what();
}

namespace {

using namespace test_support;

// Used for every session begun here, so a side stops shrinking at 8.
constexpr Size minimum{8, 8};

// On a freeform page: "box" at (100, 100, 50, 40), a locked rect, a freeform holder with an absolute node
// that has no authored x, and a column holding a cell with layout fields of its own.
Scene resizeScene() {
    // Returned by value, so each caller owns its scene and may change it.
    DesignDocument document = pageDocument();
    attach(document, "page", placed("box", 100, 100, 50, 40));
    DesignNode locked = placed("locked", 300, 100, 50, 50);
    locked.authored.isLocked = true;
    attach(document, "page", locked);
    attach(document, "page", placed("holder", 100, 300, 300, 300, NodeType::frame));
    // Only y is authored. The layout puts the node at canvas (100, 320), which is the holder's
    // origin plus 20 in y, and the missing x behaves as 0.
    DesignNode floating = positioned(sized("floating", 60, 60), PositioningMode::absolute);
    floating.authored.layout.y = 20;
    attach(document, "holder", floating);
    attach(document, "page", container("col", LayoutDirection::column, 500, 100, 200, 400));
    // These fields have nothing to do with size; they are there to show whether a resize command
    // carries them over unchanged.
    DesignNode cell = sized("cell", 100, 50, NodeType::frame);
    cell.authored.layout.direction = LayoutDirection::row;
    cell.authored.layout.padding = Insets(6);
    cell.authored.layout.gap = 3;
    cell.authored.layout.alignItems = LayoutAlignment::center;
    attach(document, "col", cell);
    return laidOut(document);
}

// An empty `failure` means the resize must begin, and the session is then compared field by field.
struct BeginResizeRow {
    std::string name;
    std::string nodeId;
    std::optional<ResizeError> failure;
};

void PrintTo(const BeginResizeRow& row, std::ostream* out) {
    *out << row.name;
}

class BeginResize : public testing::TestWithParam<BeginResizeRow> {};

// The order is: not resizable, then locked, then missing layout. The locked page therefore reports
// that it is not resizable, and "locked-unlaid" reports its lock and not the missing entry.
TEST_P(BeginResize, ChecksInOrder) {
    const BeginResizeRow& row = GetParam();
    Scene scene = resizeScene();
    // A locked page and a locked node without a layout entry show which check comes first.
    edit(scene.document, "page", [](DesignNode& page) { page.authored.isLocked = true; });
    // Attached after the layout was made, so these nodes exist in the document but have no entry
    // in `scene.layout`.
    attach(scene.document, "page", placed("unlaid", 0, 0, 10, 10));
    DesignNode lockedUnlaid = placed("locked-unlaid", 0, 0, 10, 10);
    lockedUnlaid.authored.isLocked = true;
    attach(scene.document, "page", lockedUnlaid);

    const NodeID id(row.nodeId);
    const Point pointer{150, 140};
    // Comes back empty when nothing is thrown, which is what the "Box" row expects.
    const auto failure = thrown<ResizeError>([&] {
        ResizeController().beginResize(id, ResizeHandle::bottomTrailing, pointer, scene.document,
                                       scene.layout, minimum);
    });
    EXPECT_EQ(failure, row.failure);
    // A refused node has no session to compare.
    if (row.failure) {
        return;
    }
    const ResizeSession session = ResizeController().beginResize(id, ResizeHandle::bottomTrailing, pointer,
                                                                 scene.document, scene.layout, minimum);
    // The pointer appears twice because the starting and the current position are equal until the
    // first update.
    EXPECT_EQ(session, (ResizeSession{id, ResizeHandle::bottomTrailing, scene.layout[id]->globalFrame,
                                      scene.document.find(id)->authored.layout, pointer, pointer, minimum}));
}

// The row names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores, so they are written without spaces.
INSTANTIATE_TEST_SUITE_P(
    Rows, BeginResize,
    testing::Values(BeginResizeRow{"Page", "page", ResizeError::nodeIsNotResizable("page")},
                    BeginResizeRow{"Missing", "nowhere", ResizeError::nodeIsNotResizable("nowhere")},
                    BeginResizeRow{"Locked", "locked", ResizeError::nodeIsLocked("locked")},
                    BeginResizeRow{"LockedWithoutEntry", "locked-unlaid",
                                   ResizeError::nodeIsLocked("locked-unlaid")},
                    BeginResizeRow{"WithoutEntry", "unlaid", ResizeError::layoutMissing("unlaid")},
                    BeginResizeRow{"Box", "box", std::nullopt}),
    [](const testing::TestParamInfo<BeginResizeRow>& info) { return info.param.name; });

// `expected` is the whole previewed frame, so an edge that should have stayed put is checked along
// with the moved ones.
struct PreviewRow {
    std::string name;
    ResizeHandle handle;
    Point translation;
    Rect expected;
};

void PrintTo(const PreviewRow& row, std::ostream* out) {
    *out << row.name;
}

class Preview : public testing::TestWithParam<PreviewRow> {};

// Frame (100, 100, 50, 40), minimum 8 x 8.
TEST_P(Preview, MovesTheHandlesEdgesAndStopsAtTheMinimum) {
    const PreviewRow& row = GetParam();
    const Scene scene = resizeScene();
    const ResizeController controller;
    // The drag starts at the origin, so the point given to `update` below is also the translation.
    const ResizeSession session =
        controller.beginResize(NodeID("box"), row.handle, {0, 0}, scene.document, scene.layout, minimum);
    // The expected rows are worked out from this frame, so a different start would make them
    // meaningless.
    ASSERT_EQ(session.originalFrame, (Rect{100, 100, 50, 40}));
    EXPECT_EQ(controller.preview(controller.update(session, row.translation)).frame, row.expected);
}

// A dragged edge moves and the opposite one stays: with (10, 5), topLeading gives x 110 and width
// 50 - 10 = 40, keeping the right edge at 150. Moving the leading edge by 70 would leave a width
// of -20, so the width stops at 8 and x becomes 150 - 8 = 142. In the same way the top edge stops
// at 140 - 8 = 132. A trailing edge pushed too far leaves x at 100 and only the width stops at 8.
INSTANTIATE_TEST_SUITE_P(
    Rows, Preview,
    testing::Values(
        PreviewRow{"TopLeading", ResizeHandle::topLeading, {10, 5}, {110, 105, 40, 35}},
        PreviewRow{"Top", ResizeHandle::top, {10, 5}, {100, 105, 50, 35}},
        PreviewRow{"TopTrailing", ResizeHandle::topTrailing, {10, 5}, {100, 105, 60, 35}},
        PreviewRow{"Leading", ResizeHandle::leading, {10, 5}, {110, 100, 40, 40}},
        PreviewRow{"Trailing", ResizeHandle::trailing, {10, 5}, {100, 100, 60, 40}},
        PreviewRow{"BottomLeading", ResizeHandle::bottomLeading, {10, 5}, {110, 100, 40, 45}},
        PreviewRow{"Bottom", ResizeHandle::bottom, {10, 5}, {100, 100, 50, 45}},
        PreviewRow{"BottomTrailing", ResizeHandle::bottomTrailing, {10, 5}, {100, 100, 60, 45}},
        PreviewRow{"TopLeadingPastTheRightEdge", ResizeHandle::topLeading, {70, 0}, {142, 100, 8, 40}},
        PreviewRow{"TrailingPastTheLeftEdge", ResizeHandle::trailing, {-70, 0}, {100, 100, 8, 40}},
        PreviewRow{"TopPastTheBottomEdge", ResizeHandle::top, {0, 100}, {100, 132, 50, 8}},
        PreviewRow{"BottomIgnoresHorizontalMoves", ResizeHandle::bottom, {-70, 0}, {100, 100, 50, 40}},
        PreviewRow{"BottomLeadingPastBothEdges", ResizeHandle::bottomLeading, {70, -70}, {142, 100, 8, 8}},
        PreviewRow{"TopTrailingPastBothEdges", ResizeHandle::topTrailing, {-70, 70}, {100, 132, 8, 8}}),
    [](const testing::TestParamInfo<PreviewRow>& info) { return info.param.name; });

// GoogleTest's fatal assertions need a function returning void, so a command of another type is
// recorded as a failure and a default layout is returned, which keeps the null pointer from being
// read.
LayoutProperties commandLayout(const AnyEditorCommand& command) {
    const auto* update = command.as<UpdateLayoutCommand>();
    EXPECT_NE(update, nullptr);
    return update != nullptr ? update->layout : LayoutProperties{};
}

// Starting the pointer at the origin lets a later `update` take the translation as its point.
ResizeSession sessionFor(const Scene& scene, const std::string& id, ResizeHandle handle) {
    return ResizeController().beginResize(NodeID(id), handle, {0, 0}, scene.document, scene.layout, minimum);
}

TEST(ResizeCommand, RefusesSidesBelowTheMinimumOrNotANumber) {
    const Scene scene = resizeScene();
    const ResizeSession session = sessionFor(scene, "box", ResizeHandle::trailing);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const ResizeError below = ResizeError::sizeBelowMinimum("box");
    // A side of exactly 8 is accepted and 7.9 is not. Comparisons with NaN are false, so a bare
    // "less than the minimum" check would let it through; these rows require it to be refused like
    // a side that is too small.
    const std::vector<std::pair<Rect, std::optional<ResizeError>>> rows{
        {{100, 100, 7.9, 40}, below},     {{100, 100, 8, 40}, std::nullopt}, {{100, 100, 50, 7.9}, below},
        {{100, 100, 8, 8}, std::nullopt}, {{100, 100, nan, 40}, below},      {{100, 100, 50, nan}, below}};
    for (const auto& row : rows) {
        const Rect& frame = row.first;
        const std::optional<ResizeError>& failure = row.second;
        EXPECT_EQ(
            thrown<ResizeError>([&] { ResizeController().resizeCommand(session, frame, scene.document); }),
            failure)
            << frame;
    }
}

TEST(ResizeCommand, RefusesPagesAndMissingNodesButNotLocks) {
    Scene scene = resizeScene();
    ResizeSession session = sessionFor(scene, "box", ResizeHandle::trailing);
    const Rect frame{100, 100, 60, 40};
    // The lock is set after the session began. The command still goes through, so a lock is
    // checked only when a resize starts.
    edit(scene.document, "box", [](DesignNode& box) { box.authored.isLocked = true; });
    EXPECT_EQ(thrown<ResizeError>([&] { ResizeController().resizeCommand(session, frame, scene.document); }),
              std::nullopt);
    for (const std::string id : {"page", "nowhere"}) {
        // `beginResize` refuses both ids, so a valid session is pointed at them afterwards to
        // reach the command's own check.
        session.nodeId = NodeID(id);
        EXPECT_EQ(
            thrown<ResizeError>([&] { ResizeController().resizeCommand(session, frame, scene.document); }),
            ResizeError::nodeIsNotResizable(NodeID(id)));
    }
}

TEST(ResizeCommand, FreelyPlacedNodeMovesByTheFramesOffset) {
    const Scene scene = resizeScene();
    const ResizeSession session = sessionFor(scene, "floating", ResizeHandle::topLeading);
    ASSERT_EQ(session.originalFrame, (Rect{100, 320, 60, 60}));
    // The frame moves from (100, 320) to (90, 315), an offset of (-10, -5). That offset is added
    // to the authored position: x goes from unset, taken as 0, to -10, and y from 20 to 15.
    const LayoutProperties layout =
        commandLayout(ResizeController().resizeCommand(session, {90, 315, 70, 65}, scene.document));
    LayoutProperties expected = session.originalLayout;
    expected.x = -10;
    expected.y = 15;
    expected.width = Dimension::fixed(70);
    expected.height = Dimension::fixed(65);
    EXPECT_EQ(layout, expected);
}

TEST(ResizeCommand, ColumnChildKeepsItsPositionAndOtherFields) {
    const Scene scene = resizeScene();
    const ResizeController controller;
    // Dragging the top left corner by (-20, -10) grows the cell from 100 x 50 to 120 x 60. The
    // column decides where the cell lies, so the previewed shift must not be written as x or y.
    const ResizeSession session =
        controller.update(sessionFor(scene, "cell", ResizeHandle::topLeading), {-20, -10});
    const LayoutProperties layout =
        commandLayout(controller.resizeCommand(session, scene.document, scene.layout));
    LayoutProperties expected = session.originalLayout;
    expected.width = Dimension::fixed(120);
    expected.height = Dimension::fixed(60);
    EXPECT_EQ(layout, expected);
    EXPECT_EQ(layout.x, std::nullopt);
    EXPECT_EQ(layout.y, std::nullopt);
}

// Without a frame the command takes the preview's, which never falls below the minimum.
TEST(ResizeCommand, WithoutAFrameUsesThePreview) {
    const Scene scene = resizeScene();
    const ResizeController controller;
    // A move of 70 would leave the width at 50 - 70 = -20, so the preview holds it at 8 with x at
    // 142. The move of 5 in y stays in range and gives height 35 and y 105.
    const ResizeSession session =
        controller.update(sessionFor(scene, "box", ResizeHandle::topLeading), {70, 5});
    const LayoutProperties layout =
        commandLayout(controller.resizeCommand(session, scene.document, scene.layout));
    EXPECT_EQ(layout.width, Dimension::fixed(8));
    EXPECT_EQ(layout.height, Dimension::fixed(35));
    EXPECT_EQ(layout.x, 142.0);
    EXPECT_EQ(layout.y, 105.0);
}

TEST(ResizeHandle, TextsFollowTheCaseNamesInOrder) {
    std::vector<std::string_view> texts;
    // The list is built in the order `allCases` yields, so reordering the cases fails here as much
    // as renaming one. Reading a text back is case-sensitive.
    for (const ResizeHandle handle : allCases<ResizeHandle>()) {
        texts.push_back(toText(handle));
    }
    EXPECT_EQ(texts, (std::vector<std::string_view>{"topLeading", "top", "topTrailing", "leading", "trailing",
                                                    "bottomLeading", "bottom", "bottomTrailing"}));
    EXPECT_EQ(fromText<ResizeHandle>("topLeading"), ResizeHandle::topLeading);
    EXPECT_EQ(fromText<ResizeHandle>("bottomTrailing"), ResizeHandle::bottomTrailing);
    EXPECT_EQ(fromText<ResizeHandle>("TopLeading"), std::nullopt);
    EXPECT_EQ(fromText<ResizeHandle>("topleading"), std::nullopt);
    EXPECT_EQ(fromText<ResizeHandle>(""), std::nullopt);
}

TEST(ResizeError, TextIsTheCaseWithItsNode) {
    // Compared as characters, since `what()` returns a C string and comparing pointers would say
    // nothing about the text.
    EXPECT_STREQ(ResizeError::sizeBelowMinimum("box").what(), "sizeBelowMinimum(box)");
    EXPECT_STREQ(ResizeError::nodeIsLocked("n").what(), "nodeIsLocked(n)");
}

} // namespace
} // namespace zentik
