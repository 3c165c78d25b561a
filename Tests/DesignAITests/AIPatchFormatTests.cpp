/*
 * Checks how the text of an AI patch is read into commands, and what those commands report about
 * themselves. Operations are built as Json, wrapped into a patch by the test support and read; the
 * tests then look at the payload's case, the op name or the error's kind, path and explanation.
 * The later tests build payloads directly and check equality, the primary target and the default
 * op names. Most tests are tables, so a new operation usually means a new row in several of them.
 */
#include "DesignAI/AIPatch.hpp"
#include "PatchTestSupport.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::caseIndex;
using test_support::operationFailure;
using test_support::patchText;
using test_support::readFailure;
using test_support::readOperation;

// A complete node for createNode, with its lists and objects present but empty. Its type and name
// are arbitrary, as the table checks only the case and the op.
Json minimalNodeJSON() {
    return Json{
        {"id", "new-node"},
        {"type", "rect"},
        {"name", "Box"},
        {"children", Json::array()},
        {"authored", Json::object()},
        {"metadata", Json{{"tags", Json::array()}, {"userInfo", Json::object()}}},
    };
}

// Members with which each case reads, beside `op`.
Json elementMembers() {
    // No `type` here, so that the node type can come only from the operation's name.
    return Json{{"name", "Title"}, {"parentId", "frame-1"}};
}
Json layoutMembers() {
    return Json{{"targetId", "t"}, {"x", 1}};
}
Json commentMembers() {
    // One object serves three operations that need different members of it: the status for one,
    // the body for others. What an operation does not use is ignored.
    return Json{{"commentId", "c1"}, {"body", "Done"}, {"status", "addressed"}};
}

struct OperationRow {
    std::string op;
    // Position of the payload type among the alternatives of AICommand's payload, to be compared
    // with index().
    std::size_t expectedCase;
    Json members;
    std::optional<NodeType> impliedType; // element operations only
};

// Several names share a case: five read as CreateElementPayload and four as UpdateLayoutPayload,
// so the 21 names lead to 14 cases. The name as written must survive in op(), as the case alone
// could not tell setLayout from moveNode.
TEST(AIPatchOperationNames, EveryNameReadsIntoItsCaseAndKeepsTheNameAsWritten) {
    const std::vector<OperationRow> rows{
        {"createNode",
         caseIndex<CreateNodePayload>(),
         Json{{"node", minimalNodeJSON()}, {"parentId", "p"}},
         {}},
        {"createElement", caseIndex<CreateElementPayload>(), elementMembers(), NodeType::frame},
        {"createFrame", caseIndex<CreateElementPayload>(), elementMembers(), NodeType::frame},
        {"createText", caseIndex<CreateElementPayload>(), elementMembers(), NodeType::text},
        {"createRow", caseIndex<CreateElementPayload>(), elementMembers(), NodeType::row},
        {"createColumn", caseIndex<CreateElementPayload>(), elementMembers(), NodeType::column},
        {"createSlidePage",
         caseIndex<CreateSlidePagePayload>(),
         Json{{"name", "Slide"}, {"width", 1920}, {"height", 1080}},
         {}},
        {"updateLayout", caseIndex<UpdateLayoutPayload>(), layoutMembers(), {}},
        {"setLayout", caseIndex<UpdateLayoutPayload>(), layoutMembers(), {}},
        {"moveNode", caseIndex<UpdateLayoutPayload>(), layoutMembers(), {}},
        {"resizeNode", caseIndex<UpdateLayoutPayload>(), layoutMembers(), {}},
        {"updateStyle",
         caseIndex<UpdateStylePayload>(),
         Json{{"targetId", "t"}, {"style", Json::object()}},
         {}},
        {"updateText", caseIndex<UpdateTextPayload>(), Json{{"targetId", "t"}, {"text", ""}}, {}},
        {"updateCommentBody", caseIndex<UpdateCommentBodyPayload>(), commentMembers(), {}},
        {"setCommentStatus", caseIndex<SetCommentStatusPayload>(), commentMembers(), {}},
        {"addCommentReply", caseIndex<AddCommentReplyPayload>(), commentMembers(), {}},
        {"createComment", caseIndex<CreateCommentPayload>(), Json{{"body", "Look here"}}, {}},
        {"deleteNode", caseIndex<DeleteNodePayload>(), Json{{"nodeId", "n"}}, {}},
        {"insertIntoLayout",
         caseIndex<InsertIntoLayoutPayload>(),
         Json{{"nodeId", "n"}, {"targetParentId", "p"}, {"index", 0}},
         {}},
        {"moveAfter", caseIndex<MoveAfterPayload>(), Json{{"nodeId", "n"}, {"afterId", "m"}}, {}},
        {"reparentNode",
         caseIndex<ReparentNodePayload>(),
         Json{{"nodeId", "n"}, {"targetParentId", "p"}},
         {}},
    };
    // Guards the table itself against a row lost or added unnoticed; change the number together
    // with the rows.
    ASSERT_EQ(rows.size(), 21u);
    for (const OperationRow& row : rows) {
        SCOPED_TRACE(row.op);
        // A copy, because the rows are const and their members are given without `op`.
        Json operation = row.members;
        operation["op"] = row.op;
        const AICommand command = readOperation(operation);
        EXPECT_EQ(command.payload.index(), row.expectedCase);
        EXPECT_EQ(command.op(), row.op);
        // Only rows that expect CreateElementPayload set this; std::get would throw for another
        // case.
        if (row.impliedType) {
            EXPECT_EQ(std::get<CreateElementPayload>(command.payload).type, *row.impliedType);
        }
    }
}

// The name is only a default for the type. Here createText with type rect gives a rect, while op
// still says createText.
TEST(AIPatchOperationNames, AnExplicitTypeWinsOverTheAliasAndTheAliasStaysTheOp) {
    const AICommand command =
        readOperation(Json{{"op", "createText"}, {"type", "rect"}, {"name", "Box"}, {"parentId", "frame-1"}});
    const auto& element = std::get<CreateElementPayload>(command.payload);
    EXPECT_EQ(element.type, NodeType::rect);
    EXPECT_EQ(element.op, "createText");
    // The defaults must follow the type finally chosen, so the type has to be settled before
    // layout and style are filled in.
    EXPECT_EQ(element.layout.fixedWidth(), 160); // the rect's defaults, not the text's
    EXPECT_EQ(element.style.fontSize, std::nullopt);
}

// Names are matched exactly, including case: "CreateText" and "createtext" both fail although
// createText is known. An empty name counts as unknown, not as missing, and is quoted as ''.
TEST(AIPatchOperationNames, UnknownNamesFailAtOpWithTheNameQuotedAsWritten) {
    for (const std::string op : {"CreateText", "createtext", "", "delete Node"}) {
        SCOPED_TRACE(op);
        // The other members would do for createText, so the name is the only thing wrong with the
        // operation.
        const auto error = operationFailure(Json{{"op", op}, {"name", "Title"}, {"parentId", "frame-1"}});
        ASSERT_TRUE(error);
        EXPECT_EQ(error->errorCase(), JsonReadErrorKind::dataCorrupted);
        EXPECT_EQ(error->path(), test_support::firstOperationPath("op"));
        EXPECT_EQ(error->explanation(), "Unknown AI operation '" + op + "'.");
    }
}

// The operations at 0, 1, 3 and 4 are valid, yet no shortened patch comes back: reading is all or
// nothing.
TEST(AIPatchOperationNames, OneUnknownOperationFailsTheWholePatch) {
    Json operations = Json::array();
    for (int index = 0; index < 5; ++index) {
        operations.push_back(Json{{"op", index == 2 ? "explode" : "deleteNode"}, {"nodeId", "n"}});
    }
    const auto error = readFailure(patchText(operations));
    ASSERT_TRUE(error);
    // The path holds the index 2, which tells the author of a patch which of the five is wrong.
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(error->path(), (JsonPath{std::string("operations"), std::size_t{2}, std::string("op")}));
    EXPECT_EQ(error->explanation(), "Unknown AI operation 'explode'.");
}

// The path shows where the reader stopped. An absent `op` has no place of its own, so the path
// ends at the operation; a null or a number is there to point at, so the path goes on to `op`. An
// operation that is plain text fails as a whole, at its index.
TEST(AIPatchOperationNames, OpMustBePresentTextOnAnObject) {
    struct Row {
        Json operation;
        JsonReadErrorKind kind;
        JsonPath path;
    };
    const std::vector<Row> rows{
        {Json{{"nodeId", "n"}}, JsonReadErrorKind::missingKey, {std::string("operations"), std::size_t{0}}},
        {Json{{"op", nullptr}, {"nodeId", "n"}}, JsonReadErrorKind::missingValue,
         test_support::firstOperationPath("op")},
        {Json{{"op", 7}, {"nodeId", "n"}}, JsonReadErrorKind::typeMismatch,
         test_support::firstOperationPath("op")},
        {Json("deleteNode"), JsonReadErrorKind::typeMismatch, {std::string("operations"), std::size_t{0}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.operation.dump());
        // Each operation is read as the first of a whole patch, hence the index 0 in the expected
        // paths.
        const auto error = operationFailure(row.operation);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->errorCase(), row.kind);
        EXPECT_EQ(error->path(), row.path);
    }
}

// Covers faults outside a single operation's meaning: the summary, the operations list, the top
// level and the JSON text itself.
TEST(AIPatchEnvelope, BadEnvelopesFailWithTheReadersErrorAndPath) {
    struct Row {
        std::string name;
        // Text rather than Json, since a cut-off document or an object with the same name twice
        // could not be held as a Json value.
        std::string text;
        JsonReadErrorKind kind;
        JsonPath path;
        // Set only for the rows of kind missingKey; for the others the error must carry no key.
        std::optional<std::string> missingKey;
    };
    const std::string deleteOperation = R"({"op":"deleteNode","nodeId":"n"})";
    // An empty path means the top level: it is expected for an absent member there, for an array
    // in place of the object and for text that does not parse. An object with the key "0" must not
    // pass for a list of operations.
    const std::vector<Row> rows{
        {"missing summary",
         R"({"operations":[)" + deleteOperation + "]}",
         JsonReadErrorKind::missingKey,
         {},
         "summary"},
        {"null summary",
         R"({"summary":null,"operations":[]})",
         JsonReadErrorKind::missingValue,
         {std::string("summary")},
         {}},
        {"numeric summary",
         R"({"summary":1,"operations":[]})",
         JsonReadErrorKind::typeMismatch,
         {std::string("summary")},
         {}},
        {"missing operations", R"({"summary":"s"})", JsonReadErrorKind::missingKey, {}, "operations"},
        {"operations as an object",
         R"({"summary":"s","operations":{"0":)" + deleteOperation + "}}",
         JsonReadErrorKind::typeMismatch,
         {std::string("operations")},
         {}},
        {"top-level array", "[" + deleteOperation + "]", JsonReadErrorKind::typeMismatch, {}, {}},
        {"not JSON", R"({"summary":"s",)", JsonReadErrorKind::dataCorrupted, {}, {}},
        // Taking either value would act on a node the agent may not have meant.
        {"member named twice",
         R"({"summary":"s","operations":[{"op":"deleteNode","nodeId":"a","nodeId":"b"}]})",
         JsonReadErrorKind::dataCorrupted,
         {std::string("operations"), std::size_t{0}},
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto error = readFailure(row.text);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->errorCase(), row.kind);
        EXPECT_EQ(error->path(), row.path);
        // Compared in every row, so that a key reported for a fault of another kind fails the test
        // too.
        EXPECT_EQ(error->key(), row.missingKey);
    }
}

TEST(AIPatchEnvelope, ExtraMembersAreIgnoredAndEmptyOperationsRead) {
    // One extra member is in the envelope and one in the operation; `layout` has no part in a
    // deletion.
    const AIPatch patch = readAIPatch(
        R"({"summary":"Tidy","version":3,"operations":[{"op":"deleteNode","nodeId":"n","layout":{"x":1}}]})");
    // Comparing the whole patch shows that the extra members left no trace in it.
    EXPECT_EQ(patch, (AIPatch{"Tidy", {DeleteNodePayload(NodeID("n"))}}));

    // An empty list is not a read error, so code that needs at least one operation has to check
    // for that after reading.
    const AIPatch empty = readAIPatch(R"({"summary":"Nothing","operations":[]})");
    EXPECT_EQ(empty.summary, "Nothing");
    EXPECT_TRUE(empty.operations.empty());
}

// Both commands describe the same text element under the same parent and differ only in the name
// they were written with.
TEST(AIPatchEquality, OpIsPartOfEquality) {
    const AICommand fromCreateText =
        readOperation(Json{{"op", "createText"}, {"name", "T"}, {"parentId", "p"}});
    const AICommand fromCreateElement =
        readOperation(Json{{"op", "createElement"}, {"type", "text"}, {"name", "T"}, {"parentId", "p"}});
    EXPECT_NE(fromCreateText, fromCreateElement);
    // A copy with nothing but `op` changed. That it now equals the other command proves that `op`
    // was the sole difference, and that reading gives an element without an id no id that varies
    // from one read to the next.
    auto renamed = std::get<CreateElementPayload>(fromCreateElement.payload);
    renamed.op = "createText";
    EXPECT_EQ(fromCreateText, AICommand(renamed));
}

// The target is what an operation acts on, not what it brings into being: a created node or
// element gives its parent, a new comment its page, and a slide page nothing at all. Operations
// that move a node give that node and not its destination or sibling. Those on an existing comment
// give the comment's id, as a NodeID.
TEST(AICommandPrimaryTarget, FollowsTheOperationKind) {
    struct Row {
        std::string name;
        AICommand command;
        std::optional<NodeID> expected;
    };
    // The new node's id differs from the parent's, so that returning the wrong one of the two
    // shows up.
    DesignNode newNode;
    newNode.id = "new-node";
    const std::vector<Row> rows{
        {"createNode: the parent, not the new node", CreateNodePayload(newNode, "parent", std::nullopt),
         "parent"},
        {"createElement",
         CreateElementPayload("createText", NodeType::text, NodeID("own"), "T", "frame-1", {}, {}, {}, {}),
         "frame-1"},
        {"createSlidePage", CreateSlidePagePayload("page-9", "root-9", "Slide", 10, 10, {}, {}, {}),
         std::nullopt},
        {"createComment with a page", CreateCommentPayload(CommentID("c"), "Hi", {}, {}, NodeID("page-1")),
         "page-1"},
        {"createComment without a page", CreateCommentPayload(CommentID("c"), "Hi", {}, {}, std::nullopt),
         std::nullopt},
        {"updateLayout", UpdateLayoutPayload("a", LayoutPatch{}), "a"},
        {"updateStyle", UpdateStylePayload("b", StylePatch{}), "b"},
        {"updateText", UpdateTextPayload("c", "text"), "c"},
        {"updateCommentBody", UpdateCommentBodyPayload(CommentID("comment-1"), "x"), "comment-1"},
        {"setCommentStatus", SetCommentStatusPayload(CommentID("comment-2"), CommentStatus::resolved, {}),
         "comment-2"},
        {"addCommentReply", AddCommentReplyPayload(CommentID("comment-3"), {}, "x", {}, {}), "comment-3"},
        {"deleteNode", DeleteNodePayload("d"), "d"},
        {"insertIntoLayout", InsertIntoLayoutPayload("e", "parent", 0), "e"},
        {"moveAfter", MoveAfterPayload("f", "sibling"), "f"},
        {"reparentNode", ReparentNodePayload("g", "parent", 1), "g"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.command.primaryTargetId(), row.expected);
    }
}

// These constructors take no name and must fill in `op` themselves. CreateElementPayload is not in
// the table, because its caller passes the name. An UpdateLayoutPayload built this way is always
// updateLayout, although the reader also produces that case from setLayout, moveNode and
// resizeNode.
TEST(AICommandConvenienceConstructors, SetTheCaseName) {
    const std::vector<std::pair<AICommand, std::string>> rows{
        {CreateNodePayload(DesignNode{}, "p", std::nullopt), "createNode"},
        {CreateSlidePagePayload({}, {}, "S", 1, 1, {}, {}, {}), "createSlidePage"},
        {UpdateLayoutPayload("t", LayoutPatch{}), "updateLayout"},
        {UpdateStylePayload("t", StylePatch{}), "updateStyle"},
        {UpdateTextPayload("t", "x"), "updateText"},
        {UpdateCommentBodyPayload(CommentID("c"), "x"), "updateCommentBody"},
        {SetCommentStatusPayload(CommentID("c"), CommentStatus::open, {}), "setCommentStatus"},
        {AddCommentReplyPayload(CommentID("c"), {}, "x", {}, {}), "addCommentReply"},
        {CreateCommentPayload({}, "x", {}, {}, {}), "createComment"},
        {DeleteNodePayload("n"), "deleteNode"},
        {InsertIntoLayoutPayload("n", "p", 0), "insertIntoLayout"},
        {MoveAfterPayload("n", "m"), "moveAfter"},
        {ReparentNodePayload("n", "p", {}), "reparentNode"},
    };
    for (const auto& [command, name] : rows) {
        EXPECT_EQ(command.op(), name);
    }
}

} // namespace
} // namespace zentik
