/*
 * Checks how a DesignDocument and its parts are read from JSON, written back, compared and shared
 * between copies. Tests take a document from a test_support generator or from JSON text, pass it
 * through readDocument and writeDocument, and compare values, bytes or key lists. Failure tests
 * catch JsonReadError or JsonWriteError and compare details such as kind, path and key, because
 * which problem is reported first is part of the behaviour under test. Other tests fix the
 * equality rules for canonical text, ordered lists and unordered tables, and check that a copy
 * goes on sharing what was not edited.
 */
#include "DesignDocument/DesignDocument.hpp"
#include "DesignValidation/DesignValidationModule.hpp"
#include "Fixtures/DocumentFixtures.hpp"
#include "Fixtures/RecordingPartRunner.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

namespace zentik {
namespace {

DesignDocument readDocument(const std::string& text) {
    const JsonDocument json = JsonDocument::parse(text);
    return JsonReader(json).decode<DesignDocument>();
}

std::string writeDocument(const DesignDocument& document) {
    return writeJSON(toJSON(document));
}

std::vector<std::string> keysOf(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) {
        keys.push_back(item.key());
    }
    return keys;
}

// Equality alone would miss changes that it ignores, such as a name respelt in a canonically
// equivalent form, so the second writing is also compared byte for byte with the first.
TEST(DesignDocumentJSON, EveryFieldFixtureRoundTripsWithIdenticalBytes) {
    const DesignDocument original = test_support::everyField();
    const std::string first = writeDocument(original);
    const DesignDocument reread = readDocument(first);
    EXPECT_EQ(reread, original);
    EXPECT_EQ(writeDocument(reread), first);
}

TEST(DesignDocumentJSON, EmptyDocumentWritesAllSixKeys) {
    const Json json = toJSON(DesignDocument::empty("0.1"));
    EXPECT_EQ(keysOf(json), (std::vector<std::string>{"assets", "comments", "nodesById", "pages",
                                                      "schemaVersion", "tokens"}));
    EXPECT_EQ(json["comments"], Json::parse(R"({"commentsById": {}})"));
    EXPECT_TRUE(DesignDocument::empty("0.1").pages.empty());
}

// Canonical order puts the composed "\u00e9a" before the decomposed "e\u0301b"; members go by bytes, where
// "e" comes first.
const std::string composedA = std::string("\xC3\xA9") + "a";
// Canonically both strings start with the same letter, so "a" before "b" decides. By bytes the
// first one decides: 0x65 ("e") is below 0xC3, which puts this string first.
const std::string decomposedB = std::string("e\xCC\x81") + "b";

// Gives three tables (userInfo, spacing and colors) a pair of keys whose table order and byte
// order disagree, so a writer that simply followed table order would produce different text.
DesignDocument documentWithKeysInOtherOrders() {
    DesignDocument document = test_support::everyField();
    document.nodesById.update(NodeID("frame-1"), [](DesignNode& node) {
        node.metadata.userInfo.insertOrAssign(CanonicalText(composedA), "composed");
        node.metadata.userInfo.insertOrAssign(CanonicalText(decomposedB), "decomposed");
    });
    document.tokens.spacing = {};
    document.tokens.spacing.insertOrAssign(CanonicalText(composedA), 1e21);
    document.tokens.spacing.insertOrAssign(CanonicalText(decomposedB), -0.0);
    document.tokens.colors.insertOrAssign(CanonicalText(decomposedB), CanonicalText("#FFF"));
    document.tokens.colors.insertOrAssign(CanonicalText(composedA), CanonicalText("#000"));
    return document;
}

TEST(DesignDocumentJSON, WrittenTextIsTheTreesTextWithKeysInByteOrder) {
    const DesignDocument document = documentWithKeysInOtherOrders();
    // Guards the premise: unless the table really iterates with the composed key first, byte order
    // in the output would prove nothing.
    ASSERT_EQ(document.tokens.spacing.begin()->first.raw(), composedA);

    // Converting to Json builds the whole tree, with object members sorted by bytes; the next line
    // hands the result of toJSON to the writer directly. Both routes have to give the same text.
    const Json tree = toJSON(document);
    const std::string text = writeJSON(toJSON(document));
    EXPECT_EQ(text, tree.dump(2));
    EXPECT_LT(text.find("\"" + decomposedB + "\": -0.0"), text.find("\"" + composedA + "\": 1e+21"));
    const JsonWriteOptions commandLineForm{
        .pretty = false, .escapeSlashes = true, .shortestNumbers = true, .omitNullMembers = true};
    EXPECT_EQ(writeJSON(toJSON(document), commandLineForm), writeJSON(tree, commandLineForm));
    EXPECT_EQ(readDocument(text), document);
}

// Three values in one node are bad. In key order "authored" precedes "name" and "layout" precedes
// "style", so layout.x is met first, although the code sets it last.
TEST(DesignDocumentJSON, WriteFailsAtTheFirstBadValueInKeyOrder) {
    DesignDocument document = test_support::everyField();
    document.nodesById.update(NodeID("frame-1"), [](DesignNode& node) {
        node.name = "bad \xFF";
        node.authored.style.opacity = std::numeric_limits<double>::infinity();
        node.authored.layout.x = std::numeric_limits<double>::quiet_NaN();
    });
    const JsonEncodable encodable = toJSON(document);
    // Replacing invalid text can rescue the name but not a non-finite number, so the expected
    // error is the same with and without this option.
    const JsonWriteOptions replacingInvalidText{.replaceInvalidUTF8 = true};
    for (const JsonWriteOptions options : {JsonWriteOptions{}, replacingInvalidText}) {
        // Each option set runs once through the encodable value and once through a finished Json
        // tree, four writes in all, and each is expected to stop at the same path.
        for (bool streamed : {true, false}) {
            try {
                (void)(streamed ? writeJSON(encodable, options) : writeJSON(Json(encodable), options));
                ADD_FAILURE() << "written";
            } catch (const JsonWriteError& error) {
                EXPECT_EQ(jsonPathText(error.path()), "nodesById.frame-1.authored.layout.x");
                EXPECT_EQ(error.explanation(), "Unable to encode nan directly in JSON.");
            }
        }
    }
}

const char* const emptyParts = R"("tokens": {"colors": {}, "spacing": {}}, "assets": {"imagesById": {}})";

TEST(DesignDocumentJSON, CommentsMayBeAbsentOrNull) {
    // The variant carries its own leading comma, so the empty one leaves no dangling comma before
    // the closing brace.
    for (const std::string comments : {"", R"(, "comments": null)"}) {
        const DesignDocument document =
            readDocument(R"({"schemaVersion": "0.1", "pages": [], "nodesById": {}, )" +
                         std::string(emptyParts) + comments + "}");
        EXPECT_EQ(document.comments.size(), 0u);
        EXPECT_EQ(document, DesignDocument::empty("0.1"));
    }
}

// One malformed document and the error expected from it. For a missing key, path names the object
// that lacks it and key names the absent member: a node without authored gives nodesById.p and
// authored. For the dataCorrupted rows, path names the offending value or table and key is empty.
struct DocumentReadFailureRow {
    std::string name;
    std::string json;
    JsonReadErrorKind kind;
    std::string path;
    std::optional<std::string> key;
};

class DesignDocumentReadFailure : public testing::TestWithParam<DocumentReadFailureRow> {};

// Reading stops at the first problem, so a document with two of them has one expected answer: with
// both pages and nodesById absent, the row NeitherPagesNorNodes expects pages.
TEST_P(DesignDocumentReadFailure, ReportsTheFirstProblemInReadOrder) {
    const DocumentReadFailureRow& row = GetParam();
    try {
        readDocument(row.json);
        FAIL() << "read succeeded";
    } catch (const JsonReadError& error) {
        EXPECT_EQ(error.errorCase(), row.kind) << error.what();
        EXPECT_EQ(jsonPathText(error.path()), row.path) << error.what();
        EXPECT_EQ(error.key(), row.key) << error.what();
    }
}

const std::string page = R"({"id": "p", "type": "page", "name": "P", "children": [], "authored": {}, )"
                         R"("metadata": {"tags": [], "userInfo": {}}})";

// The lambda at the end turns the row's name into part of the test name, so names have to be
// unique and limited to letters, digits and underscores. UnknownNodeType fails only through the
// capital letter in "Page". TwinNodeNames writes one canonical name in two spellings, and the
// error is placed on the table, not on either node.
INSTANTIATE_TEST_SUITE_P(
    Rows, DesignDocumentReadFailure,
    testing::Values(
        DocumentReadFailureRow{
            "NoTokens",
            R"({"schemaVersion": "0.1", "pages": [], "nodesById": {}, "assets": {"imagesById": {}}})",
            JsonReadErrorKind::missingKey, "<root>", "tokens"},
        DocumentReadFailureRow{"NeitherPagesNorNodes",
                               R"({"schemaVersion": "0.1", )" + std::string(emptyParts) + "}",
                               JsonReadErrorKind::missingKey, "<root>", "pages"},
        DocumentReadFailureRow{
            "NodeWithoutAuthored",
            R"({"schemaVersion": "0.1", "pages": [], )" + std::string(emptyParts) +
                R"(, "nodesById": {"p": {"id": "p", "type": "page", "name": "P", "children": [], )"
                R"("metadata": {"tags": [], "userInfo": {}}}}})",
            JsonReadErrorKind::missingKey, "nodesById.p", "authored"},
        DocumentReadFailureRow{
            "MetadataWithoutTags",
            R"({"schemaVersion": "0.1", "pages": [], )" + std::string(emptyParts) +
                R"(, "nodesById": {"p": {"id": "p", "type": "page", "name": "P", "children": [], )"
                R"("authored": {}, "metadata": {"userInfo": {}}}}})",
            JsonReadErrorKind::missingKey, "nodesById.p.metadata", "tags"},
        DocumentReadFailureRow{
            "MetadataWithoutUserInfo",
            R"({"schemaVersion": "0.1", "pages": [], )" + std::string(emptyParts) +
                R"(, "nodesById": {"p": {"id": "p", "type": "page", "name": "P", "children": [], )"
                R"("authored": {}, "metadata": {"tags": []}}}})",
            JsonReadErrorKind::missingKey, "nodesById.p.metadata", "userInfo"},
        DocumentReadFailureRow{
            "UnknownNodeType",
            R"({"schemaVersion": "0.1", "pages": [], )" + std::string(emptyParts) +
                R"(, "nodesById": {"p": {"id": "p", "type": "Page", "name": "P", "children": [], )"
                R"("authored": {}, "metadata": {"tags": [], "userInfo": {}}}}})",
            JsonReadErrorKind::dataCorrupted, "nodesById.p.type", std::nullopt},
        DocumentReadFailureRow{"TwinNodeNames",
                               R"({"schemaVersion": "0.1", "pages": [], )" + std::string(emptyParts) +
                                   R"(, "nodesById": {"\u00e9": )" + page + R"(, "e\u0301": )" + page + "}}",
                               JsonReadErrorKind::dataCorrupted, "nodesById", std::nullopt}),
    [](const testing::TestParamInfo<DocumentReadFailureRow>& info) { return info.param.name; });

// A value built in memory never met the parser's check for repeated names; the table must not drop a node.
TEST(DesignDocumentJSON, TwinNodeNamesInABuiltValueFail) {
    Json nodes = Json::object();
    // The two keys differ in bytes, so the Json object keeps both entries. They only collide when
    // decoding turns them into canonical node ids.
    nodes["caf" + test_support::composedE] = Json::parse(page);
    nodes["caf" + test_support::decomposedE] = Json::parse(page);
    const Json document = {{"schemaVersion", "0.1"},
                           {"pages", Json::array()},
                           {"tokens", {{"colors", Json::object()}, {"spacing", Json::object()}}},
                           {"assets", {{"imagesById", Json::object()}}},
                           {"nodesById", nodes}};
    try {
        (void)JsonReader(document).decode<DesignDocument>();
        FAIL() << "twin member names were read";
    } catch (const JsonReadError& error) {
        EXPECT_EQ(error.errorCase(), JsonReadErrorKind::dataCorrupted);
        EXPECT_EQ(jsonPathText(error.path()), "nodesById");
    }
}

TEST(DesignDocumentJSON, NodesReadInPartsGiveTheSameDocument) {
    const DesignDocument original = test_support::balanced(2);
    const std::string text = writeDocument(original);
    const JsonDocument json = JsonDocument::parse(text);
    // Last part first, so a later part meets its problem before an earlier one does.
    const test_support::RecordingPartRunner runner(test_support::RecordingPartRunner::Order::lastToFirst);

    EXPECT_EQ(decodeDesignDocument(JsonReader(json), runner), original);
    // One recorded entry of 4 shows that the nodes were really handed out in four parts; without
    // this check an ordinary in-order read would pass too.
    EXPECT_EQ(runner.partsGiven, std::vector<std::size_t>{4});
}

// Whichever part fails first, the problem reported is the one reading in order meets first.
TEST(DesignDocumentJSON, NodesReadInPartsReportTheFirstProblemInReadOrder) {
    Json tree = Json::parse(writeDocument(test_support::balanced(2)));
    std::vector<std::string> names;
    for (const auto& item : tree["nodesById"].items()) {
        names.push_back(item.key());
    }
    // With more than 1,000 names, the name at one fifth of the list falls well inside the first
    // quarter: for 1,001 names that is index 200, while four equal parts hold about 250 each.
    ASSERT_GT(names.size(), 1'000u);
    const std::string& early = names[names.size() / 5]; // in the first of four parts
    // The last name lands in the last part, which the lastToFirst runner reads first, so its
    // unknown type is met before the null in the early node.
    tree["nodesById"][names.back()]["type"] = "Page";
    tree["nodesById"][early]["authored"] = nullptr;
    const test_support::RecordingPartRunner runner(test_support::RecordingPartRunner::Order::lastToFirst);
    // Flattens an error into one string of path, key, kind and message, so a single comparison
    // covers all four. A read that succeeds gives "read".
    const auto failureOf = [&](const PartRunner& reading) -> std::string {
        try {
            (void)decodeDesignDocument(JsonReader(tree), reading);
        } catch (const JsonReadError& error) {
            return jsonPathText(error.path()) + " " + error.key().value_or("") + " " +
                   std::to_string(static_cast<int>(error.errorCase())) + " " + error.what();
        }
        return "read";
    };
    const std::string inOrder = failureOf(partsInOrder());
    // Anchors the baseline to the early node; otherwise two runs that both succeeded, or both
    // blamed the last node, would compare equal.
    EXPECT_NE(inOrder.find(early), std::string::npos) << inOrder;
    EXPECT_EQ(failureOf(runner), inOrder);
    EXPECT_EQ(runner.partsGiven, std::vector<std::size_t>{4});
}

// A null parentId reads as no parent and is dropped on writing. An empty authored object reads as
// the defaults, but writing spells out the five members that have a value by default; unset
// optional ones such as text are left out.
TEST(DesignNodeJSON, DefaultsOfAuthoredAndParentAreReadAndOmitted) {
    const JsonDocument json =
        JsonDocument::parse(R"({"id": "p", "type": "page", "name": "P", "parentId": null,
        "children": [], "authored": {}, "metadata": {"tags": [], "userInfo": {}}})");
    const DesignNode node = JsonReader(json).decode<DesignNode>();
    EXPECT_EQ(node.parentId, std::nullopt);
    EXPECT_EQ(node.authored, AuthoredProperties{});
    const Json written = toJSON(node);
    EXPECT_FALSE(written.contains("parentId"));
    EXPECT_EQ(keysOf(written["authored"]),
              (std::vector<std::string>{"imageTransform", "isHidden", "isLocked", "layout", "style"}));
    EXPECT_EQ(written["authored"]["imageTransform"],
              Json::parse(R"({"offsetX": 0, "offsetY": 0, "scale": 1})"));
}

// The longer initialiser takes an ImageTransform ahead of the two flags; the shorter one fills in
// offsets of 0 and a scale of 1. The defaults have to agree with a default-constructed value and
// with a node whose authored argument is omitted.
TEST(AuthoredProperties, BothInitialisersAndTheLeftOutValueAgree) {
    const AuthoredProperties eightFields(LayoutProperties{}, StyleProperties{}, std::nullopt, std::nullopt,
                                         std::nullopt, ImageTransform{0, 0, 1}, false, false);
    EXPECT_EQ(eightFields, AuthoredProperties{});

    const AuthoredProperties sevenFields(LayoutProperties{}, StyleProperties{}, std::string("Hi"),
                                         AssetID("logo"), ImageContentMode::fill, true, true);
    EXPECT_EQ(sevenFields.imageTransform, (ImageTransform{0, 0, 1}));
    EXPECT_EQ(sevenFields.text, "Hi");
    EXPECT_EQ(sevenFields.imageAssetId, AssetID("logo"));
    EXPECT_EQ(sevenFields.imageContentMode, ImageContentMode::fill);
    EXPECT_TRUE(sevenFields.isHidden);
    EXPECT_TRUE(sevenFields.isLocked);

    const DesignNode withoutAuthored{NodeID("n"), NodeType::rect, "N", std::nullopt, {}};
    const DesignNode withDefaults{NodeID("n"), NodeType::rect, "N", std::nullopt, {}, eightFields};
    EXPECT_EQ(withoutAuthored, withDefaults);
}

// children is a sequence, so swapping x and y makes a different node; userInfo is a table keyed by
// name, so adding k1 and k2 in either order gives equal nodes.
TEST(DesignNodeEquality, ChildOrderMattersAndUserInfoOrderDoesNot) {
    DesignNode first = test_support::makeNode("a", NodeType::frame);
    first.children = {NodeID("x"), NodeID("y")};
    DesignNode second = first;
    second.children = {NodeID("y"), NodeID("x")};
    EXPECT_NE(first, second);

    DesignNode left = first;
    DesignNode right = first;
    left.metadata.userInfo.insertOrAssign(CanonicalText("k1"), "1");
    left.metadata.userInfo.insertOrAssign(CanonicalText("k2"), "2");
    right.metadata.userInfo.insertOrAssign(CanonicalText("k2"), "2");
    right.metadata.userInfo.insertOrAssign(CanonicalText("k1"), "1");
    EXPECT_EQ(left, right);
}

TEST(DesignNodeEquality, NamesCompareByCanonicalEquivalenceAndShowAsWritten) {
    DesignNode composed = test_support::makeNode("a", NodeType::frame, "Caf" + test_support::composedE);
    DesignNode decomposed = composed;
    decomposed.name = "Caf" + test_support::decomposedE;
    EXPECT_EQ(composed, decomposed);
    EXPECT_EQ(decomposed.name, "Caf" + test_support::decomposedE);

    DesignNode other = composed;
    // Equivalence joins spellings of the same accented letter; it does not drop the accent, so the
    // plain "e" makes a different name.
    other.name = "Cafe";
    EXPECT_NE(composed, other);
    other.name = "caf" + test_support::composedE; // letter case still counts
    EXPECT_NE(composed, other);

    DesignDocument first = DesignDocument::empty("0.1");
    test_support::addRootPage(first, test_support::makePage("page"));
    DesignDocument second = first;
    test_support::attach(first, NodeID("page"), composed);
    test_support::attach(second, NodeID("page"), decomposed);
    EXPECT_EQ(first, second);
}

TEST(DesignDocumentTable, MemberNamesBecomeKeysAndInnerIdsStayAsWritten) {
    // The fixture stores a node under the name "a" whose own id is "b". Lookups go by the member
    // name, so "b" finds nothing, and the round trip has to preserve the mismatch.
    const DesignDocument document = readDocument(test_support::keyDifferentFromIdJSON());
    ASSERT_NE(document.find(NodeID("a")), nullptr);
    EXPECT_EQ(document.find(NodeID("a"))->id, NodeID("b"));
    EXPECT_EQ(document.node(NodeID("b")), std::nullopt);
    EXPECT_EQ(document.assets.find(AssetID("a"))->id, AssetID("b"));
    EXPECT_NE(document.comments.find(CanonicalText("k")), nullptr);
    EXPECT_EQ(readDocument(writeDocument(document)), document);
}

TEST(DesignDocumentTable, ADecomposedLookupFindsTheComposedNode) {
    DesignDocument document = DesignDocument::empty("0.1");
    test_support::addRootPage(document, test_support::makePage("caf" + test_support::composedE));
    EXPECT_NE(document.find(NodeID("caf" + test_support::decomposedE)), nullptr);
}

// Copying a document shares its node table shard by shard, and an update replaces only the shard
// and node it touches, leaving the original as it was.
TEST(DesignDocumentSharing, ACopyEditedInOneNodeSharesEveryOtherNode) {
    const DesignDocument original = test_support::balanced();
    DesignDocument copy = original;
    const NodeID edited("p3-n17");
    ASSERT_TRUE(copy.nodesById.update(edited, [](DesignNode& node) { node.name = "Renamed"; }));

    EXPECT_EQ(original.find(edited)->name, "p3-n17");
    EXPECT_EQ(copy.find(edited)->name, "Renamed");
    EXPECT_EQ(copy.nodesById.sharedShardCount(original.nodesById), NodeTable::shardCount - 1);
    std::size_t sharedNodes = 0;
    for (const auto& entry : original.nodesById) {
        if (entry.key != edited) {
            // The edited node's shard is no longer shared as a whole, but its other nodes still
            // are, so the total reaches the table size less one.
            sharedNodes += copy.nodesById.findShared(entry.key) == entry.value ? 1 : 0;
        }
    }
    EXPECT_EQ(sharedNodes, original.nodesById.size() - 1);
    EXPECT_NE(copy, original);
}

TEST(DesignDocumentSharing, CopyingAnEmbeddedImageDoesNotCopyItsBytes) {
    DesignDocument document = DesignDocument::empty("0.1");
    // The image holds 1 << 20, or 1,048,576, bytes. Copying the document has to hand on the same
    // sharedBytes() and not duplicate them.
    document.assets.insert(ImageAsset{AssetID("big"), CanonicalText("Big"),
                                      AssetSource::embeddedData(std::vector<std::uint8_t>(1 << 20, 7))});
    const DesignDocument copy = document;
    EXPECT_EQ(copy.assets.find(AssetID("big"))->source.embedded()->sharedBytes(),
              document.assets.find(AssetID("big"))->source.embedded()->sharedBytes());
}

TEST(DesignDocumentOrder, TablesFilledInOppositeOrdersAreEqualAndWriteTheSameBytes) {
    const DesignDocument balanced = test_support::balanced();
    DesignDocument forwards = DesignDocument::empty("0.1");
    DesignDocument backwards = DesignDocument::empty("0.1");
    std::vector<const NodeTable::Entry*> entries;
    for (const auto& entry : balanced.nodesById) {
        entries.push_back(&entry);
    }
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        forwards.nodesById.insertOrAssign((*it)->key, (*it)->value);
    }
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        backwards.nodesById.insertOrAssign((*it)->key, (*it)->value);
    }
    EXPECT_EQ(forwards, backwards);
    EXPECT_EQ(writeDocument(forwards), writeDocument(backwards));

    // Unlike the node table, pages is an ordered list: the same two ids in another order make a
    // different document.
    DesignDocument reordered = forwards;
    reordered.pages = {NodeID("page-2"), NodeID("page-1")};
    forwards.pages = {NodeID("page-1"), NodeID("page-2")};
    EXPECT_NE(forwards, reordered);
}

TEST(DesignDocumentModules, Names) {
    EXPECT_EQ(DesignDocumentModule::name, "DesignDocument");
    EXPECT_EQ(DesignDocumentModule::foundationModuleName, "DesignFoundation");
    EXPECT_EQ(DesignValidationModule::name, "DesignValidation");
    EXPECT_EQ(DesignValidationModule::documentModuleName, "DesignDocument");
}

// Other tests depend on these generators giving the same result on each call, for instance by
// naming the node p3-n17. The wide and deep generators return two nodes more than their argument,
// so 10,000 gives 10,002.
TEST(DesignDocumentFixtures, GeneratorsRepeatExactly) {
    EXPECT_EQ(writeDocument(test_support::balanced()), writeDocument(test_support::balanced()));
    EXPECT_EQ(test_support::balanced().nodesById.size(), 10'000u);
    EXPECT_EQ(test_support::wide(10'000).nodesById.size(), 10'002u);
    EXPECT_EQ(test_support::deep(2'000).nodesById.size(), 2'002u);
    EXPECT_EQ(test_support::duplicatedChildren(40).find(NodeID("frame-0"))->children.size(), 2u);
}

} // namespace
} // namespace zentik
