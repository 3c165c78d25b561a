/*
 * Checks how operation objects in a patch become typed payloads: which defaults are filled in,
 * which forms of a member are accepted, and which error a bad member gives. Most tests pass one
 * operation to readPayload or operationFailure, which wrap it in a patch, dump that to text and
 * read it back, so the `op` name picks the payload case just as it does for a full patch. The
 * former returns the payload, the latter the read error. Expected layouts and styles are built by
 * the helpers at the top and compared as whole values.
 */
#include "DesignAI/AIPatch.hpp"
#include "DesignAI/AIPatchError.hpp"
#include "DesignAI/PatchValidation.hpp"
#include "PatchTestSupport.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::firstOperationPath;
using test_support::operationFailure;
using test_support::readPayload;

// Starts from a default LayoutProperties, so a field not named here, such as x or y, keeps its
// default in the expected value too.
LayoutProperties sizedLayout(Dimension width, Dimension height, LayoutDirection direction, double padding,
                             double gap) {
    LayoutProperties layout;
    layout.width = width;
    layout.height = height;
    layout.direction = direction;
    layout.padding = Insets(padding);
    layout.gap = gap;
    return layout;
}

// Expected for frame, ellipse, group, card and button: a fixed 160 by 96 box with no padding or
// gap.
const LayoutProperties boxLayout =
    sizedLayout(Dimension::fixed(160), Dimension::fixed(96), LayoutDirection::freeform, 0, 0);
// Rows hug their content on both axes, with padding 16 and gap 12.
const LayoutProperties rowLayout =
    sizedLayout(Dimension::hug(), Dimension::hug(), LayoutDirection::row, 16, 12);
// Differs from rowLayout in direction alone, so direction is what tells the two defaults apart
// when `op` and `type` disagree.
const LayoutProperties columnLayout =
    sizedLayout(Dimension::hug(), Dimension::hug(), LayoutDirection::column, 16, 12);
// Text hugs its content like a row, but is freeform with neither padding nor gap.
const LayoutProperties textLayout =
    sizedLayout(Dimension::hug(), Dimension::hug(), LayoutDirection::freeform, 0, 0);

// Expected for row, column and frame elements. Cards and buttons do not get this style; they take
// plainStyle().
StyleProperties containerStyle() {
    StyleProperties style;
    style.fill = Paint::solid("#FFFFFF");
    style.stroke = Paint::solid("#E5E7EB");
    style.strokeWidth = 1;
    style.cornerRadius = 8;
    return style;
}

// The text default sets fontSize 24 and weight 600, which makes it easy to see when a given style
// has replaced it.
StyleProperties textStyle() {
    StyleProperties style;
    style.fill = Paint::solid("#000000");
    style.strokeWidth = 0;
    style.fontSize = 24;
    style.fontWeight = 600;
    return style;
}

// Expected for ellipse, group, card and button: a white fill and a stroke width of 0, with no
// stroke paint or corner radius set.
StyleProperties plainStyle() {
    StyleProperties style;
    style.fill = Paint::solid("#FFFFFF");
    style.strokeWidth = 0;
    return style;
}

// One operation and the element it must read into. extraMembers holds what the row varies; the
// loop below adds the members common to the rows.
struct ElementRow {
    std::string name;
    Json extraMembers; // beside op, name and parentId
    std::string op;
    NodeType type;
    LayoutProperties layout;
    StyleProperties style;
};

// The type comes from `type` when that is given and not null, otherwise from the op name;
// createElement without a type means a frame. The resulting type, not the op, then picks the
// default layout and style: createRow with type column gets the column layout.
TEST(CreateElementReading, FillsInTheDefaultsOfTheType) {
    // A given style replaces the default whole. With just fontSize 18 in the JSON, the result has
    // no black fill, no stroke width 0 and no weight 600 from textStyle().
    StyleProperties fontSizeOnly;
    fontSizeOnly.fontSize = 18;
    // The same holds for layout: a row given just gap 8 loses the hug sizes, the row direction and
    // the padding of 16.
    LayoutProperties gapOnly;
    gapOnly.gap = 8;
    const std::vector<ElementRow> rows{
        {"row", Json::object(), "createRow", NodeType::row, rowLayout, containerStyle()},
        {"column", Json::object(), "createColumn", NodeType::column, columnLayout, containerStyle()},
        {"text", Json::object(), "createText", NodeType::text, textLayout, textStyle()},
        {"frame without type", Json::object(), "createElement", NodeType::frame, boxLayout, containerStyle()},
        {"createFrame", Json::object(), "createFrame", NodeType::frame, boxLayout, containerStyle()},
        {"ellipse", Json{{"type", "ellipse"}}, "createElement", NodeType::ellipse, boxLayout, plainStyle()},
        {"group", Json{{"type", "group"}}, "createElement", NodeType::group, boxLayout, plainStyle()},
        {"card", Json{{"type", "card"}}, "createElement", NodeType::card, boxLayout, plainStyle()},
        {"button", Json{{"type", "button"}}, "createElement", NodeType::button, boxLayout, plainStyle()},
        {"createRow with type column", Json{{"type", "column"}}, "createRow", NodeType::column, columnLayout,
         containerStyle()},
        {"null type, layout and style", Json{{"type", nullptr}, {"layout", nullptr}, {"style", nullptr}},
         "createRow", NodeType::row, rowLayout, containerStyle()},
        {"style with only fontSize", Json{{"style", Json{{"fontSize", 18}}}}, "createText", NodeType::text,
         textLayout, fontSizeOnly},
        {"layout with only gap", Json{{"layout", Json{{"gap", 8}}}}, "createRow", NodeType::row, gapOnly,
         containerStyle()},
    };
    for (const ElementRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Works on a copy, so the table row stays as written and the common members are added
        // beside its own.
        Json operation = row.extraMembers;
        operation["op"] = row.op;
        operation["name"] = "Element";
        operation["parentId"] = "frame-1";
        const auto element = readPayload<CreateElementPayload>(operation);
        EXPECT_EQ(element.op, row.op);
        EXPECT_EQ(element.type, row.type);
        EXPECT_EQ(element.layout, row.layout);
        EXPECT_EQ(element.style, row.style);
        // None of the rows supplies these members, so they must stay empty; even createText does
        // not invent a text.
        EXPECT_EQ(element.id, std::nullopt);
        EXPECT_EQ(element.index, std::nullopt);
        EXPECT_EQ(element.text, std::nullopt);
    }
}

// Decodes an object without `op`, which a patch could not select a case by. The name passed in
// becomes the op and also decides the type, so "createColumn" gives a column; fromJSON passes no
// name and ends at createElement and frame.
TEST(CreateElementReading, OpDefaultsToTheNameGivenAndThenToCreateElement) {
    const Json members{{"name", "Box"}, {"parentId", "p"}};
    const JsonReader reader(members);
    EXPECT_EQ(decodeCreateElementPayload(reader, "createColumn").op, "createColumn");
    EXPECT_EQ(decodeCreateElementPayload(reader, "createColumn").type, NodeType::column);
    EXPECT_EQ(fromJSON<CreateElementPayload>(reader).op, "createElement");
    EXPECT_EQ(fromJSON<CreateElementPayload>(reader).type, NodeType::frame);
}

// Counterpart of the nullopt checks in the defaults test: id, index and text come through when the
// operation has them.
TEST(CreateElementReading, ReadsTheMembersItNames) {
    const auto element = readPayload<CreateElementPayload>(Json{{"op", "createText"},
                                                                {"id", "title"},
                                                                {"name", "Title"},
                                                                {"parentId", "p"},
                                                                {"index", 2},
                                                                {"text", "Hello"}});
    EXPECT_EQ(element.id, NodeID("title"));
    EXPECT_EQ(element.index, 2);
    EXPECT_EQ(element.text, "Hello");
}

// A layout patch may stand under `layout` or directly beside `op` and `targetId`. The two forms
// are alternatives and are not merged.
TEST(UpdateLayoutReading, FlatNestedAndEmptyForms) {
    const auto flat = readPayload<UpdateLayoutPayload>(
        Json{{"op", "moveNode"}, {"targetId", "t"}, {"x", 10}, {"y", nullptr}});
    EXPECT_EQ(flat.op, "moveNode");
    EXPECT_EQ(flat.targetId, NodeID("t"));
    // A number becomes value(10), while a null y is read as unset() and not refused as a wrong
    // type.
    EXPECT_EQ(flat.layout, (LayoutPatch{.x = NullablePatchValue<double>::value(10),
                                        .y = NullablePatchValue<double>::unset()}));

    // Once `layout` is an object, the keys beside it are ignored: the result holds gap 4 and the x
    // of 5 is dropped.
    const auto nested = readPayload<UpdateLayoutPayload>(
        Json{{"op", "updateLayout"}, {"targetId", "t"}, {"layout", Json{{"gap", 4}}}, {"x", 5}});
    EXPECT_EQ(nested.layout, LayoutPatch{.gap = 4});

    // A null `layout` counts as absent: the keys beside it are the patch.
    const auto nullNested = readPayload<UpdateLayoutPayload>(Json{
        {"op", "resizeNode"}, {"targetId", "t"}, {"layout", nullptr}, {"width", Json{{"kind", "fill"}}}});
    EXPECT_EQ(nullNested.layout, LayoutPatch{.width = Dimension::fill()});

    // Reading accepts an operation with no layout keys at all. Refusing the empty patch is left to
    // validate, which runs as a separate step and needs the target id for its message.
    const auto empty = readPayload<UpdateLayoutPayload>(Json{{"op", "setLayout"}, {"targetId", "t"}});
    EXPECT_TRUE(empty.layout.isEmpty());
    try {
        validate(empty.layout, empty.targetId);
        ADD_FAILURE() << "an empty layout patch passed validation";
    } catch (const AIPatchError& error) {
        EXPECT_STREQ(error.what(),
                     "AI patch has invalid layout for 't': layout patch must set at least one field.");
    }
}

// The path depends on the kind of failure. For a missing key it names the object that lacks the
// key, and key() gives the key; for a bad value it leads to the member itself, and key() is empty.
TEST(PayloadReading, MemberErrorsNameTheMember) {
    struct Row {
        std::string name;
        Json operation;
        JsonReadErrorKind kind;
        JsonPath path;
        std::optional<std::string> missingKey;
    };
    // Path of the whole operation, operations[0], expected when a key is missing from the
    // operation object itself.
    const JsonPath operation{std::string("operations"), std::size_t{0}};
    const Json solidObject{{"kind", "solid"}, {"color", "#FFFFFF"}};
    // Some rows hold less obvious rules. updateStyle has no flat form, so a top-level fill leaves
    // `style` missing. 18446744073709551615 is 2^64 - 1, above the Int64 maximum of 2^63 - 1. A
    // text that is present but null gives missingValue, not missingKey. In the createElement row
    // without a name, parentId is wrong as well, but name is read first and so decides the error.
    const std::vector<Row> rows{
        {"style keys at the top level", Json{{"op", "updateStyle"}, {"targetId", "t"}, {"fill", "#FFFFFF"}},
         JsonReadErrorKind::missingKey, operation, "style"},
        {"x as text",
         Json{{"op", "moveNode"}, {"targetId", "t"}, {"x", "10"}},
         JsonReadErrorKind::typeMismatch,
         firstOperationPath("x"),
         {}},
        {"insertIntoLayout without index",
         Json{{"op", "insertIntoLayout"}, {"nodeId", "n"}, {"targetParentId", "p"}},
         JsonReadErrorKind::missingKey, operation, "index"},
        {"fractional index",
         Json{{"op", "reparentNode"}, {"nodeId", "n"}, {"targetParentId", "p"}, {"index", 1.5}},
         JsonReadErrorKind::typeMismatch,
         firstOperationPath("index"),
         {}},
        {"index beyond Int64",
         Json{{"op", "insertIntoLayout"},
              {"nodeId", "n"},
              {"targetParentId", "p"},
              {"index", 18446744073709551615ull}},
         JsonReadErrorKind::typeMismatch,
         firstOperationPath("index"),
         {}},
        {"createComment id as a string",
         Json{{"op", "createComment"}, {"id", "c1"}, {"body", "Hi"}},
         JsonReadErrorKind::typeMismatch,
         firstOperationPath("id"),
         {}},
        {"commentId object without rawValue",
         Json{{"op", "updateCommentBody"}, {"commentId", Json{{"raw", "c1"}}}, {"body", "x"}},
         JsonReadErrorKind::missingKey, firstOperationPath("commentId"), "rawValue"},
        {"commentId absent", Json{{"op", "setCommentStatus"}, {"status", "open"}},
         JsonReadErrorKind::missingKey, operation, "commentId"},
        {"unknown status",
         Json{{"op", "setCommentStatus"}, {"commentId", "c1"}, {"status", "done"}},
         JsonReadErrorKind::dataCorrupted,
         firstOperationPath("status"),
         {}},
        {"slide page without width", Json{{"op", "createSlidePage"}, {"name", "S"}, {"height", 10}},
         JsonReadErrorKind::missingKey, operation, "width"},
        {"first failing member decides: name before parentId", Json{{"op", "createElement"}, {"parentId", 3}},
         JsonReadErrorKind::missingKey, operation, "name"},
        {"unknown element type",
         Json{{"op", "createElement"}, {"type", "widget"}, {"name", "W"}, {"parentId", "p"}},
         JsonReadErrorKind::dataCorrupted,
         firstOperationPath("type"),
         {}},
        {"text member null",
         Json{{"op", "updateText"}, {"targetId", "t"}, {"text", nullptr}},
         JsonReadErrorKind::missingValue,
         firstOperationPath("text"),
         {}},
        {"solid paint object",
         Json{{"op", "updateStyle"}, {"targetId", "t"}, {"style", Json{{"fill", solidObject}}}},
         JsonReadErrorKind::typeMismatch,
         JsonPath{std::string("operations"), std::size_t{0}, std::string("style"), std::string("fill")},
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto error = operationFailure(row.operation);
        // Without an error the lines below would dereference an empty optional. ASSERT leaves the
        // whole test, so later rows do not run after such a failure.
        ASSERT_TRUE(error);
        EXPECT_EQ(error->errorCase(), row.kind);
        EXPECT_EQ(error->path(), row.path);
        EXPECT_EQ(error->key(), row.missingKey);
    }
}

// Here the paint object sits in the slide's own `fill`, not inside a `style`, and the wording of
// the error is checked; the table above checks kind and path for the nested case.
TEST(PayloadReading, SolidPaintObjectsAreRefusedWithTheDocumentSentence) {
    const auto error = operationFailure(Json{{"op", "createSlidePage"},
                                             {"name", "S"},
                                             {"width", 1},
                                             {"height", 1},
                                             {"fill", Json{{"kind", "solid"}, {"color", "#FFFFFF"}}}});
    ASSERT_TRUE(error);
    EXPECT_EQ(error->explanation(), "Solid colors must be encoded as plain strings, not paint objects.");
}

// A number counts as an index by its value, not its spelling: 3.0 reads as 3, while 1.5 is a type
// mismatch in the table above.
TEST(PayloadReading, IndexesAreIntegral) {
    EXPECT_EQ(readPayload<InsertIntoLayoutPayload>(
                  Json{{"op", "insertIntoLayout"}, {"nodeId", "n"}, {"targetParentId", "p"}, {"index", 3.0}})
                  .index,
              3);
    // For reparentNode the index is optional, and absent and null both read as nullopt.
    // insertIntoLayout requires it, as its missingKey row shows.
    EXPECT_EQ(readPayload<ReparentNodePayload>(
                  Json{{"op", "reparentNode"}, {"nodeId", "n"}, {"targetParentId", "p"}})
                  .index,
              std::nullopt);
    EXPECT_EQ(readPayload<ReparentNodePayload>(
                  Json{{"op", "reparentNode"}, {"nodeId", "n"}, {"targetParentId", "p"}, {"index", nullptr}})
                  .index,
              std::nullopt);
}

// A comment id may be written as "comment-1" or as an object with `rawValue`, and both must give
// equal commands.
TEST(CommentIdReading, PlainStringAndObjectFormsReadEqual) {
    // These leave out commentId, which the loop adds in each form. Otherwise they are complete, so
    // the form of the id is the one thing that varies.
    const std::vector<Json> operations{
        Json{{"op", "updateCommentBody"}, {"body", "New body"}},
        Json{{"op", "setCommentStatus"}, {"status", "resolved"}, {"resolvedAt", "2024-05-01T10:00:00Z"}},
        Json{{"op", "addCommentReply"}, {"replyId", "r-7"}, {"body", "Thanks"}},
    };
    for (const Json& base : operations) {
        SCOPED_TRACE(base.dump());
        Json plain = base;
        plain["commentId"] = "comment-1";
        Json object = base;
        object["commentId"] = Json{{"rawValue", "comment-1"}};
        // Reads the command rather than a payload, because the payload type differs from one base
        // operation to the next.
        const AICommand fromPlain = test_support::readOperation(plain);
        EXPECT_EQ(fromPlain, test_support::readOperation(object));
        // For these commands the primary target is the comment's id, expressed as a NodeID.
        EXPECT_EQ(fromPlain.primaryTargetId(), NodeID("comment-1"));
    }
    const auto reply = readPayload<AddCommentReplyPayload>(
        Json{{"op", "addCommentReply"}, {"commentId", "c"}, {"replyId", "r-7"}, {"body", "Thanks"}});
    EXPECT_EQ(reply.replyId, "r-7");
    // The id of createComment is stricter than commentId: it takes the object form, while a plain
    // string is the type mismatch shown in the error table.
    const auto created = readPayload<CreateCommentPayload>(
        Json{{"op", "createComment"}, {"id", Json{{"rawValue", "c2"}}}, {"body", "Hi"}});
    EXPECT_EQ(created.id, CommentID("c2"));
}

} // namespace
} // namespace zentik
