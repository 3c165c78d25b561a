#include "Platform/LetterCase.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentik {
namespace {

TEST(LetterCaseTest, LowercasedMapsEveryScalarWithoutLocale) {
    struct Row {
        std::string input;
        std::string expected;
    };
    const std::vector<Row> rows = {
        {"Hello WORLD", "hello world"},
        {"\xC3\x84RGER", "\xC3\xA4rger"},                                         // ÄRGER
        {"\xCE\xA3\xCE\x9F\xCE\xA6\xCE\x91", "\xCF\x83\xCE\xBF\xCF\x86\xCE\xB1"}, // ΣΟΦΑ, no final-sigma rule
        {"I\xC4\xB0", "ii\xCC\x87"}, // I and İ (U+0130 takes i + combining dot)
        {"A\xFF"
         "B",
         "a\xFF"
         "b"}, // a stray byte is kept
        {"", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.input);
        EXPECT_EQ(lowercased(row.input), row.expected);
    }
}

TEST(LetterCaseTest, CaseFoldingMakesCaseAndCompositionVariantsEqual) {
    EXPECT_EQ(caseFolded("Stra\xC3\x9F"
                         "e"),
              caseFolded("STRASSE"));
    EXPECT_EQ(caseFolded("CAF\xC3\x89"), caseFolded("cafe\xCC\x81")); // CAFÉ composed, café decomposed
    EXPECT_NE(caseFolded("cafe"), caseFolded("caf\xC3\xA9"));
}

TEST(LetterCaseTest, SearchFormLowersAndComposes) {
    EXPECT_EQ(searchForm("CAFE\xCC\x81"), "caf\xC3\xA9"); // CAFÉ decomposed gives café composed
    EXPECT_EQ(searchForm("Stra\xC3\x9F"
                         "e"),
              "stra\xC3\x9F"
              "e"); // lowered, not folded: ß stays
    EXPECT_EQ(searchForm("A\xFF"), "a\xFF");
}

} // namespace
} // namespace zentik
