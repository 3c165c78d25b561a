/*
 * Checks how comments, their ids, anchors and replies are read from JSON and written back, and how
 * the comment store orders, finds and shares them. Small builders make the comments, and compact
 * text is compared against literal strings so that a changed member or order shows up. Failure
 * rows run through one parameterized test that compares error case, path and key. The store tests
 * keep two names apart throughout: the key an entry is stored under, which lookup uses, and the id
 * inside the comment, which sorting uses. The last test covers choosing an unused id for a new
 * reply.
 */
#include "DesignDocument/CommentReplyIds.hpp"
#include "DesignDocument/Comments.hpp"
#include "Support/JsonReading.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zentik {
namespace {

using test_support::readErrorOf;
using test_support::readJSON;

// "é" as one precomposed scalar and as "e" plus a combining acute accent.
const std::string eAcuteComposed = "\xC3\xA9";
const std::string eAcuteDecomposed = "e\xCC\x81";

// Writes without pretty printing so that results can be compared with one-line literals. The
// expected strings list members in name order, such as anchor, body, id, status, whatever order
// the input had.
std::string compact(const Json& json) {
    return writeJSON(json, JsonWriteOptions{.pretty = false});
}

DesignComment comment(const std::string& id, std::string body, CommentAnchor anchor,
                      CommentStatus status = CommentStatus::open) {
    DesignComment result;
    result.id = CommentID(id);
    result.body = std::move(body);
    result.anchor = std::move(anchor);
    result.status = status;
    return result;
}

// For tests in which only id and status matter: the body is derived from the id and the anchor is
// always node "n1".
DesignComment comment(const std::string& id, CommentStatus status = CommentStatus::open) {
    return comment(id, "Fix " + id, CommentAnchor::node("n1"), status);
}

// Author and creation time are independent, so a caller that wants only a time passes std::nullopt
// for the author.
CommentReply reply(std::string id, std::string body, std::optional<std::string> author = std::nullopt,
                   std::optional<std::string> createdAt = std::nullopt) {
    CommentReply result;
    result.id = std::move(id);
    result.body = std::move(body);
    result.author = std::move(author);
    result.createdAt = std::move(createdAt);
    return result;
}

// Returns the raw spelling in the order given, so a test can check both the sort order and which
// form of an accented id was kept.
std::vector<std::string> idsOf(const std::vector<DesignComment>& comments) {
    std::vector<std::string> ids;
    for (const DesignComment& each : comments) {
        ids.push_back(each.id.rawValue());
    }
    return ids;
}

// An id is an object with one required member, and other members are ignored. A bare string is a
// type mismatch, whereas an empty object is reported as a missing "rawValue".
TEST(CommentIDTest, IsWrittenAsRawValueObjectAndABareStringFails) {
    EXPECT_EQ(compact(toJSON(CommentID("c-1"))), R"({"rawValue":"c-1"})");
    EXPECT_EQ(readJSON<CommentID>(R"({"rawValue": "c-1", "other": 1})"), CommentID("c-1"));

    const JsonReadError bare = readErrorOf<CommentID>(R"("c-1")");
    EXPECT_EQ(bare.errorCase(), JsonReadErrorKind::typeMismatch);

    const JsonReadError empty = readErrorOf<CommentID>("{}");
    EXPECT_EQ(empty.errorCase(), JsonReadErrorKind::missingKey);
    EXPECT_EQ(empty.key(), "rawValue");
}

// The key is filled only for missing members. In every other row it is std::nullopt, which the
// test also checks.
struct CommentReadFailureRow {
    const char* name;
    const char* json;
    JsonReadErrorKind kind;
    const char* path;
    std::optional<std::string> key;
};

// GoogleTest finds this overload through the row's namespace and uses it to print parameters, so
// it has to stay in the same namespace as the struct.
void PrintTo(const CommentReadFailureRow& row, std::ostream* out) {
    *out << row.name;
}

// Carries no state. It exists to give the parameterized test its row type.
class CommentReadFailureTest : public testing::TestWithParam<CommentReadFailureRow> {};

// A missing member is reported at the object that lacks it, so its path ends one level above the
// name in key(). A reply without an id gives "replies[0]" and "id".
TEST_P(CommentReadFailureTest, FailsWithTheReadersErrorAtItsPath) {
    const CommentReadFailureRow& row = GetParam();
    const JsonReadError error = readErrorOf<DesignComment>(row.json);
    EXPECT_EQ(error.errorCase(), row.kind);
    EXPECT_EQ(jsonPathText(error.path()), row.path);
    EXPECT_EQ(error.key(), row.key);
}

// Has to be a macro because the compiler joins it with the string literals beside it, which it
// could not do with a variable. It supplies a valid anchor, so the fault in a row lies elsewhere.
#define ANCHOR R"("anchor": {"kind": "node", "nodeId": "n1"})"

// Two rows fix the order of checks when several members are missing: "rect" is reported before
// "nodeId", and "body" before "anchor". Kind and status names are matched with case, so "Node" and
// "Resolved" are corrupted data. The row names become part of the test names, so they must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, CommentReadFailureTest,
    testing::Values(
        CommentReadFailureRow{"bareStringId", R"({"id": "c1", "body": "b", )" ANCHOR "}",
                              JsonReadErrorKind::typeMismatch, "id", std::nullopt},
        CommentReadFailureRow{"statusClosed",
                              R"({"id": {"rawValue": "c1"}, "body": "b", "status": "closed", )" ANCHOR "}",
                              JsonReadErrorKind::dataCorrupted, "status", std::nullopt},
        CommentReadFailureRow{"statusCapitalised",
                              R"({"id": {"rawValue": "c1"}, "body": "b", "status": "Resolved", )" ANCHOR "}",
                              JsonReadErrorKind::dataCorrupted, "status", std::nullopt},
        CommentReadFailureRow{"pointOnNodeWithoutNodeId",
                              R"({"id": {"rawValue": "c1"}, "body": "b",
                           "anchor": {"kind": "pointOnNode", "point": {"x": 1, "y": 2}}})",
                              JsonReadErrorKind::missingKey, "anchor", "nodeId"},
        CommentReadFailureRow{"rectOnNodeMissingBothNamesRect",
                              R"({"id": {"rawValue": "c1"}, "body": "b", "anchor": {"kind": "rectOnNode"}})",
                              JsonReadErrorKind::missingKey, "anchor", "rect"},
        CommentReadFailureRow{
            "unknownAnchorKind",
            R"({"id": {"rawValue": "c1"}, "body": "b", "anchor": {"kind": "Node", "nodeId": "n1"}})",
            JsonReadErrorKind::dataCorrupted, "anchor.kind", std::nullopt},
        CommentReadFailureRow{
            "nullAnchorKind",
            R"({"id": {"rawValue": "c1"}, "body": "b", "anchor": {"kind": null, "nodeId": "n1"}})",
            JsonReadErrorKind::missingValue, "anchor.kind", std::nullopt},
        CommentReadFailureRow{"bodyAndAnchorMissingNamesBody", R"({"id": {"rawValue": "c1"}})",
                              JsonReadErrorKind::missingKey, "<root>", "body"},
        CommentReadFailureRow{
            "replyWithoutId",
            R"({"id": {"rawValue": "c1"}, "body": "b", "replies": [{"body": "ok"}], )" ANCHOR "}",
            JsonReadErrorKind::missingKey, "replies[0]", "id"},
        CommentReadFailureRow{"repliesNotAnArray",
                              R"({"id": {"rawValue": "c1"}, "body": "b", "replies": {}, )" ANCHOR "}",
                              JsonReadErrorKind::typeMismatch, "replies", std::nullopt},
        CommentReadFailureRow{"numericAuthor",
                              R"({"id": {"rawValue": "c1"}, "body": "b", "author": 7, )" ANCHOR "}",
                              JsonReadErrorKind::typeMismatch, "author", std::nullopt}),
    [](const testing::TestParamInfo<CommentReadFailureRow>& info) { return std::string(info.param.name); });

#undef ANCHOR

// Status may be absent or null on reading and then becomes open, yet it is always written. The
// other optional members disappear from the output, and so does an empty reply list.
TEST(DesignCommentJSONTest, DefaultsReadFromAbsentOrNullAndWriteOnlyWhatIsRequired) {
    for (const char* text : {
             R"({"id": {"rawValue": "c1"}, "body": "b", "anchor": {"kind": "node", "nodeId": "n1"}})",
             R"({"id": {"rawValue": "c1"}, "body": "b", "anchor": {"kind": "node", "nodeId": "n1"},
                 "status": null, "author": null, "createdAt": null, "resolvedAt": null, "replies": null})",
         }) {
        const DesignComment decoded = readJSON<DesignComment>(text);
        EXPECT_EQ(decoded, comment("c1", "b", CommentAnchor::node("n1"))) << text;
        EXPECT_EQ(decoded.status, CommentStatus::open);
        EXPECT_TRUE(decoded.replies.empty());
        EXPECT_EQ(
            compact(toJSON(decoded)),
            R"({"anchor":{"kind":"node","nodeId":"n1"},"body":"b","id":{"rawValue":"c1"},"status":"open"})");
    }
}

// An author needs no creation time beside it, and in the reply a creation time needs no author.
// Each is written when set, and the one that is not set is left out.
TEST(DesignCommentJSONTest, WritesAuthorWithoutCreationTime) {
    DesignComment withAuthor = comment("c1", CommentStatus::addressed);
    withAuthor.author = "Ana";
    withAuthor.replies = {reply("r1", "Done", std::nullopt, "2024-05-01T10:00:00Z")};
    EXPECT_EQ(
        compact(toJSON(withAuthor)),
        R"({"anchor":{"kind":"node","nodeId":"n1"},"author":"Ana","body":"Fix c1","id":{"rawValue":"c1"},)"
        R"("replies":[{"body":"Done","createdAt":"2024-05-01T10:00:00Z","id":"r1"}],"status":"addressed"})");
}

// Unused members are not even checked for type: "point" is the number 3 in the second anchor and
// the read still succeeds. Writing then keeps only what the kind uses, so reading and writing
// again can shorten the input.
TEST(CommentAnchorJSONTest, MembersTheKindDoesNotUseAreIgnoredAndNotWrittenBack) {
    const auto point =
        readJSON<CommentAnchor>(R"({"kind": "point", "point": {"x": 1.5, "y": -2}, "nodeId": "n1",
                                               "rect": {"x": 0, "y": 0, "width": 1, "height": 1}})");
    EXPECT_EQ(point, CommentAnchor::point({1.5, -2}));
    EXPECT_EQ(compact(toJSON(point)), R"({"kind":"point","point":{"x":1.5,"y":-2.0}})");

    const auto node = readJSON<CommentAnchor>(R"({"kind": "orphanedNode", "nodeId": "gone", "point": 3})");
    EXPECT_EQ(node, CommentAnchor::orphanedNode("gone"));
    EXPECT_EQ(compact(toJSON(node)), R"({"kind":"orphanedNode","nodeId":"gone"})");
}

// Expected results for one anchor. The live node is set only while the anchor is attached, and the
// referenced node is also set for orphaned kinds, which still remember the node they had.
struct AnchorValuesRow {
    CommentAnchor anchor;
    const char* kindText;
    std::optional<NodeID> live;
    std::optional<NodeID> referenced;
    std::optional<Point> point;
    std::optional<Rect> rect;
};

// Every accessor is checked for every kind, including those that must return nothing. Free points
// and rectangles name no node at all, and a kind with a rectangle gives no point.
TEST(CommentAnchorTest, ComputedValuesFollowTheKind) {
    const Point p{3, 4};
    const Rect r{1, 2, 30, 40};
    const NodeID n("n1");
    const std::vector<AnchorValuesRow> rows = {
        {CommentAnchor::node(n), "node", n, n, std::nullopt, std::nullopt},
        {CommentAnchor::point(p), "point", std::nullopt, std::nullopt, p, std::nullopt},
        {CommentAnchor::pointOnNode(p, n), "pointOnNode", n, n, p, std::nullopt},
        {CommentAnchor::rect(r), "rect", std::nullopt, std::nullopt, std::nullopt, r},
        {CommentAnchor::rectOnNode(r, n), "rectOnNode", n, n, std::nullopt, r},
        {CommentAnchor::orphanedNode(n), "orphanedNode", std::nullopt, n, std::nullopt, std::nullopt},
        {CommentAnchor::orphanedPoint(p, n), "orphanedPoint", std::nullopt, n, p, std::nullopt},
        {CommentAnchor::orphanedRect(r, n), "orphanedRect", std::nullopt, n, std::nullopt, r},
    };
    for (const AnchorValuesRow& row : rows) {
        SCOPED_TRACE(row.kindText);
        EXPECT_EQ(toText(row.anchor.kind()), row.kindText);
        EXPECT_EQ(row.anchor.liveNodeId(), row.live);
        EXPECT_EQ(row.anchor.referencedNodeId(), row.referenced);
        EXPECT_EQ(row.anchor.exactPoint(), row.point);
        EXPECT_EQ(row.anchor.exactRect(), row.rect);
    }
    // Both hold the same point and node, so only the kind can make them differ.
    EXPECT_NE(CommentAnchor::pointOnNode(p, n), CommentAnchor::orphanedPoint(p, n));
}

// The order is textual and not numeric: "a10" comes before "a2" because '1' sorts before '2'.
TEST(CommentStoreTest, AllSortsByTheCommentsOwnIdInCanonicalOrder) {
    CommentStore store;
    // Keys sort the other way round, so a sort by key would give b, a10, a2.
    store.insertOrAssign("k1", comment("b"));
    store.insertOrAssign("k2", comment("a10"));
    store.insertOrAssign("k3", comment("a2"));
    EXPECT_EQ(idsOf(store.all()), (std::vector<std::string>{"a10", "a2", "b"}));

    // A decomposed "é" starts with the byte 'e', yet its composed form sorts after "f".
    CommentStore accented;
    // By raw bytes this id would come first, since 'e' is 0x65 and 'f' is 0x66. In composed form
    // it begins with 0xC3, which places it last, but the id returned keeps its decomposed
    // spelling.
    accented.insertOrAssign("1", comment(eAcuteDecomposed + "z"));
    accented.insertOrAssign("2", comment("f"));
    EXPECT_EQ(idsOf(accented.all()), (std::vector<std::string>{"f", eAcuteDecomposed + "z"}));

    EXPECT_TRUE(CommentStore().all().empty());
    EXPECT_TRUE(CommentStore().open().empty());
}

// Both comments have the id "same", so sorting by id cannot separate them. The order of the keys
// decides, x before y, and the result does not depend on which was inserted first.
TEST(CommentStoreTest, EqualIdsKeepTableOrderWhateverTheInsertionOrder) {
    DesignComment first = comment("same");
    first.body = "under x";
    DesignComment second = comment("same");
    second.body = "under y";

    CommentStore forwards;
    forwards.insertOrAssign("x", first);
    forwards.insertOrAssign("y", second);
    CommentStore backwards;
    backwards.insertOrAssign("y", second);
    backwards.insertOrAssign("x", first);

    for (const CommentStore* store : {&forwards, &backwards}) {
        const auto all = store->all();
        ASSERT_EQ(all.size(), 2u);
        EXPECT_EQ(all[0].body, "under x");
        EXPECT_EQ(all[1].body, "under y");
    }
    EXPECT_EQ(forwards, backwards);
}

// Open here means not resolved, so an addressed comment is still listed. The result is sorted by
// id as well: "a10" comes before "a2" although both were inserted after "b".
TEST(CommentStoreTest, OpenDropsResolvedAndKeepsAddressed) {
    CommentStore store;
    store.insertOrAssign("b", comment("b", CommentStatus::resolved));
    store.insertOrAssign("a10", comment("a10", CommentStatus::addressed));
    store.insertOrAssign("a2", comment("a2", CommentStatus::open));
    EXPECT_EQ(idsOf(store.open()), (std::vector<std::string>{"a10", "a2"}));
}

// The entry is stored under "k" and its comment says "c". Looking up "c" finds nothing, and the
// mismatch survives a round trip because the key is written as it is, not rebuilt from the
// comment.
TEST(CommentStoreTest, LooksUpByKeyNeverByInnerIdAndKeepsKeysThroughJSON) {
    const auto store = readJSON<CommentStore>(R"({"commentsById": {"k": {"id": {"rawValue": "c"}, "body": "b",
                                              "anchor": {"kind": "point", "point": {"x": 0, "y": 0}}}}})");
    EXPECT_EQ(store[CommentID("c")], nullptr);
    ASSERT_NE(store[CommentID("k")], nullptr);
    EXPECT_EQ(store[CommentID("k")]->id, CommentID("c"));
    EXPECT_EQ(store.find("missing"), nullptr);

    const auto again = readJSON<CommentStore>(writeJSON(toJSON(store)));
    EXPECT_EQ(again, store);
    ASSERT_NE(again.find("k"), nullptr);
}

TEST(CommentStoreTest, CanonicalTwinKeysAreOneEntry) {
    CommentStore store;
    store.insertOrAssign(eAcuteComposed, comment(eAcuteComposed));
    ASSERT_NE(store.find(eAcuteDecomposed), nullptr);
    // Compares addresses, not contents: both ways of looking up, each with a different spelling,
    // must reach the same stored entry.
    EXPECT_EQ(store[CommentID(eAcuteDecomposed)], store.find(eAcuteComposed));

    // Replacing through the other spelling keeps the stored key's spelling.
    DesignComment replacement = comment(eAcuteDecomposed);
    store.insertOrAssign(eAcuteDecomposed, replacement);
    EXPECT_EQ(store.size(), 1u);
    // The comment itself is replaced in full, including its decomposed id. Only the key outside it
    // keeps the first spelling.
    EXPECT_EQ(*store.find(eAcuteComposed), replacement);
    EXPECT_EQ(store.begin()->first.raw(), eAcuteComposed);
}

// The two names differ in bytes but are one key to the store. Reading must fail instead of
// silently dropping one of the comments, whether the input is text or a JSON value, and both
// routes report the table's path.
TEST(CommentStoreTest, TwinMemberNamesFailAsCorruptedData) {
    const std::string body =
        R"({"id": {"rawValue": "c"}, "body": "b", "anchor": {"kind": "node", "nodeId": "n"}})";
    const std::string text = R"({"commentsById": {")" + eAcuteComposed + R"(": )" + body + R"(, ")" +
                             eAcuteDecomposed + R"(": )" + body + "}}";
    const JsonReadError parsed = readErrorOf<CommentStore>(text);
    EXPECT_EQ(parsed.errorCase(), JsonReadErrorKind::dataCorrupted);
    EXPECT_EQ(jsonPathText(parsed.path()), "commentsById");

    // A JSON value built in memory never went through the parser's check.
    Json table = Json::object();
    // The JSON object compares names by bytes, so it really holds two members and the collision
    // appears only when the store reads it.
    table[eAcuteComposed] = Json::parse(body);
    table[eAcuteDecomposed] = Json::parse(body);
    const Json built = {{"commentsById", table}};
    try {
        fromJSON<CommentStore>(JsonReader(built));
        ADD_FAILURE() << "twin member names were read";
    } catch (const JsonReadError& error) {
        EXPECT_EQ(error.errorCase(), JsonReadErrorKind::dataCorrupted);
        EXPECT_EQ(jsonPathText(error.path()), "commentsById");
    }
}

// The table is written even when it has no entries, because reading fails without it. An empty
// store therefore survives a round trip.
TEST(CommentStoreTest, EmptyStoreWritesAnEmptyTableAndTheTableIsRequired) {
    EXPECT_EQ(compact(toJSON(CommentStore())), R"({"commentsById":{}})");
    EXPECT_EQ(readJSON<CommentStore>(R"({"commentsById": {}})"), CommentStore());

    const JsonReadError missing = readErrorOf<CommentStore>("{}");
    EXPECT_EQ(missing.errorCase(), JsonReadErrorKind::missingKey);
    EXPECT_EQ(missing.key(), "commentsById");
}

// Copying a store shares its table, and asking for a comment to change is what separates the two.
// Without that step the write through the copy would also resolve the original's comment. Asking
// for an absent key gives a null pointer and no new entry.
TEST(CommentStoreTest, CopiesShareUntilOneIsWritten) {
    CommentStore original;
    original.insertOrAssign("a", comment("a"));
    CommentStore copy = original;
    EXPECT_TRUE(copy.commentsById().sharesStorageWith(original.commentsById()));

    copy.mutableComment("a")->status = CommentStatus::resolved;
    EXPECT_EQ(original.find("a")->status, CommentStatus::open);
    EXPECT_EQ(copy.find("a")->status, CommentStatus::resolved);
    EXPECT_EQ(copy.mutableComment("absent"), nullptr);
}

// Builds one comment for each anchor kind under the keys "c0" to "c7", numbered by position in the
// list. That makes c4 the rectangle on a node and c5 the orphaned node, so inserting a kind in the
// middle moves the comments changed below.
CommentStore everyKindStore() {
    const Point p{10.25, -3};
    const Rect r{1, 2, 300.5, 40};
    const std::vector<CommentAnchor> anchors = {
        CommentAnchor::node("n1"),
        CommentAnchor::point(p),
        CommentAnchor::pointOnNode(p, "n2"),
        CommentAnchor::rect(r),
        CommentAnchor::rectOnNode(r, "n3"),
        CommentAnchor::orphanedNode("gone1"),
        CommentAnchor::orphanedPoint(p, "gone2"),
        CommentAnchor::orphanedRect(r, "gone3"),
    };
    CommentStore store;
    for (std::size_t index = 0; index < anchors.size(); ++index) {
        const std::string id = "c" + std::to_string(index);
        store.insertOrAssign(
            id, comment(id, "Look at " + std::string(toText(anchors[index].kind())), anchors[index]));
    }
    // The pointer refers to the comment inside the store, so these assignments change the stored
    // entry and nothing has to be inserted again.
    DesignComment* threaded = store.mutableComment("c0");
    threaded->author = "Ana";
    threaded->createdAt = "2024-05-01T10:00:00Z";
    threaded->replies = {
        reply("r1", "On it", "agent", "2024-05-01T10:05:00Z"),
        reply("r2", "Thanks"),
    };
    DesignComment* resolved = store.mutableComment("c4");
    resolved->status = CommentStatus::resolved;
    resolved->resolvedAt = "2024-05-02T08:00:00Z";
    store.mutableComment("c5")->status = CommentStatus::addressed;
    return store;
}

// Equality shows that no value was lost, and comparing the text also catches a change in spelling
// or member order. The last line writes the first store again to show that writing has no effect
// on it.
TEST(CommentStoreTest, RoundTripOfEveryAnchorKindIsEqualAndByteStable) {
    const CommentStore store = everyKindStore();
    const std::string written = writeJSON(toJSON(store));
    const auto read = readJSON<CommentStore>(written);
    EXPECT_EQ(read, store);
    EXPECT_EQ(writeJSON(toJSON(read)), written);
    EXPECT_EQ(writeJSON(toJSON(store)), written);
}

// The first choice is plain "reply", and numbering then starts at 2. The lowest free number wins:
// with "reply" and "reply-3" taken the result is "reply-2", not "reply-4". If only "reply-2"
// exists, the plain name is still free.
TEST(CommentReplyIdsTest, ReplyIdsAreFreeWithinTheirComment) {
    struct Row {
        std::vector<std::string> existing;
        std::string expected;
    };
    const std::vector<Row> rows = {
        {{}, "reply"},
        {{"reply", "reply-2"}, "reply-3"},
        {{"reply", "reply-3"}, "reply-2"},
        {{"reply-2"}, "reply"},
    };
    for (const Row& row : rows) {
        // Each row gets a new document, so replies from an earlier row cannot take up an id.
        DesignDocument document = DesignDocument::empty("0.1");
        DesignComment comment;
        comment.id = CommentID("c-1");
        for (const std::string& id : row.existing) {
            comment.replies.push_back(CommentReply{CanonicalText(id), "Body", std::nullopt, std::nullopt});
        }
        document.comments.insertOrAssign(comment.id.text(), comment);
        // Another comment's replies do not count.
        DesignComment other;
        // This reply uses the very id that the first row expects, so a search across the whole
        // document would give "reply-2" there and fail.
        other.id = CommentID("c-2");
        other.replies.push_back(CommentReply{CanonicalText("reply"), "Body", std::nullopt, std::nullopt});
        document.comments.insertOrAssign(other.id.text(), other);
        EXPECT_EQ(uniqueReplyId(CommentID("c-1"), document), row.expected);
    }
    // A comment that is not in the document counts as having no replies, so the answer is the
    // plain name and not an error.
    EXPECT_EQ(uniqueReplyId(CommentID("missing"), DesignDocument::empty("0.1")), "reply");
}

} // namespace
} // namespace zentik
