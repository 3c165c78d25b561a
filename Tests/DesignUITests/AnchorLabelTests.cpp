#include "DesignUI/Canvas/AnchorLabelNumber.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace zentik {
namespace {

struct NumberRow {
    double value;
    std::string expected;
};

TEST(AnchorLabelTests, NumbersAreTruncatedTowardZeroAndNeverCastBeyondTheIntegerRange) {
    constexpr double infinity = std::numeric_limits<double>::infinity();
    const std::vector<NumberRow> rows = {
        {10.7, "10"},
        {-3.2, "-3"},
        {-0.5, "0"},
        {-0.0, "0"},
        {120.5, "120"},
        {1e300, "1e+300"},
        {-1e300, "-1e+300"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
        {infinity, "inf"},
        {-infinity, "-inf"},
        {9223372036854775808.0, "9223372036854775808"},
        {-9223372036854775808.0, "-9223372036854775808"},
    };
    for (const NumberRow& row : rows) {
        EXPECT_EQ(anchorLabelNumber(row.value), row.expected) << row.value;
    }
}

} // namespace
} // namespace zentik
