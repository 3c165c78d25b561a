/*
 * Checks how image assets, the sources they point at and the store that holds them are written to
 * JSON, read back, compared and copied. Most tests work from tables of rows: a value is paired
 * with its expected JSON and checked in both directions, or a malformed JSON is paired with the
 * exact error it must raise. The malformed tables start from a minimal valid form and damage one
 * thing, then go through a shared checker that compares error case, path and missing key. The
 * store tests add the rules for keys, replacement and the sharing of image bytes between copies.
 */
#include "DesignDocument/Assets.hpp"
#include "Fixtures/DocumentFixtures.hpp"
#include "Support/JsonReading.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::readErrorOf;
using test_support::readJSON;

// The value is taken as Json rather than text so that failure rows can also pass a number, null or
// an object in its place.
Json sourceJSON(const std::string& kind, Json value) {
    return Json{{"kind", kind}, {"value", std::move(value)}};
}

// MIME type, pixel size and metadata stay at their defaults here. A test that needs them sets them
// on the returned asset.
ImageAsset assetWith(AssetID id, CanonicalText name, AssetSource source) {
    return {.id = std::move(id), .name = std::move(name), .source = std::move(source)};
}

// --- Sources
// ---------------------------------------------------------------------------------------------------

struct SourceJSONRow {
    AssetSource source;
    Json json;
};

TEST(AssetSource, WritesAndReadsEachKind) {
    // The first row packs the 16 bits of 00 FF into sextets 000000, 001111 and 1111 padded with
    // two zero bits, which gives A, P, 8 and one "=". Four bytes leave a single byte over after
    // the first three, so that row ends in two "=". No bytes at all give an empty string, not a
    // missing value.
    const std::vector<SourceJSONRow> rows{
        {AssetSource::embeddedData({0x00, 0xFF}), sourceJSON("embeddedData", "AP8=")},
        {AssetSource::embeddedData({0x66, 0x6F, 0x6F, 0x62}), sourceJSON("embeddedData", "Zm9vYg==")},
        {AssetSource::embeddedData({}), sourceJSON("embeddedData", "")},
        {AssetSource::referencedAsset("brand/logo"), sourceJSON("referencedAsset", "brand/logo")},
        {AssetSource::localPath("Assets/photo.png"), sourceJSON("localPath", "Assets/photo.png")},
        {AssetSource::localPath(""), sourceJSON("localPath", "")},
        {AssetSource::remoteURL("https://example.com/a b.png"),
         sourceJSON("remoteURL", "https://example.com/a b.png")},
    };
    for (const SourceJSONRow& row : rows) {
        SCOPED_TRACE(row.json.dump());
        EXPECT_EQ(toJSON(row.source), row.json);
        const AssetSource read = JsonReader(row.json).decode<AssetSource>();
        EXPECT_EQ(read, row.source);
        // The kind is checked apart from equality, so the test does not rely on operator== alone
        // to notice a source read as the wrong kind.
        EXPECT_EQ(read.kind(), row.source.kind());
    }
}

// The member "extra" is unknown to the reader and must be ignored instead of failing the read.
TEST(AssetSource, ReadsEmbeddedBytesExactly) {
    const AssetSource source =
        readJSON<AssetSource>(R"({"kind": "embeddedData", "value": "AP8=", "extra": 1})");
    // A fatal assertion is needed because the next line dereferences this pointer.
    ASSERT_NE(source.embedded(), nullptr);
    EXPECT_EQ(source.embedded()->bytes(), (std::vector<std::uint8_t>{0x00, 0xFF}));
}

// One expected failure, shared by the tables for sources, assets and stores. Rows that leave out
// the last field still check something: the error must then carry no key.
struct ReadFailureRow {
    Json json;
    JsonReadErrorKind kind;
    std::string path;
    std::optional<std::string> missingKey = std::nullopt;
};

// Each row is turned into text first, so parsing is exercised along with decoding. For a missing
// member the path names the object that lacks it, while key() names the member itself: an asset
// whose size has no height gives path "pixelSize" and key "height".
template <class T> void expectReadFailures(const std::vector<ReadFailureRow>& rows) {
    for (const ReadFailureRow& row : rows) {
        SCOPED_TRACE(row.json.dump());
        const JsonReadError error = readErrorOf<T>(row.json.dump());
        EXPECT_EQ(error.errorCase(), row.kind) << error.what();
        EXPECT_EQ(jsonPathText(error.path()), row.path) << error.what();
        EXPECT_EQ(error.key(), row.missingKey);
    }
}

TEST(AssetSource, RejectsMalformedSources) {
    using enum JsonReadErrorKind;
    // The "AP9=" row has valid letters and length. However, 9 stands for 61, or 111101, and two
    // bytes use only its upper four bits, so the low 01 is left over. In "AP8=" the 8 is 60, or
    // 111100, and those bits are zero. The kind names are matched with case, so "LocalPath" fails
    // like an unknown kind.
    expectReadFailures<AssetSource>({
        {sourceJSON("embeddedData", "AP8"), dataCorrupted, "value"},    // padding missing
        {sourceJSON("embeddedData", "AP8=\n"), dataCorrupted, "value"}, // trailing line break
        {sourceJSON("embeddedData", "A*8="), dataCorrupted, "value"},   // outside the alphabet
        {sourceJSON("embeddedData", "AP9="), dataCorrupted, "value"},   // unused bits set
        {sourceJSON("embeddedData", 12), typeMismatch, "value"},
        {sourceJSON("embeddedData", nullptr), missingValue, "value"},
        {sourceJSON("LocalPath", "a.png"), dataCorrupted, "kind"},
        {sourceJSON("file", "a.png"), dataCorrupted, "kind"},
        {sourceJSON("localPath", 7), typeMismatch, "value"},
        {sourceJSON("remoteURL", Json::object()), typeMismatch, "value"},
        {Json{{"value", "a.png"}}, missingKey, "<root>", "kind"},
        {Json{{"kind", "localPath"}}, missingKey, "<root>", "value"},
        {Json{{"kind", nullptr}, {"value", "a"}}, missingValue, "kind"},
        {Json("localPath"), typeMismatch, "<root>"},
    });
}

// The same text under two kinds is unequal, and a trailing zero byte counts as a difference. Text
// is compared by canonical equivalence but not by case: the two spellings of the accented letter
// match, while "a.png" and "A.png" do not.
TEST(AssetSource, EqualityComparesCaseAndPayload) {
    struct Row {
        AssetSource lhs;
        AssetSource rhs;
        bool equal;
    };
    const std::vector<Row> rows{
        {AssetSource::embeddedData({1, 2, 3}), AssetSource::embeddedData({1, 2, 3}), true},
        {AssetSource::embeddedData({1, 2, 3}), AssetSource::embeddedData({1, 2, 4}), false},
        {AssetSource::embeddedData({1, 2}), AssetSource::embeddedData({1, 2, 0}), false},
        {AssetSource::localPath("a.png"), AssetSource::remoteURL("a.png"), false},
        {AssetSource::localPath("a.png"), AssetSource::referencedAsset("a.png"), false},
        {AssetSource::localPath("a.png"), AssetSource::localPath("A.png"), false},
        {AssetSource::localPath(test_support::composedE), AssetSource::localPath(test_support::decomposedE),
         true},
    };
    for (std::size_t index = 0; index < rows.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(rows[index].lhs == rows[index].rhs, rows[index].equal);
        // Equality is checked with the operands swapped as well, so a one-sided comparison would
        // fail here.
        EXPECT_EQ(rows[index].rhs == rows[index].lhs, rows[index].equal);
    }
}

// A source built from a null shared pointer must behave as one with an empty buffer, both when
// compared and when written.
TEST(AssetSource, NullSharedBufferMeansNoBytes) {
    const AssetSource fromNull{AssetSource::EmbeddedData(std::shared_ptr<const AssetSource::Bytes>())};
    EXPECT_EQ(fromNull, AssetSource::embeddedData({}));
    EXPECT_EQ(toJSON(fromNull), sourceJSON("embeddedData", ""));
}

// --- Image assets
// ----------------------------------------------------------------------------------------------

Json minimalAssetJSON() {
    // Holds just the members an asset needs in order to read. The empty metadata table is among
    // them: unlike the MIME type and pixel size, it may not be left out.
    return Json{{"id", "a"},
                {"name", "photo.png"},
                {"source", sourceJSON("localPath", "Assets/photo.png")},
                {"metadata", Json::object()}};
}

// The expected JSON is spelled out by hand, so a writer and reader that share the same mistake
// cannot agree with each other unnoticed. The metadata includes an empty string as a key, which is
// a legal entry.
TEST(ImageAsset, WritesEveryFieldAndReadsItBack) {
    const ImageAsset asset{
        .id = "hero",
        .name = "Hero image",
        .source = AssetSource::remoteURL("https://example.com/hero.png"),
        .mimeType = CanonicalText("image/png"),
        .pixelSize = Size{.width = 640, .height = 480.5},
        .metadata = {{"origin", "import"}, {"", "empty key"}},
    };
    const Json expected{
        {"id", "hero"},
        {"name", "Hero image"},
        {"source", sourceJSON("remoteURL", "https://example.com/hero.png")},
        {"mimeType", "image/png"},
        {"pixelSize", {{"width", 640.0}, {"height", 480.5}}},
        {"metadata", {{"origin", "import"}, {"", "empty key"}}},
    };
    EXPECT_EQ(toJSON(asset), expected);
    EXPECT_EQ(JsonReader(expected).decode<ImageAsset>(), asset);
}

// Null and absent lead to the same asset, and writing drops both. The input with nulls therefore
// comes back as the minimal JSON, not as its own text, while the empty metadata table is still
// written.
TEST(ImageAsset, AbsentOrNullOptionalsReadAsNoneAndAreLeftOut) {
    Json withNulls = minimalAssetJSON();
    withNulls["mimeType"] = nullptr;
    withNulls["pixelSize"] = nullptr;
    for (const Json& json : {minimalAssetJSON(), withNulls}) {
        SCOPED_TRACE(json.dump());
        const ImageAsset asset = JsonReader(json).decode<ImageAsset>();
        EXPECT_EQ(asset.mimeType, std::nullopt);
        EXPECT_EQ(asset.pixelSize, std::nullopt);
        EXPECT_TRUE(asset.metadata.empty());
        EXPECT_EQ(toJSON(asset), minimalAssetJSON());
    }
}

TEST(ImageAsset, RejectsMalformedAssets) {
    using enum JsonReadErrorKind;
    // Both helpers begin from a fresh minimal asset, so each row has one fault and no change leaks
    // into the next.
    auto without = [](const char* key) {
        Json json = minimalAssetJSON();
        json.erase(key);
        return json;
    };
    auto with = [](const char* key, Json value) {
        Json json = minimalAssetJSON();
        json[key] = std::move(value);
        return json;
    };
    // Errors inside the source keep the outer member in their path, as in "source.value". In the
    // last row the two metadata names differ in bytes but are canonically the same key, so the
    // collision is reported at the table and not at either entry.
    expectReadFailures<ImageAsset>({
        {without("metadata"), missingKey, "<root>", "metadata"},
        {with("metadata", nullptr), missingValue, "metadata"},
        {with("metadata", Json{{"k", 1}}), typeMismatch, "metadata.k"},
        {without("id"), missingKey, "<root>", "id"},
        {with("id", 3), typeMismatch, "id"},
        {without("name"), missingKey, "<root>", "name"},
        {without("source"), missingKey, "<root>", "source"},
        {with("source", sourceJSON("embeddedData", "%%%%")), dataCorrupted, "source.value"},
        {with("mimeType", 5), typeMismatch, "mimeType"},
        {with("pixelSize", Json{{"width", 10}}), missingKey, "pixelSize", "height"},
        {with("metadata", Json{{test_support::composedE, "x"}, {test_support::decomposedE, "y"}}),
         dataCorrupted, "metadata"},
    });
}

TEST(ImageAsset, EqualityComparesEveryField) {
    const Json json = minimalAssetJSON();
    const ImageAsset base = JsonReader(json).decode<ImageAsset>();
    // Each copy gets one change, and the traced index tells which field a failure belongs to.
    std::vector<ImageAsset> variants(7, base);
    variants[0].id = "b";
    variants[1].name = "other.png";
    // Keeps the text and changes the kind only.
    variants[2].source = AssetSource::remoteURL("Assets/photo.png");
    variants[3].mimeType = CanonicalText("image/png");
    // A default size that is present must differ from no size at all.
    variants[4].pixelSize = Size{};
    variants[5].metadata.insertOrAssign("k", "v");
    variants[6].metadata.insertOrAssign("k", "");
    for (std::size_t index = 0; index < variants.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_NE(variants[index], base);
    }
    // These two have the same metadata key with different values, so comparing keys alone would
    // not tell them apart.
    EXPECT_NE(variants[5], variants[6]);
    EXPECT_EQ(base, JsonReader(json).decode<ImageAsset>());
}

// --- The store
// -------------------------------------------------------------------------------------------------

TEST(AssetStore, InsertReplacesTheEntryUnderTheSameId) {
    // Five inserts leave three entries: the second "a" replaces the first, and the composed
    // spelling of the accented id replaces the decomposed one.
    AssetStore store;
    store.insert(assetWith("a", "first", AssetSource::localPath("one.png")));
    store.insert(assetWith("b", "other", AssetSource::localPath("two.png")));
    store.insert(
        assetWith(AssetID(test_support::decomposedE), "accented", AssetSource::localPath("three.png")));
    store.insert(assetWith("a", "second", AssetSource::localPath("four.png")));
    store.insert(
        assetWith(AssetID(test_support::composedE), "accented again", AssetSource::localPath("five.png")));

    EXPECT_EQ(store.size(), 3U);
    ASSERT_TRUE(store[AssetID("a")].has_value());
    EXPECT_EQ(store[AssetID("a")]->name, CanonicalText("second"));
    EXPECT_EQ(store[AssetID(test_support::decomposedE)]->name, CanonicalText("accented again"));
    // The key keeps the spelling it was first stored with.
    std::vector<std::string> keys;
    for (const auto& [key, asset] : store.imagesById()) {
        keys.push_back(key.rawValue());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b", test_support::decomposedE}));
}

// An empty id is looked up like any other and is simply not found. Once "a" is stored, "A" still
// misses because ids are matched with case.
TEST(AssetStore, LookupOfAbsentIdsGivesNone) {
    AssetStore store;
    for (const AssetID& id : {AssetID(""), AssetID("a")}) {
        EXPECT_FALSE(store[id].has_value());
        EXPECT_FALSE(store.containsImage(id));
        EXPECT_EQ(store.find(id), nullptr);
    }
    store.insert(assetWith("a", "n", AssetSource::localPath("a.png")));
    EXPECT_TRUE(store.containsImage("a"));
    EXPECT_FALSE(store.containsImage(""));
    EXPECT_FALSE(store.containsImage("A"));
}

// The entry sits under "a" while the asset inside says "b". Reading accepts this, lookup follows
// the outer name, and writing gives back both names unchanged.
TEST(AssetStore, MemberNameIsTheKeyAndIsNeverComparedWithTheInnerId) {
    Json asset = minimalAssetJSON();
    asset["id"] = "b";
    const Json json{{"imagesById", {{"a", asset}}}};

    const AssetStore store = JsonReader(json).decode<AssetStore>();
    ASSERT_TRUE(store.containsImage("a"));
    EXPECT_EQ(store[AssetID("a")]->id, AssetID("b"));
    EXPECT_FALSE(store.containsImage("b"));
    EXPECT_EQ(toJSON(store), json);
}

TEST(AssetStore, ReadsTheEmptyStoreAndRejectsMalformedStores) {
    const Json empty{{"imagesById", Json::object()}};
    EXPECT_EQ(JsonReader(empty).decode<AssetStore>(), AssetStore());
    EXPECT_EQ(toJSON(AssetStore()), empty);

    using enum JsonReadErrorKind;
    Json badAsset = minimalAssetJSON();
    badAsset["source"] = sourceJSON("embeddedData", "AP8");
    // The last row holds two names that differ in bytes but are one key to the store, so it fails
    // at the table's own path.
    expectReadFailures<AssetStore>({
        {Json::object(), missingKey, "<root>", "imagesById"},
        {Json{{"imagesById", nullptr}}, missingValue, "imagesById"},
        {Json{{"imagesById", Json::array()}}, typeMismatch, "imagesById"},
        {Json{{"imagesById", {{"x", badAsset}}}}, dataCorrupted, "imagesById.x.source.value"},
        {Json{{"imagesById",
               {{test_support::composedE, minimalAssetJSON()},
                {test_support::decomposedE, minimalAssetJSON()}}}},
         dataCorrupted, "imagesById"},
    });
}

TEST(AssetStore, ParsedTextWithTwinMemberNamesFails) {
    const std::string asset = minimalAssetJSON().dump();
    const std::string text = R"({"imagesById": {")" + test_support::composedE + R"(": )" + asset + R"(, ")" +
                             test_support::decomposedE + R"(": )" + asset + "}}";
    // Only a successful read reaches FAIL. An exception of another type is not caught here and
    // fails the test by itself.
    try {
        (void)readJSON<AssetStore>(text);
        FAIL() << "read succeeded";
    } catch (const JsonReadError& error) {
        EXPECT_EQ(error.errorCase(), JsonReadErrorKind::dataCorrupted);
    }
}

// Equal contents would not prove sharing, so the tests compare the address of the first byte. The
// buffer is 1 << 20, or 1,048,576, bytes long.
TEST(AssetStore, CopiesShareEmbeddedBytes) {
    const AssetSource::Bytes megabyte(std::size_t{1} << 20, 0xAB);
    AssetStore original;
    original.insert(assetWith("photo", "photo.jpg", AssetSource::embeddedData(megabyte)));
    const std::uint8_t* bytes = original.find("photo")->source.embedded()->bytes().data();

    AssetStore copy = original;
    EXPECT_EQ(copy, original);
    EXPECT_EQ(copy.find("photo")->source.embedded()->bytes().data(), bytes);

    // Writing the copy's table leaves the original alone and still does not copy the image.
    copy.insert(assetWith("icon", "icon.png", AssetSource::localPath("Assets/icon.png")));
    EXPECT_EQ(copy.find("photo")->source.embedded()->bytes().data(), bytes);
    EXPECT_EQ(original.size(), 1U);
    EXPECT_FALSE(original.containsImage("icon"));
    EXPECT_NE(copy, original);

    // A copy made by the subscript shares the bytes too.
    EXPECT_EQ(original[AssetID("photo")]->source.embedded()->bytes().data(), bytes);
}

// Comparing text is stricter than comparing stores. The decomposed letter in the local path would
// still be equal if it came back composed, but the second text would then differ from the first.
TEST(AssetStore, RoundTripOfEveryKindGivesIdenticalText) {
    AssetStore store;
    store.insert(
        assetWith("embedded", "dot.png", AssetSource::embeddedData({0x89, 0x50, 0x4E, 0x47, 0x00, 0xFF})));
    store.insert(assetWith("referenced", "ref", AssetSource::referencedAsset("library://logo")));
    store.insert(
        assetWith("local", "local", AssetSource::localPath("Assets/" + test_support::decomposedE + ".png")));
    ImageAsset remote = assetWith("remote", "remote", AssetSource::remoteURL("https://example.com/r.png"));
    remote.mimeType = CanonicalText("image/png");
    remote.pixelSize = Size{.width = 1.5, .height = 2};
    remote.metadata.insertOrAssign("source", "web");
    store.insert(remote);

    const std::string first = writeJSON(toJSON(store));
    const AssetStore read = readJSON<AssetStore>(first);
    EXPECT_EQ(read, store);
    EXPECT_EQ(writeJSON(toJSON(read)), first);
}

} // namespace
} // namespace zentik
