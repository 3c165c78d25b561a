/*
 * Checks how a drag on the canvas becomes the frame of a new node. First creationGestureRect turns
 * the press, the current point and the modifier keys into a rect, or into nothing for a mere
 * jitter; then snappedCreationRect shifts such a rect onto nearby lines of the laid-out document.
 * Failed snapping must not lose the drawn rect.
 */
#include "DesignLayout/LayoutEngine.hpp"
#include "DuzaziDurOred/Session/Rules/CanvasMoveRules.hpp"
#include "DuzaziDurOredTests/PlacedNodes.hpp"
#include "Fixtures/DocumentFixtures.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zentik {
namespace {

// An expected rect of nullopt means that the gesture creates nothing.
struct CreationGestureRow {
    std::string what;
    Point press;
    Point current;
    CanvasModifierKeys modifiers;
    std::optional<Rect> rect;
};

TEST(CanvasCreationRules, GestureRectFollowsThePointerAndTheKeys) {
    const CanvasModifierKeys shift = CanvasModifierKeys::shift;
    const CanvasModifierKeys option = CanvasModifierKeys::option;
    const CanvasModifierKeys both{shift, option};
    // The threshold is tested per axis: (3, 3) is longer than 4 diagonally yet still a jitter.
    // Option doubles the size around the press, so 30 x 10 becomes 60 x 20 at (100 - 30, 100 -
    // 10). With both keys the side becomes 30 first and is then doubled to 60. Shift up and left
    // starts at (70, 90) with side 30, so it reaches y 120, below the press at 100.
    const std::vector<CreationGestureRow> rows{
        {"a jitter below 4 on both axes", {100, 100}, {103, 103}, {}, std::nullopt},
        {"4 on one axis: the smallest square at the press", {100, 100}, {104, 100}, {}, Rect{100, 100, 8, 8}},
        {"a plain drag", {100, 100}, {130, 110}, {}, Rect{100, 100, 30, 10}},
        {"Shift: the larger side, top-left kept", {100, 100}, {130, 110}, shift, Rect{100, 100, 30, 30}},
        {"Option: centred on the press", {100, 100}, {130, 110}, option, Rect{70, 90, 60, 20}},
        {"Shift and Option", {100, 100}, {130, 110}, both, Rect{70, 70, 60, 60}},
        {"up and left: from the current point", {100, 100}, {70, 90}, {}, Rect{70, 90, 30, 10}},
        {"Shift up and left may pass the press", {100, 100}, {70, 90}, shift, Rect{70, 90, 30, 30}},
        {"Command changes nothing",
         {100, 100},
         {130, 110},
         CanvasModifierKeys::command,
         Rect{100, 100, 30, 10}},
    };
    for (const CreationGestureRow& row : rows) {
        SCOPED_TRACE(row.what);
        const std::optional<Rect> rect = creationGestureRect(row.press, row.current, row.modifiers);
        EXPECT_EQ(rect, row.rect);
    }
}

// A page 1000 x 1000 with "target" at (100, 100, 50, 50).
DesignDocument targetDocument() {
    DesignDocument document = DesignDocument::empty("0.1");
    test_support::addRootPage(document, test_support::makePage("page", 1000, 1000));
    test_support::attach(
        document, NodeID("page"),
        test_support::placedNode("target", NodeType::rect, {100, 100, 50, 50}, PositioningMode::absolute));
    return document;
}

TEST(CanvasCreationRules, SnapsTheDrawnRectOrKeepsItWhenSnappingFails) {
    DesignDocument document = targetDocument();
    // Computed while the child list is still intact and used again after it is broken, so the
    // failure below arises in snapping and not in the layout.
    const ResolvedLayout layout = LayoutEngine().layout(document, {1000, 1000});

    const SnapResult snapped = snappedCreationRect({152, 300, 100, 40}, document, layout);
    // The left edge at 152 is 2 from the target's right edge at 100 + 50 = 150. The rect moves as
    // a whole, so its width stays 100, unlike in a resize.
    EXPECT_EQ(snapped.frame, (Rect{150, 300, 100, 40}));
    ASSERT_EQ(snapped.guides.size(), 1U);
    EXPECT_EQ(snapped.guides.front().axis, SnapAxis::vertical);
    EXPECT_EQ(snapped.guides.front().position, 150);

    // A child list naming a node that does not exist.
    document.nodesById.update(NodeID("page"),
                              [](DesignNode& page) { page.children.push_back(NodeID("ghost")); });
    // The error does not reach the caller: the same rect that snapped above comes back unchanged,
    // with a zero delta and no guides.
    const SnapResult kept = snappedCreationRect({152, 300, 100, 40}, document, layout);
    EXPECT_EQ(kept, (SnapResult{{152, 300, 100, 40}, {0, 0}, {}}));
}

} // namespace
} // namespace zentik
