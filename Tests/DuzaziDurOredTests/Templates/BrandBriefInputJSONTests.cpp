/*
 * Pins down how a brand brief is read from JSON and written back: which keys may be missing, which
 * error each wrong shape gives, and the exact text produced. The reading tests mostly start from
 * an object with five empty lists and change a copy. They read through decoded, which takes an
 * already parsed value, or through decodeBrandBrief, which starts from text. The last test joins
 * both directions and expects the same brief back.
 */
#include "DuzaziDurOred/Templates/BrandBriefInputJSON.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentik {
namespace {

// Must name the same keys as emptyLists, because the loop over required lists removes or replaces
// one of them at a time.
const std::vector<std::string> listKeys{"personality", "references", "metaphorsToExplore", "metaphorsToAvoid",
                                        "constraints"};

// The smallest object that decodes: taking away any one of these keys is a missingKey error.
const Json emptyLists = {{"personality", Json::array()},
                         {"references", Json::array()},
                         {"metaphorsToExplore", Json::array()},
                         {"metaphorsToAvoid", Json::array()},
                         {"constraints", Json::array()}};

// Skips the text parser, so an error seen through this helper comes from reading the fields.
ZentikBrandBriefInput decoded(const Json& json) {
    return fromJSON<ZentikBrandBriefInput>(JsonReader(json));
}

TEST(BrandBriefInputJSONTest, FiveEmptyListsAloneMakeTheEmptyBrief) {
    EXPECT_EQ(decoded(emptyLists), ZentikBrandBriefInput{});
    EXPECT_EQ(decodeBrandBrief(R"({"personality":[],"references":[],"metaphorsToExplore":[],)"
                               R"("metaphorsToAvoid":[],"constraints":[]})"),
              ZentikBrandBriefInput{});
}

TEST(BrandBriefInputJSONTest, TextsMayBeAbsentOrNullAndAnEmptyTextIsKept) {
    Json json = emptyLists;
    // An explicit null reads like a missing key: brandDescription and riskLevel are null here,
    // primaryUse is absent, and expected leaves all three unset.
    json["brandDescription"] = nullptr;
    json["audience"] = "";
    json["emotion"] = "calm";
    json["riskLevel"] = nullptr;
    json["personality"] = {"bold", ""};
    // Keys the brief does not know are ignored whatever their type, even one that begins like a
    // known key.
    json["tagline"] = "not a field";
    json["personalityTraits"] = 7;

    ZentikBrandBriefInput expected;
    expected.audience = "";
    expected.emotion = "calm";
    expected.personality = {"bold", ""};
    EXPECT_EQ(decoded(json), expected);
}

TEST(BrandBriefInputJSONTest, EveryListIsRequiredAsAnArrayOfTexts) {
    struct Row {
        std::string change;
        Json json;
        JsonReadErrorKind kind;
        // Leads to the offending value. For a missing key there is no such value, so the path
        // stays at the enclosing object and the key is reported separately.
        JsonPath path;
        std::optional<std::string> missingKey;
    };
    std::vector<Row> rows;
    for (const std::string& key : listKeys) {
        Json missing = emptyLists;
        missing.erase(key);
        rows.push_back({"without " + key, missing, JsonReadErrorKind::missingKey, {}, key});
        Json null = emptyLists;
        null[key] = nullptr;
        rows.push_back({key + " null", null, JsonReadErrorKind::missingValue, {key}, std::nullopt});
        Json text = emptyLists;
        text[key] = "bold";
        rows.push_back({key + " a text", text, JsonReadErrorKind::typeMismatch, {key}, std::nullopt});
    }
    Json nullEntry = emptyLists;
    // The path goes on into the list: the null is the second entry, so it ends in index 1.
    nullEntry["references"] = {"Stripe", nullptr};
    rows.push_back({"a null entry",
                    nullEntry,
                    JsonReadErrorKind::missingValue,
                    {std::string("references"), std::size_t{1}},
                    std::nullopt});
    Json numberEntry = emptyLists;
    // The braces make a one-entry array, not a bare number, which is why the path ends in index 0.
    numberEntry["constraints"] = {3};
    rows.push_back({"a number entry",
                    numberEntry,
                    JsonReadErrorKind::typeMismatch,
                    {std::string("constraints"), std::size_t{0}},
                    std::nullopt});
    Json numberText = emptyLists;
    numberText["audience"] = 3;
    rows.push_back(
        {"a number text", numberText, JsonReadErrorKind::typeMismatch, {"audience"}, std::nullopt});
    // The top-level value is already wrong, so no key has been entered and the path is empty.
    rows.push_back({"an array", Json::array(), JsonReadErrorKind::typeMismatch, {}, std::nullopt});

    for (const Row& row : rows) {
        SCOPED_TRACE(row.change);
        try {
            decoded(row.json);
            // Reached only if decoding did not throw; without it a row that is wrongly accepted
            // would pass.
            ADD_FAILURE() << "decoded";
        } catch (const JsonReadError& error) {
            EXPECT_EQ(error.errorCase(), row.kind);
            EXPECT_EQ(error.path(), row.path);
            EXPECT_EQ(error.key(), row.missingKey);
        }
    }
}

TEST(BrandBriefInputJSONTest, TextThatIsNotJSONIsRefused) {
    try {
        // The array and object are left open. The parse failure must surface as a JsonReadError
        // too, so callers can catch one type for both kinds of bad input.
        decodeBrandBrief("{\"personality\": [");
        ADD_FAILURE() << "decoded";
    } catch (const JsonReadError& error) {
        EXPECT_EQ(error.errorCase(), JsonReadErrorKind::dataCorrupted);
    }
}

TEST(BrandBriefInputJSONTest, WritesCompactlyWithoutAbsentTextsAndWithEveryList) {
    ZentikBrandBriefInput brief;
    brief.audience = "";
    brief.personality = {"bold"};
    brief.riskLevel = "high/low";
    // Keys come out in alphabetical order without spaces, the slash is not escaped, and the empty
    // audience is written while unset texts are left out.
    EXPECT_EQ(encodeBrandBrief(brief),
              R"({"audience":"","constraints":[],"metaphorsToAvoid":[],"metaphorsToExplore":[],)"
              R"("personality":["bold"],"references":[],"riskLevel":"high/low"})");
    EXPECT_EQ(encodeBrandBrief(ZentikBrandBriefInput{}),
              R"({"constraints":[],"metaphorsToAvoid":[],"metaphorsToExplore":[],"personality":[],)"
              R"("references":[]})");
}

TEST(BrandBriefInputJSONTest, EncodingThenDecodingGivesTheBriefBack) {
    ZentikBrandBriefInput full;
    // UTF-8 curly quotes. A hex escape takes in every hex digit that follows, so the next
    // character must not be 0-9 or a-f; here it is an s and a space.
    full.brandDescription = "Maps for \xE2\x80\x9Cslow\xE2\x80\x9D travel";
    full.audience = "";
    full.personality = {"calm", "exact"};
    full.emotion = "trust";
    full.primaryUse = "app icon";
    full.references = {"Swiss rail"};
    full.metaphorsToExplore = {"compass", "tide"};
    full.metaphorsToAvoid = {"globe"};
    full.riskLevel = "medium";
    full.constraints = {"two colours", ""};

    ZentikBrandBriefInput sparse;
    sparse.emotion = "joy";
    for (const ZentikBrandBriefInput& brief : {full, sparse, ZentikBrandBriefInput{}}) {
        EXPECT_EQ(decodeBrandBrief(encodeBrandBrief(brief)), brief);
    }
}

} // namespace
} // namespace zentik
