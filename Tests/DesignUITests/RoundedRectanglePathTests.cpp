#include "DesignUI/Canvas/RoundedRectanglePath.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace zentik {
namespace {

// Equal elements, coordinates compared exactly: the same path fills the same pixels.
::testing::AssertionResult isQtsRoundedRectangle(const QRectF& rect, double radius) {
    QPainterPath expected;
    expected.addRoundedRect(rect, radius, radius);
    const QPainterPath built = roundedRectanglePath(rect, radius);
    if (built.elementCount() != expected.elementCount()) {
        return ::testing::AssertionFailure()
               << built.elementCount() << " elements, not " << expected.elementCount();
    }
    for (int index = 0; index < built.elementCount(); ++index) {
        const QPainterPath::Element got = built.elementAt(index);
        const QPainterPath::Element want = expected.elementAt(index);
        if (got.type != want.type || got.x != want.x || got.y != want.y) {
            return ::testing::AssertionFailure()
                   << "element " << index << " is (" << got.x << ", " << got.y << ") of type " << got.type
                   << ", not (" << want.x << ", " << want.y << ") of type " << want.type;
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(RoundedRectanglePath, IsQtsOwnForEachKindOfCorner) {
    const double notANumber = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        QRectF rect;
        double radius;
    };
    const Case cases[] = {
        {{10, 20, 100, 60}, 8},                 // whole numbers
        {{4.53, 9.07, 54.4, 31.7}, 3.18},       // a fit zoom's fractions
        {{0, 0, 40, 20}, 10},                   // the left and right sides one half circle each
        {{0, 0, 20, 20}, 10},                   // a circle
        {{0, 0, 40, 20}, 1e9},                  // limited to half the shorter side
        {{60, 10, -40, 30}, 6},                 // a negative width is normalised
        {{1e6 + 0.3, -1e6, 0.01, 0.02}, 0.004}, // far away and tiny
        {{0, 0, 40, 20}, 0},                    // the plain rectangle
        {{0, 0, 40, 20}, -5},                   // the plain rectangle
        {{0, 0, 0, 20}, 5},                     // no width: a degenerate rectangle
        {{0, 0, 0, 0}, 5},                      // empty: no path
        {{0, 0, 40, 20}, notANumber},           // Qt's limit takes the half side
    };
    for (const Case& row : cases) {
        EXPECT_TRUE(isQtsRoundedRectangle(row.rect, row.radius))
            << row.rect.x() << ", " << row.rect.y() << ", " << row.rect.width() << " x " << row.rect.height()
            << " r " << row.radius;
    }
}

// Rounding must agree everywhere, not only at the hand-picked cases: a seeded sweep over positions, sizes
// and radii at scales from a thousandth to a thousand.
TEST(RoundedRectanglePath, IsQtsOwnAcrossASweepOfFractions) {
    std::uint64_t state = 20261214;
    const auto unit = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 11) / static_cast<double>(1ULL << 53);
    };
    for (int index = 0; index < 20'000; ++index) {
        const double scale = std::pow(10.0, unit() * 6 - 3);
        const QRectF rect(unit() * 2000 - 1000, unit() * 2000 - 1000, unit() * 300 * scale,
                          unit() * 300 * scale);
        const double radius = unit() * 40 * scale;
        ASSERT_TRUE(isQtsRoundedRectangle(rect, radius)) << index;
    }
}

} // namespace
} // namespace zentik
