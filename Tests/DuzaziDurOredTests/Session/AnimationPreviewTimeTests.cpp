/*
 * Checks that a requested preview time is limited to the range from 0 to the length of the active
 * page's preview, and that times that are not finite become 0.
 */
#include "DuzaziDurOred/Session/Rules/AnimationPreviewTime.hpp"
#include "DuzaziDurOred/Session/State/EditorState.hpp"
#include "DuzaziDurOredTests/EditorSessionProjects.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace zentik {
namespace {

// NaN compares false with both bounds, so a plain clamp would let it through.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(AnimationPreviewTimeTest, TimesStayWithinThePreview) {
    // p1's animation ends at 2.5; p3 has none, so its preview lasts the shortest second.
    EditorState state;
    state.view.document = test_support::threePages();
    state.stores.animations = {
        test_support::makeAnimation("a", "r1", AnimationTrigger::onPageEnter, 0, 0.5, 2)};
    struct Row {
        std::string name;
        std::string page;
        double time;
        double expected;
    };
    // Positive infinity gives 0 rather than the end at 2.5, unlike the finite 4, so it is not
    // treated as a very late time.
    const std::vector<Row> rows = {
        {"inside", "p1", 1.25, 1.25},
        {"past the end", "p1", 4, 2.5},
        {"past the shortest preview", "p3", 4, 1},
        {"negative", "p1", -1, 0},
        {"NaN", "p1", kNaN, 0},
        {"infinite", "p1", kInfinity, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The state is shared by the rows; only the active page changes, and with it the upper
        // bound.
        state.focus.activePageId = NodeID(row.page);
        EXPECT_EQ(clampedPreviewTime(state, row.time), row.expected);
    }
}

} // namespace
} // namespace zentik
