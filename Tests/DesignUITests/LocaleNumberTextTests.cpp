/*
 * Checks numbers turned into text and back under an American and a German locale, whose group and
 * decimal separators are swapped. Formatting is compared in both for each row; parsing has to
 * refuse text that gives no finite number or no whole 64-bit one. The last test covers calls
 * without a locale.
 */
#include "DesignUI/Services/LocaleNumberText.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

const QLocale english(QLocale::English, QLocale::UnitedStates);
const QLocale german(QLocale::German, QLocale::Germany);

struct FormatRow {
    double value;
    int fractionDigits;
    std::string english;
    std::string german;
};

TEST(LocaleNumberTextTests, FormatsRoundedTiesToEvenWithTheLocaleSeparators) {
    // 2.5 and 0.125 are exact ties, so they go to the even digit: "2" and "0.12". A negative value
    // that rounds to zero loses its sign, and trailing zeros are dropped.
    const std::vector<FormatRow> rows = {
        {2.5, 0, "2", "2"},
        {3.5, 0, "4", "4"},
        {-0.4, 0, "0", "0"},
        {1234.5, 0, "1,234", "1.234"},
        {0.125, 2, "0.12", "0,12"},
        {12.3456, 2, "12.35", "12,35"},
        {-0.001, 2, "0", "0"},
        {-0.0, 2, "0", "0"},
        {12.0, 2, "12", "12"},
        {-12.5, 2, "-12.5", "-12,5"},
        {1234.5, 2, "1,234.5", "1.234,5"},
        {1e300, 2, "1e+300", "1e+300"},
        {std::nan(""), 2, "nan", "nan"},
        {-std::numeric_limits<double>::infinity(), 2, "-inf", "-inf"},
    };
    for (const FormatRow& row : rows) {
        SCOPED_TRACE(row.english);
        EXPECT_EQ(LocaleNumberText::format(row.value, row.fractionDigits, english).toStdString(),
                  row.english);
        EXPECT_EQ(LocaleNumberText::format(row.value, row.fractionDigits, german).toStdString(), row.german);
    }
}

TEST(LocaleNumberTextTests, ParsesFiniteNumbersInTheLocaleOnly) {
    EXPECT_EQ(LocaleNumberText::parseDouble("1,250", english), 1250.0);
    EXPECT_EQ(LocaleNumberText::parseDouble("1,25", german), 1.25);
    EXPECT_EQ(LocaleNumberText::parseDouble("-12.5", english), -12.5);
    // "1e400" is well formed but overflows a double.
    for (const char* text : {"abc", "", "nan", "NaN", "inf", "-inf", "1e400"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(LocaleNumberText::parseDouble(text, english), std::nullopt);
        EXPECT_EQ(LocaleNumberText::parseDouble(text, german), std::nullopt);
    }
}

TEST(LocaleNumberTextTests, ParsesWholeNumbersInTheSixtyFourBitRange) {
    EXPECT_EQ(LocaleNumberText::parseInt64("1,000", english), std::int64_t{1000});
    EXPECT_EQ(LocaleNumberText::parseInt64("-9223372036854775808", english),
              std::numeric_limits<std::int64_t>::min());
    // The last text is one above the largest signed 64-bit value; "12.0" fails although its value
    // is whole.
    for (const char* text : {"12.0", "", "abc", "9223372036854775808"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(LocaleNumberText::parseInt64(text, english), std::nullopt);
    }
}

TEST(LocaleNumberTextTests, UsesTheDefaultLocaleWhenNoneIsGiven) {
    // Copied before the default changes. The checks are EXPECT, not ASSERT, so a failure still
    // reaches the line that restores it.
    const QLocale previous;
    QLocale::setDefault(german);
    EXPECT_EQ(LocaleNumberText::format(1234.5, 2).toStdString(), "1.234,5");
    EXPECT_EQ(LocaleNumberText::parseDouble("1,25"), 1.25);
    QLocale::setDefault(previous);
}

} // namespace
} // namespace zentik
