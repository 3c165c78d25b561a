/*
 * Checks the text that doubles and 64-bit integers are written as, and the values or refusals that
 * come back when text is read. Most tests walk a table of rows and stream the row's value or text
 * into the failure message, so a failing row can be told from its neighbours. The writing tests
 * differ mainly in how they treat negative zero, whole numbers and very large values. The parsing
 * tests expect an empty optional for refused text, and where they read the parsed double they
 * first assert that it is there.
 */
#include "Platform/NumberText.hpp"
#include "Support/Numbers.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::infinity;
using test_support::nan;
// A NaN with its sign bit flipped. A formatter that printed the sign would give "-nan", which the
// rows expecting "nan" would catch.
const double negativeNan = -std::numeric_limits<double>::quiet_NaN();
// 2^63, which a double holds exactly. It is one past the largest 64-bit signed integer, while its
// negative is the smallest one, so the two signs fall on different sides of the integer range.
constexpr double twoTo63 = 9223372036854775808.0;

struct FormatRow {
    double value;
    std::string expected;
};

// Besides the rounding, the rows fix that trailing zeros are dropped and that a result of zero has
// no sign: -0.0004 gives "0", not "-0".
TEST(NumberTextTest, SvgNumberRoundsToThreeDecimalsHalvesAwayFromZero) {
    // The double nearest to 1.0005 lies slightly below it, yet "1.001" is expected. Scaling by
    // 1000 in double arithmetic lands exactly on 1000.5, so the half still rounds up; rounding the
    // stored value's exact digits would give "1" instead.
    const std::vector<FormatRow> rows = {
        {10.00049, "10"},
        {12.3456, "12.346"},
        {0.0005, "0.001"},
        {-0.0005, "-0.001"},
        {0.0004, "0"},
        {-0.0004, "0"},
        {0.0025, "0.003"}, // exactly 2.5 thousandths: a ties-to-even rounding would give 0.002
        {-0.0025, "-0.003"},
        {1.0005, "1.001"},
        {2.5, "2.5"},
        {12, "12"},
        {-3, "-3"},
        {-0.0, "0"},
        {nan, "nan"},
        {negativeNan, "nan"},
        {infinity, "inf"},
        {-infinity, "-inf"},
        // Large values keep their exact digits; x * 1000 / 1000 would move them by a unit in the last place.
        {11156621633297.875, "11156621633297.875"},
        {9.5e18, "9500000000000000000"},
        {1e20, "100000000000000000000"},
        {-1e20, "-100000000000000000000"},
        {twoTo63, "9223372036854775808"},
        {-twoTo63, "-9223372036854775808"},
    };
    for (const FormatRow& row : rows) {
        EXPECT_EQ(svgNumberText(row.value), row.expected) << "value " << row.value;
    }
}

// A whole number gains ".0", as 3.0 gives "3.0", but 1e16 already has an exponent and stays
// "1e+16". The sign of negative zero is kept, and NaN and the infinities get neither point nor
// exponent.
TEST(NumberTextTest, ShortestTextWithPointAlwaysShowsAPointOrAnExponent) {
    const std::vector<FormatRow> rows = {
        {0.0, "0.0"},        {-0.0, "-0.0"},  {-1.5, "-1.5"},        {3.0, "3.0"},
        {0.1, "0.1"},        {nan, "nan"},    {negativeNan, "nan"},  {infinity, "inf"},
        {-infinity, "-inf"}, {1e16, "1e+16"}, {1.25e-7, "1.25e-07"},
    };
    for (const FormatRow& row : rows) {
        EXPECT_EQ(shortestTextWithPoint(row.value), row.expected) << "value " << row.value;
    }
}

// Negative zero keeps its sign here, unlike in the SVG form, and no point is added.
TEST(NumberTextTest, ShortestTextWritesEveryNanAlike) {
    EXPECT_EQ(shortestText(negativeNan), "nan");
    EXPECT_EQ(shortestText(-0.0), "-0");
    EXPECT_EQ(shortestText(1e16), "1e+16");
}

// The values are ones that a fixed, smaller number of digits would damage: 0.1 + 0.2 needs 17
// digits, 5e-324 is the smallest subnormal and 2.2250738585072014e-308 the smallest normal double.
// The comparison is exact on purpose.
TEST(NumberTextTest, ShortestTextReadsBackAsTheSameDouble) {
    const std::vector<double> values = {
        0.1 + 0.2,   1.0 / 3.0,
        5e-324,      std::numeric_limits<double>::max(),
        -123456.789, 2.2250738585072014e-308,
    };
    for (const double value : values) {
        const std::optional<double> parsed = parseDouble(shortestText(value));
        // Stops the test here on a refusal, because dereferencing an empty optional is undefined.
        ASSERT_TRUE(parsed.has_value()) << shortestText(value);
        EXPECT_EQ(*parsed, value) << shortestText(value);
    }
}

// Whole values from -2^63 up to but not including 2^63 are written as integers, so -0.0 loses its
// sign. Outside that range a conversion to a 64-bit integer would be undefined, and the shortest
// form is expected: 9.3e18 is just above 2^63 (about 9.22e18) and gives "9.3e+18".
TEST(NumberTextTest, WholeOrShortestWritesIntegersInTheInt64Range) {
    const std::vector<FormatRow> rows = {
        {3.0, "3"},
        {-0.0, "0"},
        {-7.0, "-7"},
        {0.5, "0.5"},
        {-twoTo63, "-9223372036854775808"},
        {9223372036854774784.0, "9223372036854774784"}, // the largest double below 2^63
        {1e19, "1e+19"},
        {-1e19, "-1e+19"},
        {9.3e18, "9.3e+18"},
        {nan, "nan"},
        {infinity, "inf"},
    };
    for (const FormatRow& row : rows) {
        EXPECT_EQ(wholeOrShortestText(row.value), row.expected) << "value " << row.value;
    }
}

TEST(NumberTextTest, IntegerTextCoversTheWholeRange) {
    EXPECT_EQ(integerText(0), "0");
    EXPECT_EQ(integerText(-42), "-42");
    // The minimum has no positive counterpart in 64 bits, so code that negates first and then
    // writes the digits would overflow on it.
    EXPECT_EQ(integerText(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(integerText(std::numeric_limits<std::int64_t>::max()), "9223372036854775807");
}

struct ParseRow {
    std::string text;
    double expected;
};

// Hexadecimal forms carry a binary exponent: 0x1p3 is 1 * 2^3 = 8, and 0X.8P1 is 0.5 * 2 = 1.
TEST(NumberTextTest, ParseDoubleAcceptsTheWholeLiteralForms) {
    // Makes range errors out of plain digits without an exponent: "1" followed by 400 zeros is
    // 1e400, and "0." with 400 zeros before the 1 is 1e-401.
    const std::string manyZeros(400, '0');
    const std::vector<ParseRow> rows = {
        {"+2", 2.0},
        {"-1.5e3", -1500.0},
        {".5", 0.5},
        {"1.", 1.0},
        {"-0", -0.0},
        {"0x1p3", 8.0},
        {"-0x1p3", -8.0},
        {"0X.8P1", 1.0},
        {"0xff", 255.0},
        {"Infinity", infinity},
        {"-inf", -infinity},
        {"INF", infinity},
        {"nan", nan},
        {"NaN", nan},
        {"4.9e-324", 5e-324},
        // Beyond the double range, as the C library's conversion: infinity or zero with the sign kept.
        {"1e400", infinity},
        {"-1e400", -infinity},
        {"1e-400", 0.0},
        {"-1e-400", -0.0},
        {"1e99999999999999999999999", infinity},
        {"1" + manyZeros, infinity},
        {"0." + manyZeros + "1", 0.0},
        {"0x1p99999", infinity},
        {"0x1p-99999", 0.0},
    };
    for (const ParseRow& row : rows) {
        const std::optional<double> parsed = parseDouble(row.text);
        ASSERT_TRUE(parsed.has_value()) << row.text;
        // NaN compares unequal even to itself, so it needs its own branch.
        if (std::isnan(row.expected)) {
            EXPECT_TRUE(std::isnan(*parsed)) << row.text;
        } else {
            EXPECT_EQ(*parsed, row.expected) << row.text;
            // 0.0 == -0.0 holds, so only the sign bit shows whether "-0" and "-1e-400" kept their
            // sign.
            EXPECT_EQ(std::signbit(*parsed), std::signbit(row.expected)) << row.text;
        }
    }
}

// The number must span the whole text: no white space at either end, one sign at most, and digits
// after an exponent mark. In the hexadecimal rows a sign after the prefix is refused too.
TEST(NumberTextTest, ParseDoubleRefusesPartialOrDecoratedText) {
    const std::vector<std::string> texts = {
        "",      " 1",   "\t1", "1 ",  "1\n", "1x",  "+",  "-",  ".",   "0x",      "0x-1",  "0x+1",
        "0xinf", "0x1p", "+-1", "-+1", "--1", "++1", "1e", "e5", "1,5", "infinit", "1 000",
    };
    for (const std::string& text : texts) {
        EXPECT_EQ(parseDouble(text), std::nullopt) << "'" << text << "'";
    }
}

// The two ends of the range are treated differently: "1e-400" underflows to zero and is accepted,
// while "1e400" has no finite value and is refused. Leading zeros do not mean octal, so "007" is
// 7.
TEST(NumberTextTest, ParseFiniteDecimalReadsOnlyFiniteDecimalText) {
    const std::vector<ParseRow> numbers = {
        {"0", 0.0},
        {"-20", -20.0},
        {"+7", 7.0},
        {"12.5", 12.5},
        {".5", 0.5},
        {"1.", 1.0},
        {"1e2", 100.0},
        {"2.5E-1", 0.25},
        {"-1.5e+3", -1500.0},
        {"-0", -0.0},
        {"007", 7.0},
        {"1e-400", 0.0},
        {"1.7976931348623157e308", 1.7976931348623157e308},
    };
    for (const ParseRow& row : numbers) {
        const std::optional<double> parsed = parseFiniteDecimal(row.text);
        ASSERT_TRUE(parsed.has_value()) << row.text;
        EXPECT_EQ(*parsed, row.expected) << row.text;
        EXPECT_EQ(std::signbit(*parsed), std::signbit(row.expected)) << row.text;
    }
    // What parseDouble takes on purpose but no finite decimal is, and text that is no number at all.
    const std::vector<std::string> refused = {
        "inf",   "-inf",  "infinity", "nan",    "NaN",
        "0x10",  "0x1p3", "1e400",    "-1e400", "1e99999999999999999999",
        "",      " 1",    "1 ",       "12px",   "abc",
        "1,200", "1.2.3", ".",        "-",      "+-1",
        "1e",    "1e+",   "e5",       ".e5",    "1e2.5",
    };
    for (const std::string& text : refused) {
        EXPECT_EQ(parseFiniteDecimal(text), std::nullopt) << "'" << text << "'";
    }
}

TEST(NumberTextTest, ParseInt64AcceptsTheWholeRangeAndNothingElse) {
    // An empty optional never equals a number, so these comparisons fail on a refusal without a
    // separate check.
    EXPECT_EQ(parseInt64("0"), 0);
    EXPECT_EQ(parseInt64("+7"), 7);
    EXPECT_EQ(parseInt64("-12"), -12);
    EXPECT_EQ(parseInt64("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(parseInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());

    // The first two texts are one past each end of the range, so they must be refused rather than
    // wrapped or clamped.
    const std::vector<std::string> refused = {
        "9223372036854775808",
        "-9223372036854775809",
        "",
        "+",
        "-",
        "+-1",
        "--1",
        " 1",
        "1 ",
        "1.0",
        "1e3",
        "0x10",
    };
    for (const std::string& text : refused) {
        EXPECT_EQ(parseInt64(text), std::nullopt) << "'" << text << "'";
    }
}

// The digits stand without a "0x" prefix and in either letter case.
TEST(NumberTextTest, ParseHexUInt64TakesOneSignAndMinusOnlyForZero) {
    EXPECT_EQ(parseHexUInt64("2563eB"), 0x2563EBU);
    EXPECT_EQ(parseHexUInt64("+12345"), 0x12345U);
    EXPECT_EQ(parseHexUInt64("-000"), 0U);
    EXPECT_EQ(parseHexUInt64("FFFFFFFFFFFFFFFF"), std::numeric_limits<std::uint64_t>::max());

    // The first text has 17 digits and equals 2^64, one more than the largest value.
    const std::vector<std::string> refused = {
        "10000000000000000", "", "+", "-", "-1", "+-0", "--0", "0x10", " 1", "1 ", "12 34", "G",
    };
    for (const std::string& text : refused) {
        EXPECT_EQ(parseHexUInt64(text), std::nullopt) << "'" << text << "'";
    }
}

} // namespace
} // namespace zentik
