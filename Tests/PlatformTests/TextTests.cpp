#include "Platform/Text.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace zentik {
namespace {

// Spelled as escapes so the bytes under test are visible and survive any editor's normalisation.
const std::string kEAcuteComposed = "\xC3\xA9";    // U+00E9
const std::string kEAcuteDecomposed = "e\xCC\x81"; // e U+0301

// Canonical equivalence

struct TextPair {
    std::string lhs;
    std::string rhs;
};

TEST(CanonicalTextTest, CanonicallyEquivalentSpellingsAreEqualAndHashAlike) {
    const std::vector<TextPair> rows = {
        {kEAcuteComposed, kEAcuteDecomposed},
        {"id-" + kEAcuteDecomposed + "-x", "id-" + kEAcuteComposed + "-x"},
        {"\xE2\x84\xAB", "\xC3\x85"},                 // ANGSTROM SIGN U+212B is a singleton for U+00C5
        {"a\xCC\xA3\xCC\x87", "a\xCC\x87\xCC\xA3"},   // marks U+0323 and U+0307 in either order
        {"\xEA\xB0\x80", "\xE1\x84\x80\xE1\x85\xA1"}, // Hangul syllable U+AC00 vs its jamo
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.lhs + " / " + row.rhs);
        const CanonicalText lhs(row.lhs);
        const CanonicalText rhs(row.rhs);
        EXPECT_EQ(lhs, rhs);
        EXPECT_EQ(lhs <=> rhs, std::strong_ordering::equal);
        EXPECT_EQ(lhs.hash(), rhs.hash());
        EXPECT_EQ(lhs.canonical(), rhs.canonical());
        EXPECT_EQ(lhs.raw(), row.lhs);
        EXPECT_EQ(rhs.raw(), row.rhs);
    }
}

TEST(CanonicalTextTest, DistinctTextsAreNotEqual) {
    const std::vector<TextPair> rows = {
        {"E", "e"},  // case-sensitive
        {" a", "a"}, // never trimmed
        {"a", "a "},
        {kEAcuteComposed, "e"},
        {"\xEF\xAC\x81", "fi"}, // U+FB01 is only compatibility-equivalent to "fi"
        {"\xC2\xB2", "2"},      // superscript two, likewise
        {"", std::string(1, '\0')},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.lhs + " / " + row.rhs);
        EXPECT_NE(CanonicalText(row.lhs), CanonicalText(row.rhs));
    }
}

// Equality reads short texts a word at a time; every length, around each word size, compares whole.
TEST(CanonicalTextTest, TextsOfEveryLengthEqualTheirCopiesAndDifferFromThemAtEitherEnd) {
    for (std::size_t length = 0; length <= 40; ++length) {
        SCOPED_TRACE(length);
        std::string text;
        for (std::size_t index = 0; index < length; ++index) {
            text.push_back(static_cast<char>('a' + index % 26));
        }
        EXPECT_EQ(CanonicalText(text), CanonicalText(std::string(text)));
        if (length == 0) {
            continue;
        }
        for (const std::size_t changed : {std::size_t{0}, length / 2, length - 1}) {
            std::string other = text;
            other[changed] = '#';
            EXPECT_NE(CanonicalText(text), CanonicalText(other));
        }
    }
}

TEST(CanonicalTextTest, NFDKeepsRawAndComposesCanonical) {
    const CanonicalText decomposed(kEAcuteDecomposed);
    EXPECT_EQ(decomposed.raw(), kEAcuteDecomposed);
    EXPECT_EQ(decomposed.canonical(), kEAcuteComposed);

    const CanonicalText ascii("node-1");
    EXPECT_EQ(ascii.canonical(), "node-1");
    EXPECT_EQ(&ascii.canonical(), &ascii.raw()); // already canonical: no second copy
}

TEST(CanonicalTextTest, EquivalentSpellingsShareOneEntryInSets) {
    std::unordered_set<CanonicalText> hashed;
    std::unordered_set<CanonicalText, CanonicalTextHash> hashedWithFunctor;
    std::set<CanonicalText> ordered;
    for (const auto& spelling : {kEAcuteComposed, kEAcuteDecomposed}) {
        hashed.insert(CanonicalText(spelling));
        hashedWithFunctor.insert(CanonicalText(spelling));
        ordered.insert(CanonicalText(spelling));
    }
    EXPECT_EQ(hashed.size(), 1U);
    EXPECT_EQ(hashedWithFunctor.size(), 1U);
    EXPECT_EQ(ordered.size(), 1U);
    // The first stored spelling is the one kept.
    EXPECT_EQ(hashed.begin()->raw(), kEAcuteComposed);
    EXPECT_EQ(ordered.begin()->raw(), kEAcuteComposed);
}

TEST(CanonicalTextTest, OrdersByCanonicalBytes) {
    // "f" sorts before the decomposed "é" because the composed form (C3 A9) is compared, not raw "e"+U+0301.
    std::vector<CanonicalText> texts = {"b", kEAcuteDecomposed, "a2", "f", "a10", "B", ""};
    std::sort(texts.begin(), texts.end());
    std::vector<std::string> raws;
    for (const auto& text : texts) {
        raws.push_back(text.raw());
    }
    EXPECT_EQ(raws, (std::vector<std::string>{"", "B", "a10", "a2", "b", "f", kEAcuteDecomposed}));
    EXPECT_LT(CanonicalText("a10"), CanonicalText("a2"));
    EXPECT_LT(CanonicalText("a2"), CanonicalText("b"));
}

TEST(CanonicalTextTest, InvalidUTF8ComparesByRawBytes) {
    const std::string invalid = kEAcuteDecomposed + "\xFF";
    EXPECT_EQ(canonicalForm(invalid), invalid);
    const CanonicalText text(invalid);
    EXPECT_EQ(text.canonical(), invalid);
    EXPECT_EQ(text.hash(), stableHash(invalid));
    EXPECT_EQ(text, CanonicalText(invalid));
    // Equivalent when valid, but the trailing byte makes both texts compare raw.
    EXPECT_NE(text, CanonicalText(kEAcuteComposed + "\xFF"));
    EXPECT_NE(CanonicalText("\xFE"), CanonicalText("\xFF"));
    EXPECT_LT(CanonicalText("\xFE"), CanonicalText("\xFF"));
}

TEST(CanonicalTextTest, DefaultIsTheEmptyText) {
    const CanonicalText none;
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none, CanonicalText(""));
    EXPECT_EQ(none.hash(), stableHash(""));
}

// Hashing

TEST(StableHashTest, SipHashMatchesReferenceVectors) {
    // Reference vectors of SipHash-2-4 for key 00 01 .. 0f and message 00 01 .. (length - 1).
    constexpr std::uint64_t k0 = 0x0706050403020100ULL;
    constexpr std::uint64_t k1 = 0x0f0e0d0c0b0a0908ULL;
    const std::vector<std::pair<std::size_t, std::uint64_t>> rows = {
        {0, 0x726fdb47dd0e0e31ULL}, {1, 0x74f839c593dc67fdULL},  {7, 0xab0200f58b01d137ULL},
        {8, 0x93f5f5799a932462ULL}, {15, 0xa129ca6149be45e5ULL}, {63, 0x958a324ceb064572ULL},
    };
    for (const auto& [length, expected] : rows) {
        std::string message;
        for (std::size_t index = 0; index < length; ++index) {
            message += static_cast<char>(index);
        }
        EXPECT_EQ(sipHash24(message, k0, k1), expected) << "length " << length;
    }
}

TEST(StableHashTest, PinnedValuesCatchAChangedKeyOrAlgorithm) {
    // Table order in every saved report depends on these; a change here reorders them.
    EXPECT_EQ(stableHash("node-1"), 0x09e174f5a28ef58dULL);
    EXPECT_EQ(stableHash(""), 0x7973a7b4df89182cULL);
    EXPECT_EQ(CanonicalText("node-1").hash(), 0x09e174f5a28ef58dULL);
    EXPECT_EQ(CanonicalText(kEAcuteDecomposed).hash(), 0x1fa5824bfd5438c4ULL);
}

// UTF-8 validity

TEST(TextValidityTest, AcceptsWellFormedUTF8Only) {
    struct Row {
        std::string text;
        bool valid;
    };
    const std::vector<Row> rows = {
        {"", true},
        {"plain", true},
        {std::string("a\0b", 3), true},
        {kEAcuteComposed, true},
        {"\xF0\x9F\x98\x80", true},  // U+1F600
        {"\xF4\x8F\xBF\xBF", true},  // U+10FFFF
        {"\xC0\x80", false},         // overlong NUL
        {"\xE0\x80\xAF", false},     // overlong "/"
        {"\xED\xA0\x80", false},     // surrogate U+D800
        {"\xF4\x90\x80\x80", false}, // past U+10FFFF
        {"\xE2\x82", false},         // truncated
        {"a\x80", false},            // lone continuation byte
        {"\xFF", false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(isValidUTF8(row.text), row.valid) << testing::PrintToString(row.text);
    }
}

// Each byte that is not part of a well-formed scalar becomes one U+FFFD; the rest is kept as it is.
TEST(TextValidityTest, ReplacesEachInvalidByte) {
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"", ""},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"caf\xE9", "caf\xEF\xBF\xBD"},
        {"\xE2\x82", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"a\xC0\x80-", "a\xEF\xBF\xBD\xEF\xBF\xBD-"},
        {"\xF0\x9F\x98\x80\xFF", "\xF0\x9F\x98\x80\xEF\xBF\xBD"},
    };
    for (const auto& [text, repaired] : rows) {
        EXPECT_EQ(replacingInvalidUTF8(text), repaired) << testing::PrintToString(text);
        EXPECT_TRUE(isValidUTF8(replacingInvalidUTF8(text)));
    }
}

// White space, trimming, blank

TEST(WhitespaceTest, ClassifiesScalars) {
    const std::vector<char32_t> whitespace = {0x09,   0x0A,   0x0B,   0x0C,   0x0D,   0x20,   0x85,   0xA0,
                                              0x1680, 0x2000, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
    const std::vector<char32_t> other = {0x00,   0x08,   0x0E,   0x1C,   0x1F,     'a',
                                         0x180E, 0x200B, 0x2060, 0xFEFF, 0x110000, 0xFFFFFFFF};
    for (const char32_t scalar : whitespace) {
        EXPECT_TRUE(isWhitespaceOrNewline(scalar)) << std::hex << static_cast<std::uint32_t>(scalar);
    }
    for (const char32_t scalar : other) {
        EXPECT_FALSE(isWhitespaceOrNewline(scalar)) << std::hex << static_cast<std::uint32_t>(scalar);
    }
}

TEST(TrimmedTest, RemovesWhitespaceAndNewlinesAtBothEndsOnly) {
    struct Row {
        std::string input;
        std::string expected;
    };
    const std::vector<Row> rows = {
        {"", ""},
        {"name", "name"},
        {" \t\r\n\v\fname \t\r\n\v\f", "name"},
        {"\xC2\x85name\xC2\x85", "name"},                                 // U+0085
        {"\xE2\x80\xA8name\xE2\x80\xA9", "name"},                         // U+2028, U+2029
        {"\xE3\x80\x80name\xE3\x80\x80", "name"},                         // U+3000
        {"\xC2\xA0name\xC2\xA0", "name"},                                 // U+00A0
        {"\xE2\x80\x8Bname\xE2\x80\x8B", "\xE2\x80\x8Bname\xE2\x80\x8B"}, // U+200B is kept
        {"  two  words  ", "two  words"},
        {" \xE3\x80\x80\n ", ""},
        {" " + kEAcuteDecomposed + " ", kEAcuteDecomposed}, // a trailing mark is not white space
        {" \xFF ", "\xFF"},                                 // invalid bytes are kept
        {"x\xE3\x80", "x\xE3\x80"},                         // a cut U+3000 is not white space
        {"\x80\x80\x80\x80 ", "\x80\x80\x80\x80"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(trimmed(row.input), row.expected) << testing::PrintToString(row.input);
    }
}

TEST(TrimmedTest, IsBlankWhenOnlyWhitespaceRemains) {
    const std::vector<std::pair<std::string, bool>> rows = {
        {"", true},
        {" \n\t", true},
        {"\xE3\x80\x80\xC2\x85\xE2\x80\xA8", true},
        {"\xE2\x80\x8B", false}, // U+200B
        {" a ", false},
        {"\xFF", false},
    };
    for (const auto& [text, blank] : rows) {
        EXPECT_EQ(isBlank(text), blank) << testing::PrintToString(text);
    }
}

// Grapheme clusters

TEST(GraphemeCountTest, CountsExtendedGraphemeClusters) {
    struct Row {
        std::string text;
        std::size_t count;
    };
    const std::vector<Row> rows = {
        {"", 0},
        {"Hello", 5},
        {kEAcuteDecomposed, 1},
        {"\r\n", 1},
        {"\n\r", 2},
        {"\r\r\n\n", 3},                         // a lone CR, CR LF, a lone LF
        {"Item 42\t\r\n\x7F", 10},               // controls stand alone
        {"\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7", 1}, // flag pair F R
        {"\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA", 2}, // two flags in a row
        {"\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7\xF0\x9F\x87\xA9", 2}, // a flag and a lone indicator
        // man ZWJ woman ZWJ girl ZWJ boy
        {"\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7\xE2\x80\x8D\xF0\x9F\x91"
         "\xA6",
         1},
        {"\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8", 1}, // Hangul jamo L V T
        {"a\xFF\xFE", 3},                            // each invalid byte counts once
    };
    for (const auto& row : rows) {
        EXPECT_EQ(graphemeCount(row.text), row.count) << testing::PrintToString(row.text);
    }
}

} // namespace
} // namespace zentik
