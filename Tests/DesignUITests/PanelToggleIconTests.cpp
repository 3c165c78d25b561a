#include "DesignUI/Controls/ChromePrimitives.hpp"
#include "DesignUI/Controls/PanelToggleIcon.hpp"

#include <gtest/gtest.h>

namespace zentik {
namespace {

constexpr double tolerance = 1e-9;

struct DividerRow {
    PanelToggleSide side;
    bool isCollapsed;
    double dividerX;
};

// In the 14 × 14 frame the toggle lays its icon out in.
TEST(PanelToggleIconTests, DividerStandsWhereThePanelEdgeIs) {
    const DividerRow rows[] = {
        {PanelToggleSide::left, false, 5.32},
        {PanelToggleSide::left, true, 9.16},
        {PanelToggleSide::right, false, 8.68},
        {PanelToggleSide::right, true, 4.84},
    };
    for (const DividerRow& row : rows) {
        SCOPED_TRACE(testing::Message() << (row.side == PanelToggleSide::left ? "left" : "right")
                                        << (row.isCollapsed ? " collapsed" : " open"));
        const PanelToggleIconGeometry geometry =
            PanelToggleIcon{row.side, row.isCollapsed}.geometry({14, 14});
        EXPECT_EQ(geometry.box, (Rect{1, 1, 12, 12}));
        EXPECT_NEAR(geometry.cornerRadius, 3.08, tolerance);
        EXPECT_NEAR(geometry.dividerTop.x, row.dividerX, tolerance);
        EXPECT_NEAR(geometry.dividerBottom.x, row.dividerX, tolerance);
        EXPECT_EQ(geometry.dividerTop.y, geometry.box.minY());
        EXPECT_EQ(geometry.dividerBottom.y, geometry.box.maxY());
    }
}

// The radius comes from the shorter side of the whole frame, not of the inset box.
TEST(PanelToggleIconTests, CornerRadiusFollowsTheShorterSideOfTheFrame) {
    const PanelToggleIconGeometry geometry =
        PanelToggleIcon{PanelToggleSide::right, false}.geometry({30, 10});
    EXPECT_NEAR(geometry.cornerRadius, 2.2, tolerance);
    EXPECT_EQ(geometry.box, (Rect{1, 1, 28, 8}));
    EXPECT_NEAR(geometry.dividerTop.x, 1 + 28 * 0.64, tolerance);
}

// The drawn path ends with the divider: a move to its top and one line to its bottom, placed in the rect.
TEST(PanelToggleIconTests, PathEndsWithTheVerticalDividerAcrossTheBox) {
    const QPainterPath path =
        panelToggleIconPath(PanelToggleIcon{PanelToggleSide::left, false}, QRectF(5, 5, 14, 14));
    ASSERT_GE(path.elementCount(), 2);
    const QPainterPath::Element top = path.elementAt(path.elementCount() - 2);
    const QPainterPath::Element bottom = path.elementAt(path.elementCount() - 1);
    EXPECT_TRUE(top.isMoveTo());
    EXPECT_TRUE(bottom.isLineTo());
    EXPECT_NEAR(top.x, 10.32, tolerance);
    EXPECT_NEAR(top.y, 6, tolerance);
    EXPECT_NEAR(bottom.x, 10.32, tolerance);
    EXPECT_NEAR(bottom.y, 18, tolerance);
    EXPECT_EQ(path.boundingRect(), QRectF(6, 6, 12, 12));
}

} // namespace
} // namespace zentik
