/*
 * Covers recent items from creation to JSON and back. Title and subtitle are taken from the path
 * as the caller wrote it, while the stored URL is standardized and doubles as the id. In JSON the
 * location is a percent-encoded file URL, and reading rejects incomplete or unsuitable objects
 * with a specific error kind.
 */
#include "DuzaziDurOred/Workspace/ZentikRecentItem.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentik {
namespace {

TEST(ZentikRecentItemTest, TitleAndSubtitleComeFromTheURLAsPassed) {
    struct Row {
        ZentikRecentItem item;
        std::string title;
        std::string subtitle;
        std::string url;
        ZentikRecentKind kind;
    };
    // The last row separates the two rules: the subtitle keeps "x/../Work", but the URL becomes
    // "/u/a/Work/Deck.v2.zentik". Only the final extension is cut, which leaves the title
    // "Deck.v2".
    const std::vector<Row> rows = {
        {ZentikRecentItem::document("/u/a/Work/Deck.zentik"), "Deck", "/u/a/Work", "/u/a/Work/Deck.zentik",
         ZentikRecentKind::document},
        {ZentikRecentItem::workspace("/u/a/Work"), "Work", "/u/a", "/u/a/Work", ZentikRecentKind::workspace},
        {ZentikRecentItem::workspace("/u/a/Work/"), "Work", "/u/a", "/u/a/Work", ZentikRecentKind::workspace},
        {ZentikRecentItem::document("/u/a/x/../Work/Deck.v2.zentik"), "Deck.v2", "/u/a/x/../Work",
         "/u/a/Work/Deck.v2.zentik", ZentikRecentKind::document},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.url);
        EXPECT_EQ(row.item.title, row.title);
        EXPECT_EQ(row.item.subtitle, row.subtitle);
        EXPECT_EQ(row.item.url.native(), row.url);
        EXPECT_EQ(row.item.id(), row.url);
        EXPECT_EQ(row.item.kind, row.kind);
    }
}

TEST(ZentikRecentItemTest, JSONCarriesTheFileURLText) {
    const ZentikRecentItem item = ZentikRecentItem::document("/u/a/My Work/\xC3\xA9t\xC3\xA9.zentik");
    const Json json = toJSON(item);
    // Only the URL is encoded: the space becomes %20 and each é becomes its two UTF-8 bytes,
    // %C3%A9. Title and subtitle stay as plain text.
    EXPECT_EQ(json, (Json{{"title", "\xC3\xA9t\xC3\xA9"},
                          {"subtitle", "/u/a/My Work"},
                          {"url", "file:///u/a/My%20Work/%C3%A9t%C3%A9.zentik"},
                          {"kind", "document"}}));
    EXPECT_EQ(fromJSON<ZentikRecentItem>(JsonReader(json)), item);
}

TEST(ZentikRecentItemTest, ReadingRefusesMissingKeysUnknownKindsAndForeignURLs) {
    const Json valid = {{"title", "T"}, {"subtitle", "/u"}, {"url", "file:///u/T"}, {"kind", "workspace"}};
    struct Row {
        std::string change;
        Json json;
        JsonReadErrorKind kind;
    };
    std::vector<Row> rows;
    // Each row starts from a fresh copy of the valid object and spoils one thing, so the reported
    // error can have only that cause.
    for (const char* key : {"title", "subtitle", "url", "kind"}) {
        Json missing = valid;
        missing.erase(key);
        rows.push_back({std::string("without ") + key, missing, JsonReadErrorKind::missingKey});
    }
    Json folderKind = valid;
    folderKind["kind"] = "folder";
    rows.push_back({"kind folder", folderKind, JsonReadErrorKind::dataCorrupted});
    Json webURL = valid;
    webURL["url"] = "https://example.com/T";
    rows.push_back({"web URL", webURL, JsonReadErrorKind::dataCorrupted});
    // A wrong JSON type is a typeMismatch, unlike the two rows above, where the value is a string
    // but its content is unacceptable.
    Json numberTitle = valid;
    numberTitle["title"] = 3;
    rows.push_back({"number title", numberTitle, JsonReadErrorKind::typeMismatch});

    for (const Row& row : rows) {
        SCOPED_TRACE(row.change);
        try {
            fromJSON<ZentikRecentItem>(JsonReader(row.json));
            ADD_FAILURE() << "read";
        } catch (const JsonReadError& error) {
            EXPECT_EQ(error.errorCase(), row.kind);
        }
    }
}

} // namespace
} // namespace zentik
