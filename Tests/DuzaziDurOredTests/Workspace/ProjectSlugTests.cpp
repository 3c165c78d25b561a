/*
 * Checks how a free-form name becomes a slug. Letters are lowered, a run of other characters turns
 * into one hyphen, and hyphens at either end drop away. A name with nothing left yields a fallback
 * word, "project" unless the caller passes another.
 */
#include "DuzaziDurOred/ZentikWorkspaceService.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentik {
namespace {

TEST(ProjectSlugTest, KeepsLettersMarksDigitsHyphensAndUnderscores) {
    struct Row {
        std::string name;
        std::string slug;
    };
    // "Brand 2.0 (Final)" shows the collapsing: the dot gives one hyphen, the space and bracket
    // together give one, and the closing bracket at the end gives none. Literals such as "a\xFF"
    // "b" are split because a hex escape would otherwise swallow the b as another digit.
    const std::vector<Row> rows = {
        {"--Hello__World--", "hello__world"},
        {"a - b", "a-b"},
        {"Caf\xC3\xA9 Men\xC3\xBC", "caf\xC3\xA9-men\xC3\xBC"}, // Café Menü
        {"!!!", "project"},
        {"", "project"},
        {"   ", "project"},
        {"Cafe\xCC\x81", "cafe\xCC\x81"},                    // the combining acute is kept
        {"rocket \xF0\x9F\x9A\x80 launch", "rocket-launch"}, // emoji separate
        {"a\xF0\x9F\x9A\x80"
         "b",
         "a-b"},
        {"Brand 2.0 (Final)", "brand-2-0-final"},
        {"\xE6\x97\xA5\xE6\x9C\xAC \xE8\xAA\x9E", "\xE6\x97\xA5\xE6\x9C\xAC-\xE8\xAA\x9E"}, // 日本 語
        {"\xE2\x85\xA0 \xC2\xBD", "\xE2\x85\xB0-\xC2\xBD"}, // Ⅰ (Nl, lowers to ⅰ) and ½ (No)
        {"a\xFF"
         "b",
         "a-b"}, // a stray byte separates
        {"x/../y", "x-y"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ZentikWorkspaceService::slug(row.name), row.slug);
    }
}

TEST(ProjectSlugTest, NamesWithNothingLeftTakeTheGivenFallback) {
    struct Row {
        std::string name;
        std::string slug;
    };
    // Underscores count as content, so "__a_b__" keeps its outer ones, while " -- " is only
    // separators and falls back.
    const std::vector<Row> rows = {
        {"Caf\xC3\xA9 Logo (Final)", "caf\xC3\xA9-logo-final"}, // Café
        {"__a_b__", "__a_b__"},
        {"Hero Shot", "hero-shot"},
        {"!!!", "image"},
        {" -- ", "image"},
        {"", "image"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ZentikWorkspaceService::slug(row.name, "image"), row.slug);
    }
}

} // namespace
} // namespace zentik
