/*
 * Writes AI patches to JSON text, reads them back and expects an equal value. One shared list
 * holds a sample of each payload kind and feeds both the round trip and the checks on the written
 * form. Other tests cover payloads with few members, input in flat or shortened form that is
 * written out in full, and numbers that JSON cannot hold. Equality after reading shows nothing is
 * lost, while the checks on the text pin the shape other readers see.
 */
#include "DesignAI/AIPatch.hpp"
#include "PatchTestSupport.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace zentik {
namespace {

// Combines layout, a gradient fill and a tag so that nested parts of a node take part in the round
// trip, not just its id and type.
DesignNode sampleNode() {
    DesignNode node;
    node.id = "badge";
    node.type = NodeType::rect;
    node.name = "Badge";
    node.authored.layout.width = Dimension::fixed(40);
    node.authored.style.fill = Paint::radialGradient({{"#FF0000", 0}, {"#0000FF", 1}}, {0.5, 0.5}, 20);
    node.metadata.tags = {"status"};
    return node;
}

// The order of the returned list matters: it must follow the alternatives of AICommand::Payload.
// One test compares each position with the variant index and another picks operations by number,
// so a new payload kind needs its sample at the matching place and may move those numbers.
std::vector<AICommand> oneOfEachPayload() {
    StyleProperties elementStyle;
    elementStyle.fontSize = 18;
    LayoutProperties elementLayout;
    elementLayout.x = 12.5;
    elementLayout.gap = 4;

    // Shows the states a patched member can have: x is explicitly cleared, y carries a value, and
    // members not named here, such as height, are absent and stay untouched.
    UpdateLayoutPayload layoutUpdate(
        "card", LayoutPatch{
                    .x = NullablePatchValue<double>::unset(),
                    .y = NullablePatchValue<double>::value(-8),
                    .width = Dimension::fixed(320),
                    .padding = Insets(1, 2, 3, 4),
                    .constraints = LayoutConstraints{HorizontalConstraint::center, VerticalConstraint::scale,
                                                     Size{1440, 900}},
                });
    // The op is replaced after construction so that the sample carries an alias, which must
    // survive writing and reading.
    layoutUpdate.op = "moveNode";

    // Several samples hold values that are easy to mistake for absent ones: index 0, a strokeWidth
    // of 0 and an empty text. They must come back as present.
    return {
        CreateNodePayload(sampleNode(), "frame-1", 0),
        CreateElementPayload("createText", NodeType::text, NodeID("title"), "Title", "frame-1", 2,
                             elementLayout, elementStyle, "Hello"),
        CreateSlidePagePayload("slide-2", "slide-2-root", "Slide 2", 1920, 1080, 2040, 0,
                               Paint::linearGradient({{"#000000", 0}}, {0, 0}, {0, 1})),
        layoutUpdate,
        UpdateStylePayload("card",
                           StylePatch{.fill = Paint::solid("#111827"), .strokeWidth = 0, .fontWeight = 700}),
        UpdateTextPayload("title", ""),
        UpdateCommentBodyPayload(CommentID("c-1"), "Reworded"),
        SetCommentStatusPayload(CommentID("c-2"), CommentStatus::resolved, "2024-05-01T10:00:00Z"),
        AddCommentReplyPayload(CommentID("c-3"), "reply-1", "Fixed", "Agent", "2024-05-01T10:00:00Z"),
        CreateCommentPayload(CommentID("critique-1A2B3C4D"), "Contrast is low",
                             CommentAnchor::rectOnNode({1, 2, 30, 40}, "title"), "Zentik Brand Critique",
                             NodeID("page-1")),
        DeleteNodePayload("old"),
        InsertIntoLayoutPayload("badge", "row-1", 1),
        MoveAfterPayload("badge", "title"),
        ReparentNodePayload("badge", "column-1", std::nullopt),
    };
}

TEST(AIPatchRoundTrip, EveryPayloadKindReadsBackEqual) {
    const AIPatch patch{"Polish the hero", oneOfEachPayload()};
    // Fails as soon as the variant gains an alternative that has no sample above.
    ASSERT_EQ(patch.operations.size(), std::variant_size_v<AICommand::Payload>);
    for (std::size_t index = 0; index < patch.operations.size(); ++index) {
        EXPECT_EQ(patch.operations[index].payload.index(), index) << "one sample per case, in case order";
    }
    const std::string text = writeAIPatch(patch);
    EXPECT_EQ(text.find('\n'), std::string::npos) << "the writer is compact";
    EXPECT_EQ(readAIPatch(text), patch);
}

TEST(AIPatchRoundTrip, PayloadsWithOnlyRequiredMembersReadBackEqual) {
    // Empty braces stand for optional members with no value. The layout patch is empty as well,
    // yet its "layout" key is still written as an empty object.
    const AIPatch patch{"Minimal",
                        {CreateSlidePagePayload({}, {}, "S", 1, 1, {}, {}, {}),
                         AddCommentReplyPayload(CommentID("c"), {}, "x", {}, {}),
                         CreateCommentPayload({}, "x", {}, {}, {}), UpdateLayoutPayload("t", LayoutPatch{})}};
    // The exact text: compact, members in key order, doubles written with a decimal point.
    EXPECT_EQ(
        writeAIPatch(patch),
        R"({"operations":[{"height":1.0,"name":"S","op":"createSlidePage","width":1.0},)"
        R"({"body":"x","commentId":{"rawValue":"c"},"op":"addCommentReply"},{"body":"x","op":"createComment"},)"
        R"({"layout":{},"op":"updateLayout","targetId":"t"}],"summary":"Minimal"})");
    const Json written = JsonDocument::parse(writeAIPatch(patch)).value();
    // Comparing whole objects also proves that no extra keys, such as null placeholders, were
    // written.
    EXPECT_EQ(written["operations"][0],
              (Json{{"op", "createSlidePage"}, {"name", "S"}, {"width", 1.0}, {"height", 1.0}}));
    EXPECT_EQ(written["operations"][2], (Json{{"op", "createComment"}, {"body", "x"}}));
    EXPECT_EQ(readAIPatch(writeAIPatch(patch)), patch);
}

TEST(AIPatchWriting, UsesTheFixedForms) {
    const Json written = JsonDocument::parse(writeAIPatch(AIPatch{"s", oneOfEachPayload()})).value();
    const Json& operations = written["operations"];
    // The layout update stays nested under `layout`, keeps its alias and writes the cleared x as null.
    EXPECT_EQ(operations[3]["op"], "moveNode");
    // A flat x beside the op would be a second place for the same value, so only the nested one
    // may exist.
    EXPECT_FALSE(operations[3].contains("x"));
    EXPECT_EQ(operations[3]["layout"]["x"], nullptr);
    EXPECT_EQ(operations[3]["layout"]["y"], -8.0);
    // Comment ids in their object form.
    EXPECT_EQ(operations[6]["commentId"], (Json{{"rawValue", "c-1"}}));
    EXPECT_EQ(operations[8]["commentId"], (Json{{"rawValue", "c-3"}}));
    EXPECT_EQ(operations[8]["replyId"], "reply-1");
    EXPECT_EQ(operations[9]["id"], (Json{{"rawValue", "critique-1A2B3C4D"}}));
    // Optional members that hold nothing are left out, not written as null.
    EXPECT_FALSE(operations[13].contains("index"));
}

TEST(AIPatchWriting, FlatMoveNodeIsWrittenNestedAndReadsBackEqual) {
    // The reader accepts x and y directly on the operation. The null for y means clear it, which
    // differs from leaving y out.
    const AIPatch patch =
        readAIPatch(R"({"summary":"Move","operations":[{"op":"moveNode","targetId":"t","x":10,"y":null}]})");
    const std::string text = writeAIPatch(patch);
    EXPECT_EQ(JsonDocument::parse(text).value()["operations"][0],
              (Json{{"op", "moveNode"}, {"targetId", "t"}, {"layout", Json{{"x", 10.0}, {"y", nullptr}}}}));
    EXPECT_EQ(readAIPatch(text), patch);
}

TEST(AIPatchWriting, AnElementReadWithDefaultsIsWrittenInFull) {
    // Only a name and a parent are given, so the layout and style checked below come from defaults
    // applied while reading.
    const AIPatch patch = readAIPatch(
        R"({"summary":"Add","operations":[{"op":"createFrame","name":"Hero","parentId":"page-1"}]})");
    const Json written = JsonDocument::parse(writeAIPatch(patch)).value()["operations"][0];
    EXPECT_EQ(written["op"], "createFrame");
    EXPECT_EQ(written["type"], "frame");
    // No id was given, and reading does not invent one; the member stays out of the written text.
    EXPECT_FALSE(written.contains("id"));
    // The expected text has integers such as 160 where the writer emits doubles, so this
    // comparison relies on Json treating 160 and 160.0 as equal.
    EXPECT_EQ(
        written["layout"],
        JsonDocument::parse(
            R"({"width":{"kind":"fixed","value":160},"height":{"kind":"fixed","value":96},)"
            R"("positioning":"inFlow","direction":"freeform","padding":{"top":0,"leading":0,"bottom":0,)"
            R"("trailing":0},"gap":0,"alignItems":"start","justifyContent":"start",)"
            R"("constraints":{"horizontal":"left","vertical":"top"}})")
            .value());
    EXPECT_EQ(written["style"],
              JsonDocument::parse(R"({"fill":"#FFFFFF","stroke":"#E5E7EB","strokeWidth":1,"opacity":1,)"
                                  R"("cornerRadius":8,"effects":[]})")
                  .value());
    // Reading the full form must not apply the defaults again in a way that changes the patch.
    EXPECT_EQ(readAIPatch(writeAIPatch(patch)), patch);
}

// JSON has no form for infinity or NaN. Writing null instead would change the meaning, because a
// null x in a layout reads back as a request to clear it.
TEST(AIPatchWriting, NonFiniteNumbersFailInsteadOfWritingNull) {
    const double infinity = std::numeric_limits<double>::infinity();
    // The rows reach the writer by different routes: an optional layout number, a required page
    // width, and a value wrapped in NullablePatchValue.
    const std::vector<AICommand> rows{
        UpdateLayoutPayload("t", LayoutPatch{.gap = infinity}),
        CreateSlidePagePayload({}, {}, "S", std::numeric_limits<double>::quiet_NaN(), 1, {}, {}, {}),
        UpdateLayoutPayload("t", LayoutPatch{.x = NullablePatchValue<double>::value(-infinity)}),
    };
    for (const AICommand& command : rows) {
        SCOPED_TRACE(command.op());
        EXPECT_THROW((void)writeAIPatch(AIPatch{"s", {command}}), JsonWriteError);
    }
}

} // namespace
} // namespace zentik
