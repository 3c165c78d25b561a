/*
 * Filters a list of recent items by text found in the title, subtitle or location, ignoring case
 * and surrounding whitespace. A blank query returns the full list, and matches keep their original
 * order.
 */
#include "DuzaziDurOred/Workspace/ZentikRecentSearch.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentik {
namespace {

TEST(ZentikRecentSearchTest, MatchesTitleSubtitleOrLocationIgnoringCase) {
    const ZentikRecentItem work = ZentikRecentItem::workspace("/Users/a/Work");
    const ZentikRecentItem deck = ZentikRecentItem::document("/Users/a/Clients/Deck.zentik");
    const ZentikRecentItem trouble = ZentikRecentItem::workspace("/srv/\xC3\x84rger");
    const std::vector<ZentikRecentItem> items = {work, deck, trouble};
    struct Row {
        std::string query;
        std::vector<ZentikRecentItem> expected;
    };
    // "users/a" finds the two items under /Users/a and leaves out the one under /srv. The "Ä" row
    // shows that case is ignored beyond ASCII too.
    const std::vector<Row> rows = {
        {"", items},
        {"   \n", items},
        {"WORK", {work}},
        {" deck ", {deck}},
        {"clients", {deck}}, // the folder path (subtitle)
        {".zentik", {deck}}, // only the location holds the extension
        {"users/a", {work, deck}},
        {"\xC3\xA4rger", {trouble}}, // "ärger" finds "Ärger"
        {"missing", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.query);
        EXPECT_EQ(ZentikRecentSearch::filter(items, row.query), row.expected);
    }
}

} // namespace
} // namespace zentik
