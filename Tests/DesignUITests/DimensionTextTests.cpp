/*
 * Covers the text of a dimension field in both directions. Parsing takes no locale and accepts two
 * words or a plain decimal, while formatting follows the locale it is given. The two are therefore
 * not exact inverses: 1200 is printed as "1,200" in English, which parsing refuses.
 */
#include "DesignUI/Inspector/DimensionText.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

// A named locale keeps the expected separators the same on every machine, whatever its own
// settings are.
const QLocale englishForDimensions(QLocale::English, QLocale::UnitedStates);

struct DimensionParseRow {
    QString text;
    std::optional<Dimension> expected;
};

TEST(DimensionTextTests, ParsesWordsAndFiniteDecimalsOnly) {
    // Words are trimmed and matched in any case, and blank text means hug. Exponents are allowed,
    // but 1e400 is beyond a double and is refused like the words for infinity. Units, group
    // separators and hexadecimal are refused too, not read up to the first odd character.
    const std::vector<DimensionParseRow> rows = {
        {" FILL ", Dimension::fill()},  {"\tfill\n", Dimension::fill()},
        {"Hug", Dimension::hug()},      {"", Dimension::hug()},
        {"   ", Dimension::hug()},      {"-20", Dimension::fixed(-20)},
        {"1e2", Dimension::fixed(100)}, {" 12.5 ", Dimension::fixed(12.5)},
        {"0", Dimension::fixed(0)},     {"12px", std::nullopt},
        {"abc", std::nullopt},          {"1,200", std::nullopt},
        {"1,234.57", std::nullopt},     {"0x10", std::nullopt},
        {"inf", std::nullopt},          {"Infinity", std::nullopt},
        {"nan", std::nullopt},          {"1e400", std::nullopt},
        {"fil", std::nullopt},          {"fill fill", std::nullopt},
    };
    for (const DimensionParseRow& row : rows) {
        EXPECT_EQ(DimensionText::parse(row.text), row.expected) << row.text.toStdString();
    }
}

struct DimensionFormatRow {
    Dimension dimension;
    std::string english;
};

TEST(DimensionTextTests, PrintsWordsOrTheLengthWithTwoDigitsInTheLocale) {
    const std::vector<DimensionFormatRow> rows = {
        {Dimension::fill(), "fill"},
        {Dimension::hug(), "hug"},
        {Dimension::fixed(240), "240"},
        {Dimension::fixed(12.5), "12.5"},
        {Dimension::fixed(1.0 / 3.0), "0.33"},
        {Dimension::fixed(1200), "1,200"},
        {Dimension::fixed(1234.567), "1,234.57"},
        {Dimension::fixed(-20), "-20"},
    };
    for (const DimensionFormatRow& row : rows) {
        EXPECT_EQ(DimensionText::format(row.dimension, englishForDimensions).toStdString(), row.english)
            << row.english;
    }
    // German swaps the two separators, which shows that the locale argument is really used.
    EXPECT_EQ(DimensionText::format(Dimension::fixed(1234.5), QLocale(QLocale::German, QLocale::Germany)),
              QString("1.234,5"));
}

} // namespace
} // namespace zentik
