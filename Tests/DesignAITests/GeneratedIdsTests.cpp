/*
 * Pins how uniqueNodeId turns free text and an optional suffix into a node id. The first test uses
 * an empty document, so nothing can collide and the slug rules alone decide the result. The second
 * fills a document and passes reserved ids, so the numbering that resolves a clash shows.
 */
#include "DesignAI/GeneratedIds.hpp"
#include "Fixtures/DocumentFixtures.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace zentik {
namespace {

TEST(GeneratedIds, NodeIdsAreReadableSlugs) {
    struct Row {
        std::string base;
        std::optional<std::string> suffix;
        std::string expected;
    };
    // Runs of spaces, punctuation and symbols collapse to one hyphen and are trimmed at the ends.
    // If neither base nor suffix leaves a usable character, the slug falls back to "node"; an
    // empty base with a suffix yields the suffix alone.
    const std::vector<Row> rows = {
        {"Hero Card", std::nullopt, "hero-card"},
        {"Intro", "page", "intro-page"},
        {"Slide 1", std::nullopt, "slide-1"},
        {"Step 2.5_final", std::nullopt, "step-2-5-final"},
        {"!!!", std::nullopt, "node"},
        {"", std::nullopt, "node"},
        {"", "root", "root"},
        {"  --Big   Hero--  ", std::nullopt, "big-hero"},
        {"Caf\xC3\xA9 Men\xC3\xBC", std::nullopt, "caf\xC3\xA9-men\xC3\xBC"},
        // A letter with a combining mark is one character and stays whole.
        {"Caf" + test_support::decomposedE, std::nullopt, "caf" + test_support::decomposedE},
        {"\xCE\xA3\xCE\xBF\xCF\x86\xCE\xAF\xCE\xB1 \xE6\x97\xA5\xE6\x9C\xAC", std::nullopt,
         "\xCF\x83\xCE\xBF\xCF\x86\xCE\xAF\xCE\xB1-\xE6\x97\xA5\xE6\x9C\xAC"}, // Σοφία 日本
        {"Sale \xE2\x82\xAC 5", std::nullopt, "sale-5"},                       // € is a symbol
        {"Bad \xFF byte", std::nullopt, "bad-byte"},
        // Lower-casing follows the full mapping: dotted capital I becomes i with a combining dot.
        {"\xC4\xB0stanbul", std::nullopt, "i\xCC\x87stanbul"},
    };
    const DesignDocument empty = DesignDocument::empty("0.1");
    for (const Row& row : rows) {
        // The view borrows from the row's own string, which outlives the call.
        const std::optional<std::string_view> suffix =
            row.suffix ? std::optional<std::string_view>(*row.suffix) : std::nullopt;
        EXPECT_EQ(uniqueNodeId(row.base, suffix, empty).rawValue(), row.expected) << row.base;
    }
}

TEST(GeneratedIds, NodeIdsSkipTakenAndReservedIds) {
    DesignDocument document = DesignDocument::empty("0.1");
    test_support::addRootPage(document, test_support::makePage("page-1"));
    for (const std::string id : {"hero-card", "hero-card-2"}) {
        test_support::attach(document, NodeID("page-1"), test_support::makeNode(id, NodeType::frame));
    }
    EXPECT_EQ(uniqueNodeId("Hero Card", std::nullopt, document).rawValue(), "hero-card-3");
    EXPECT_EQ(uniqueNodeId("Hero Card", std::nullopt, document, {NodeID("hero-card-3")}).rawValue(),
              "hero-card-4");
    // The reserved id is not in the document, yet it blocks the plain slug just as a taken one
    // does.
    EXPECT_EQ(uniqueNodeId("Intro", "root", document, {NodeID("intro-root")}).rawValue(), "intro-root-2");
    // The number goes after the whole slug: "page-1" is the page's own id, so the result is
    // "page-1-2" and not "page-2".
    EXPECT_EQ(uniqueNodeId("Page", "1", document).rawValue(), "page-1-2");
}

} // namespace
} // namespace zentik
