/*
 * Checks that style and layout values meet the same rules whether they arrive in an AI patch or in
 * an editor command. The same change is sent down both roads: as JSON through the processor's
 * preview, and as a command through a CommandBus. Refusals are compared by their full text,
 * accepted changes by the resulting documents. Later tests cover values that only the commands
 * refuse in their own words, nodes a patch creates, which of two faults is reported first, and
 * image crops. The bus is made anew for each case, so no case inherits another's document or undo
 * history.
 */
#include "DesignCommands/CommandBus.hpp"
#include "DesignCommands/CommandErrors.hpp"
#include "DesignCommands/NodeCommands.hpp"
#include "ProcessorTestSupport.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zentik {
namespace {

using namespace test_support;

// page-1 (1080 × 1350) > box (rect), label (text, 16 pt).
DesignDocument boxAndLabel() {
    // The rows below aim font values at label and strokes, corners, spacing and sizes at box, so
    // each value is put on a node where it makes sense. The page's two children also set the range
    // for the insertion index tests.
    DesignDocument document = pageWithFrames({});
    attach(document, NodeID("page-1"), makeNode("box", NodeType::rect));
    DesignNode label = makeNode("label", NodeType::text);
    label.authored.text = "Hello";
    label.authored.style.fontSize = 16;
    attach(document, NodeID("page-1"), label);
    return document;
}

using Change = std::variant<StylePatch, LayoutPatch>;

// The agent's road: one patch operation that makes the change.
Json patchOperation(const std::string& targetId, const Change& change) {
    // A Change holds either a style or a layout patch, so when this test fails the std::get
    // further down cannot throw. A third kind of change would need its own branch here and in
    // editorCommand.
    if (const auto* style = std::get_if<StylePatch>(&change)) {
        return {{"op", "updateStyle"}, {"targetId", targetId}, {"style", toJSON(*style)}};
    }
    return {
        {"op", "updateLayout"}, {"targetId", targetId}, {"layout", toJSON(std::get<LayoutPatch>(change))}};
}

// The editor's road: the whole style or layout with the change made, as the inspector hands it over.
AnyEditorCommand editorCommand(const DesignDocument& document, const std::string& targetId,
                               const Change& change) {
    // The target must exist, since the result of find is dereferenced without a check. The node's
    // present values are needed because the command takes a complete style or layout: for an
    // opacity of 3 it gets box's stored style with the patch laid over it.
    const DesignNode& node = *document.find(NodeID(targetId));
    if (const auto* style = std::get_if<StylePatch>(&change)) {
        return UpdateStyleCommand(NodeID(targetId), style->merged(node.authored.style));
    }
    return UpdateLayoutCommand(NodeID(targetId), std::get<LayoutPatch>(change).merged(node.authored.layout));
}

// Both roads refuse a value that breaks a style or layout rule with the same reason, and neither changes
// the document.
TEST(EditingRoadRules, PatchesAndEditorCommandsRefuseTheSameValuesForTheSameReason) {
    // The largest 64-bit integer shows that the upper limit for weights is checked on the whole
    // range of the type, not just on values a person might type.
    constexpr std::int64_t largestWeight = std::numeric_limits<std::int64_t>::max();
    struct Row {
        std::string name;
        std::string targetId;
        Change change;
        std::string reason;
        // The editor's text where the command keeps a refusal of its own.
        std::optional<std::string> editorText;
    };
    // Gap and padding are the two cases where the command answers with its own sentence and not
    // with the rule's reason. Rows that leave editorText out expect the common sentence, so only
    // these two need it.
    const std::string spacingRefusal = "Node 'box' cannot be used for this command.";
    const std::vector<Row> rows{
        {"negative font size", "label", StylePatch{.fontSize = -5}, "fontSize must be greater than 0."},
        {"huge font size", "label", StylePatch{.fontSize = 1e300},
         "fontSize must be less than or equal to 1000000."},
        {"huge font weight", "label", StylePatch{.fontWeight = largestWeight},
         "fontWeight must be less than or equal to 1000."},
        {"weight 0", "label", StylePatch{.fontWeight = 0}, "fontWeight must be greater than 0."},
        {"opacity 3", "box", StylePatch{.opacity = 3}, "opacity must be between 0 and 1."},
        {"negative stroke width", "box", StylePatch{.strokeWidth = -2},
         "strokeWidth must be greater than or equal to 0."},
        {"huge stroke width", "box", StylePatch{.strokeWidth = 1e300},
         "strokeWidth must be less than or equal to 1000000."},
        {"negative radius", "box", StylePatch{.cornerRadius = -1},
         "cornerRadius must be greater than or equal to 0."},
        {"huge width", "box", LayoutPatch{.width = Dimension::fixed(1e300)},
         "width fixed value must be less than or equal to 1000000."},
        {"width 0", "box", LayoutPatch{.width = Dimension::fixed(0)},
         "width fixed value must be greater than 0."},
        {"negative height", "box", LayoutPatch{.height = Dimension::fixed(-20)},
         "height fixed value must be greater than 0."},
        {"negative gap", "box", LayoutPatch{.gap = -5}, "gap must be greater than or equal to 0.",
         spacingRefusal},
        {"negative padding", "box", LayoutPatch{.padding = Insets(-1)},
         "padding values must be greater than or equal to 0.", spacingRefusal},
    };
    const DesignDocument document = boxAndLabel();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const bool isStyle = std::holds_alternative<StylePatch>(row.change);
        const std::string op = isStyle ? "updateStyle" : "updateLayout";
        const std::string kind = isStyle ? "style" : "layout";
        // For the row "opacity 3" this expects: AI patch operation 0 'updateStyle' failed for
        // 'box': AI patch has invalid style for 'box': opacity must be between 0 and 1. The reason
        // at the end is the part shared with the editor's text below.
        EXPECT_EQ(errorText([&] {
                      fixedProcessor().preview(
                          patchOf(Json::array({patchOperation(row.targetId, row.change)})), document);
                  }),
                  "AI patch operation 0 '" + op + "' failed for '" + row.targetId +
                      "': AI patch has invalid " + kind + " for '" + row.targetId + "': " + row.reason);

        // The editor's text wraps the same reason differently: Node 'box' has invalid style.
        // opacity must be between 0 and 1. Where a row brings an editorText, that replaces the
        // whole sentence.
        CommandBus bus(document);
        EXPECT_EQ(
            errorText([&] { bus.dispatch(editorCommand(document, row.targetId, row.change)); }),
            row.editorText.value_or("Node '" + row.targetId + "' has invalid " + kind + ". " + row.reason));
        EXPECT_EQ(bus.document(), document);
        // A refused command must not leave an undo step either, or the user could undo something
        // that never happened.
        EXPECT_FALSE(bus.canUndo());
    }
}

// Values inside the rules pass both roads, the largest allowed ones included.
TEST(EditingRoadRules, ValuesInsideTheRulesPassBothRoads) {
    // Sits right on the limits: 1000000 for sizes and stroke width, 1 and 1000 for weights. The
    // height of 0.5 shows that a fixed side only has to be above 0 and need not be a whole unit.
    // The page takes fill and hug, which carry no number for the fixed value rules to judge.
    const std::vector<std::pair<std::string, Change>> rows{
        {"label", StylePatch{.fontSize = 1'000'000, .fontWeight = 1000}},
        {"label", StylePatch{.fontWeight = 1}},
        {"box", StylePatch{.strokeWidth = 1'000'000}},
        {"box", LayoutPatch{.width = Dimension::fixed(1'000'000), .height = Dimension::fixed(0.5)}},
        {"page-1", LayoutPatch{.width = Dimension::fill(), .height = Dimension::hug()}},
    };
    const DesignDocument document = boxAndLabel();
    for (const auto& [targetId, change] : rows) {
        SCOPED_TRACE(targetId);
        const DesignDocument patched =
            fixedProcessor().preview(patchOf(Json::array({patchOperation(targetId, change)})), document);
        CommandBus bus(document);
        bus.dispatch(editorCommand(document, targetId, change));
        // Passing is not enough; both roads must also arrive at the same document, so merging on
        // the patch side and merging for the editor have to agree on the fields that were not
        // changed.
        EXPECT_EQ(bus.document(), patched);
    }
}

// A page with a fixed side of 0 or less has nothing to draw and fails every workspace check. The agent's
// patch is refused by its width rule as before; the editor's command names the page.
TEST(EditingRoadRules, APageKeepsAPositiveSize) {
    // Each change sets just one side, so the page's other side keeps its good size and cannot be
    // the cause of the refusal.
    const DesignDocument document = boxAndLabel();
    for (const LayoutPatch& change :
         {LayoutPatch{.width = Dimension::fixed(0)}, LayoutPatch{.height = Dimension::fixed(-100)}}) {
        // Asks whether the patch sets a width at all, not whether the width is above 0. The first
        // change therefore counts as "width" although its value is 0.
        const std::string side = change.width ? "width" : "height";
        SCOPED_TRACE(side);
        EXPECT_EQ(errorText([&] {
                      fixedProcessor().preview(patchOf(Json::array({patchOperation("page-1", change)})),
                                               document);
                  }),
                  "AI patch operation 0 'updateLayout' failed for 'page-1': AI patch has invalid layout for "
                  "'page-1': " +
                      side + " fixed value must be greater than 0.");

        CommandBus bus(document);
        // Caught by type and not through errorText, because the error's value matters as well as
        // its words: pageSizeNotPositive with the page's id. For the same width on box the command
        // would give the ordinary "invalid layout" sentence instead.
        try {
            bus.dispatch(editorCommand(document, "page-1", change));
            ADD_FAILURE() << "no error";
        } catch (const CommandError& error) {
            EXPECT_EQ(error, CommandError::pageSizeNotPositive(NodeID("page-1")));
            EXPECT_STREQ(error.what(), "Page 'page-1' has non-positive resolved size.");
        }
        EXPECT_EQ(bus.document(), document);
    }
}

// The editing commands over the values every road must refuse: each keeps the refusal its command fixes (a
// spacing or stroke width below 0 or NaN makes the node unusable for the command), and the rule book's text
// where the command has none.
TEST(EditingRoadRules, EditorCommandsRefuseWithTheirOwnTexts) {
    // Every ordering comparison with NaN is false, so a plain "below 0" check lets it through.
    // That is why NaN gets rows of its own next to the negative numbers.
    const double notANumber = std::numeric_limits<double>::quiet_NaN();
    const DesignDocument document = boxAndLabel();
    // Copies the stored layout, lets the caller spoil one field of the copy and wraps it in a
    // command. The document itself is only read, so the later comparison with it stays meaningful.
    // The style helper below works the same way.
    const auto layout = [&](const std::string& id, auto change) {
        LayoutProperties result = document.find(NodeID(id))->authored.layout;
        change(result);
        return AnyEditorCommand(UpdateLayoutCommand(NodeID(id), result));
    };
    const auto style = [&](const std::string& id, auto change) {
        StyleProperties result = document.find(NodeID(id))->authored.style;
        change(result);
        return AnyEditorCommand(UpdateStyleCommand(NodeID(id), result));
    };
    // The command is held as an AnyEditorCommand so that layout, style and stroke commands fit in
    // one table and go through the same loop.
    struct Row {
        std::string name;
        AnyEditorCommand command;
        std::string text;
    };
    // The same kind of fault can get different words. A stroke width of -1 makes the node unusable
    // for the command, while 2e6 gets the rule's text; a NaN width has a sentence about numbers
    // that are not finite. The page row is 2e6 wide, which is positive, so it meets the upper
    // limit and not the page's own size rule.
    const std::vector<Row> rows{
        {"gap -1", layout("box", [](LayoutProperties& l) { l.gap = -1; }),
         "Node 'box' cannot be used for this command."},
        {"padding -0.5", layout("box", [](LayoutProperties& l) { l.padding.leading = -0.5; }),
         "Node 'box' cannot be used for this command."},
        {"gap NaN", layout("box", [&](LayoutProperties& l) { l.gap = notANumber; }),
         "Node 'box' cannot be used for this command."},
        {"padding NaN", layout("box", [&](LayoutProperties& l) { l.padding.top = notANumber; }),
         "Node 'box' cannot be used for this command."},
        {"width NaN", layout("box", [&](LayoutProperties& l) { l.width = Dimension::fixed(notANumber); }),
         "Node 'box' cannot hold a number that is infinite or not a number."},
        {"opacity 5", style("box", [](StyleProperties& s) { s.opacity = 5; }),
         "Node 'box' has invalid style. opacity must be between 0 and 1."},
        {"font size 1e12", style("label", [](StyleProperties& s) { s.fontSize = 1e12; }),
         "Node 'label' has invalid style. fontSize must be less than or equal to 1000000."},
        {"fixed width 0", layout("box", [](LayoutProperties& l) { l.width = Dimension::fixed(0); }),
         "Node 'box' has invalid layout. width fixed value must be greater than 0."},
        {"fixed width 1e12", layout("box", [](LayoutProperties& l) { l.width = Dimension::fixed(1e12); }),
         "Node 'box' has invalid layout. width fixed value must be less than or equal to 1000000."},
        {"stroke width 2e6", UpdateStrokeCommand(NodeID("box"), std::nullopt, 2e6),
         "Node 'box' has invalid style. strokeWidth must be less than or equal to 1000000."},
        {"stroke width -1", UpdateStrokeCommand(NodeID("box"), std::nullopt, -1),
         "Node 'box' cannot be used for this command."},
        {"stroke width NaN", UpdateStrokeCommand(NodeID("box"), std::nullopt, notANumber),
         "Node 'box' cannot be used for this command."},
        {"page width 2e6", layout("page-1", [](LayoutProperties& l) { l.width = Dimension::fixed(2e6); }),
         "Node 'page-1' has invalid layout. width fixed value must be less than or equal to 1000000."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CommandBus bus(document);
        EXPECT_EQ(errorText([&] { bus.dispatch(row.command); }), row.text);
        EXPECT_EQ(bus.document(), document);
    }
}

// What a patch creates meets the rules of what it updates, with the patch road's texts: the node named is the
// one being created, the target the parent it goes under.
TEST(EditingRoadRules, PatchCreationsRefuseWhatUpdatesRefuse) {
    // Uses the id as the name too, to keep the rows short. The keys in extra are added at the top
    // level of the operation, which is where style and layout belong for these ops.
    const auto element = [](const std::string& op, const std::string& id, Json extra) {
        Json operation{{"op", op}, {"id", id}, {"name", id}, {"parentId", "page-1"}};
        operation.update(extra);
        return operation;
    };
    // createNode carries a whole node, so the helper starts from the JSON of a sound rect and lays
    // the faulty values over its authored part. Everything else in the node is valid, which leaves
    // one fault for each row.
    const auto node = [](Json authored) {
        DesignNode created = makeNode("made", NodeType::rect);
        Json nodeJSON = toJSON(created);
        nodeJSON["authored"].update(authored);
        return Json{{"op", "createNode"}, {"node", nodeJSON}, {"parentId", "page-1"}};
    };
    const auto fixed = [](double value) { return Json{{"kind", "fixed"}, {"value", value}}; };
    // Ends with an open quote: each row goes on with the op's name and closes it. The index is 0
    // in all of them because each patch holds one operation.
    const std::string prefix = "AI patch operation 0 '";
    struct Row {
        std::string name;
        Json operation;
        std::string text;
    };
    // In the first row the outer sentence names page-1, the parent, and the inner one names f, the
    // frame that would have been created. createSlidePage goes under no parent, so its text has no
    // "for" part, and its width fault is reported as an invalid payload instead of an invalid
    // layout.
    const std::vector<Row> rows{
        {"gap -1", element("createFrame", "f", {{"layout", {{"gap", -1}}}}),
         prefix +
             "createFrame' failed for 'page-1': AI patch has invalid layout for 'f': gap must be greater "
             "than or equal to 0."},
        {"padding -0.5",
         element(
             "createElement", "e",
             {{"layout", {{"padding", {{"top", 0}, {"leading", -0.5}, {"bottom", 0}, {"trailing", 0}}}}}}),
         prefix + "createElement' failed for 'page-1': AI patch has invalid layout for 'e': padding values "
                  "must be greater than or equal to 0."},
        {"opacity 5", element("createFrame", "f", {{"style", {{"opacity", 5}}}}),
         prefix + "createFrame' failed for 'page-1': AI patch has invalid style for 'f': opacity must be "
                  "between 0 and 1."},
        {"font size 1e12", element("createText", "t", {{"style", {{"fontSize", 1e12}}}}),
         prefix +
             "createText' failed for 'page-1': AI patch has invalid style for 't': fontSize must be less "
             "than or equal to 1000000."},
        {"fixed width 0", element("createFrame", "f", {{"layout", {{"width", fixed(0)}}}}),
         prefix + "createFrame' failed for 'page-1': AI patch has invalid layout for 'f': width fixed value "
                  "must be greater than 0."},
        {"fixed width 1e12", element("createFrame", "f", {{"layout", {{"width", fixed(1e12)}}}}),
         prefix + "createFrame' failed for 'page-1': AI patch has invalid layout for 'f': width fixed value "
                  "must be less than or equal to 1000000."},
        {"stroke width 2e6", element("createFrame", "f", {{"style", {{"strokeWidth", 2e6}}}}),
         prefix + "createFrame' failed for 'page-1': AI patch has invalid style for 'f': strokeWidth must be "
                  "less than or equal to 1000000."},
        {"createNode opacity 5", node({{"style", {{"opacity", 5}}}}),
         prefix + "createNode' failed for 'page-1': AI patch has invalid style for 'made': opacity must be "
                  "between 0 and 1."},
        {"createNode fixed width 1e12", node({{"layout", {{"width", fixed(1e12)}}}}),
         prefix +
             "createNode' failed for 'page-1': AI patch has invalid layout for 'made': width fixed value "
             "must be less than or equal to 1000000."},
        {"slide width 2e6",
         Json{{"op", "createSlidePage"}, {"name", "Slide"}, {"width", 2e6}, {"height", 1080}},
         prefix + "createSlidePage' failed: AI patch has invalid payload for 'createSlidePage': width fixed "
                  "value must be less than or equal to 1000000."},
    };
    const DesignDocument document = boxAndLabel();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(
            errorText([&] { fixedProcessor().preview(patchOf(Json::array({row.operation})), document); }),
            row.text);
    }
}

// A creation with two faults reports the one its operation refuses first (a missing or unusable parent, a
// taken id, an index out of range), never the value rule that would only apply to a node it could create.
TEST(EditingRoadRules, ACreationsOwnRefusalComesBeforeTheValueRules) {
    // Like the helper in the test before, but id, parent and index can be chosen, so a row can
    // break the placement and a value at once. The index is written only when one is given, which
    // keeps the other rows free of an index fault.
    const auto node = [](const std::string& id, const std::string& parentId, Json authored,
                         std::optional<std::int64_t> index = std::nullopt) {
        Json nodeJSON = toJSON(makeNode(id, NodeType::rect));
        nodeJSON["authored"].update(authored);
        Json operation{{"op", "createNode"}, {"node", nodeJSON}, {"parentId", parentId}};
        if (index) {
            operation["index"] = *index;
        }
        return operation;
    };
    const auto element = [](const std::string& op, const std::string& id, const std::string& parentId,
                            Json extra) {
        Json operation{{"op", op}, {"id", id}, {"name", id}, {"parentId", parentId}};
        operation.update(extra);
        return operation;
    };
    // Shared faulty values: a crop with scale 0 and a padding with one side below 0. Either would
    // be refused by the value rules if the node could be created.
    const Json crop0{{"offsetX", 0}, {"offsetY", 0}, {"scale", 0}};
    const Json padding{{"top", -1}, {"leading", 0}, {"bottom", 0}, {"trailing", 0}};
    struct Row {
        std::string name;
        Json operation;
        std::string text;
    };
    // Each row pairs a placement fault with a bad value, and the text must mention only the first.
    // In the row with index 9, page-1 has just two children, so 9 lies far past the end and is
    // reported, while the font size of -1 stays unmentioned. The missing parent reads differently
    // by op: createNode says the parent does not exist, createElement speaks of a missing target.
    const std::vector<Row> rows{
        {"createNode: missing parent, opacity 5", node("made", "zz", {{"style", {{"opacity", 5}}}}),
         "AI patch operation 0 'createNode' failed for 'zz': Parent 'zz' does not exist."},
        {"createNode: taken id, width 1e12",
         node("box", "page-1", {{"layout", {{"width", {{"kind", "fixed"}, {"value", 1e12}}}}}}),
         "AI patch operation 0 'createNode' failed for 'page-1': Node 'box' already exists."},
        {"createNode: text parent, crop scale 0", node("made", "label", {{"imageTransform", crop0}}),
         "AI patch operation 0 'createNode' failed for 'label': Node 'label' cannot be used as a parent for "
         "this command."},
        {"createNode: index 9, font size -1", node("made", "page-1", {{"style", {{"fontSize", -1}}}}, 9),
         "AI patch operation 0 'createNode' failed for 'page-1': Index '9' is outside the valid insertion "
         "range."},
        {"createFrame: taken id, opacity 5",
         element("createFrame", "box", "page-1", {{"style", {{"opacity", 5}}}}),
         "AI patch operation 0 'createFrame' failed for 'page-1': Node 'box' already exists."},
        {"createElement: missing parent, gap -1",
         element("createElement", "e", "zz", {{"layout", {{"gap", -1}}}}),
         "AI patch operation 0 'createElement' failed for 'zz': AI patch references missing target 'zz'."},
        {"createText: text parent, font size 1e12",
         element("createText", "t", "label", {{"style", {{"fontSize", 1e12}}}}),
         "AI patch operation 0 'createText' failed for 'label': Node 'label' cannot be used as a parent for "
         "this command."},
        {"createRow: index 7, padding -1",
         element("createRow", "r", "page-1", {{"index", 7}, {"layout", {{"padding", padding}}}}),
         "AI patch operation 0 'createRow' failed for 'page-1': Index '7' is outside the valid insertion "
         "range."},
        {"createColumn: taken id, stroke width 2e6",
         element("createColumn", "label", "page-1", {{"style", {{"strokeWidth", 2e6}}}}),
         "AI patch operation 0 'createColumn' failed for 'page-1': Node 'label' already exists."},
        {"createSlidePage: taken page id, width 2e6",
         Json{{"op", "createSlidePage"},
              {"name", "Slide"},
              {"pageId", "page-1"},
              {"width", 2e6},
              {"height", 1080}},
         "AI patch operation 0 'createSlidePage' failed: Node 'page-1' already exists."},
    };
    const DesignDocument document = boxAndLabel();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(
            errorText([&] { fixedProcessor().preview(patchOf(Json::array({row.operation})), document); }),
            row.text);
    }
}

// A created image's crop meets the crop command's rule: what the command refuses, createNode refuses with
// the patch's text, and what it takes, createNode stores.
TEST(EditingRoadRules, ACreatedNodesCropMeetsTheCropCommandsRule) {
    // Points at the asset "logo", which the document below registers before img is attached. The
    // stored image and the one to be created refer to the same asset, so the crop is what differs
    // between rows.
    const auto image = [](const std::string& id) {
        DesignNode node = makeNode(id, NodeType::image);
        node.authored.imageAssetId = AssetID("logo");
        return node;
    };
    // The offset of -500 is the same for all rows, including those that must pass. A refusal
    // therefore comes from the scale alone, and the accepted rows show that a large negative
    // offset is no obstacle.
    const auto createImage = [&](double scale) {
        Json nodeJSON = toJSON(image("made"));
        nodeJSON["authored"]["imageTransform"] = Json{{"offsetX", -500}, {"offsetY", 0}, {"scale", scale}};
        return patchOf(Json::array({{{"op", "createNode"}, {"node", nodeJSON}, {"parentId", "page-1"}}}));
    };
    // The common beginning stops right after "must be", so a row only adds the limit that was
    // broken.
    const std::string refused = "AI patch operation 0 'createNode' failed for 'page-1': AI patch has invalid "
                                "payload for 'createNode': imageTransform scale must be ";
    struct Row {
        double scale;
        std::string patchText;   // empty: created with that scale
        std::string commandText; // empty: the crop command takes it
    };
    const std::string tooLarge = "less than or equal to 1000000.";
    // Zero and -1 make the node unusable for the crop command, while 2e6 and 1e12 get the rule's
    // text with the limit. Both 0.01 and 1000000 pass, so the allowed range starts above 0 and
    // includes its upper end.
    const std::vector<Row> rows{
        {0, refused + "greater than 0.", "Node 'img' cannot be used for this command."},
        {-1, refused + "greater than 0.", "Node 'img' cannot be used for this command."},
        {2e6, refused + tooLarge, "Node 'img' has invalid image crop. scale must be " + tooLarge},
        {1e12, refused + tooLarge, "Node 'img' has invalid image crop. scale must be " + tooLarge},
        {0.01, "", ""},
        {1'000'000, "", ""},
    };
    // The text of the refusal; empty when the action passes.
    const auto refusal = [](auto action) -> std::string {
        // Turns the outcome into a string so that passing and failing rows share one comparison:
        // an empty string means that nothing was thrown. This works because none of the refusals
        // expected here has an empty text.
        try {
            action();
        } catch (const std::exception& error) {
            return error.what();
        }
        return {};
    };
    // The bus applies its crop to img, which is already stored, while the patch creates a second
    // image called made. Both start from this same document, and neither road changes it for the
    // next row.
    DesignDocument document = boxAndLabel();
    document.assets.insert(ImageAsset{AssetID("logo"), CanonicalText("Logo"),
                                      AssetSource::localPath(CanonicalText("Assets/logo.png"))});
    attach(document, NodeID("page-1"), image("img"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scale);
        CommandBus bus(document);
        EXPECT_EQ(refusal([&] {
                      bus.dispatch(UpdateImageCropCommand(NodeID("img"), {0, 0, row.scale}));
                  }),
                  row.commandText);
        // Declared outside the lambda so that the preview is still there after the call. When the
        // patch is refused the assignment does not happen and this stays a default document, which
        // is why it is only looked into for accepted rows.
        DesignDocument patched;
        EXPECT_EQ(refusal([&] { patched = fixedProcessor().preview(createImage(row.scale), document); }),
                  row.patchText);
        if (row.patchText.empty()) {
            // Stops before the next line would follow a null pointer if the node was not created.
            ASSERT_NE(patched.find(NodeID("made")), nullptr);
            EXPECT_EQ(patched.find(NodeID("made"))->authored.imageTransform.scale, row.scale);
        }
    }
}

// Only what is created is judged: a document whose nodes already hold values outside the rules still takes
// new nodes, the largest allowed values included.
TEST(EditingRoadRules, CreationsBesideStoredValuesOutsideTheRulesPass) {
    // The opacity of 5 is written straight into the node and attached, without passing through a
    // command, since a style command would refuse it as the tests above show.
    DesignDocument document = pageWithFrames({});
    DesignNode box = makeNode("box", NodeType::rect);
    box.authored.style.opacity = 5;
    attach(document, NodeID("page-1"), box);
    // Both creations sit on the upper limit, with a stroke width and two widths of 1000000. If the
    // whole document were judged after each operation, box would make the patch fail although the
    // patch does not touch it.
    const Json operations = Json::array({
        {{"op", "createFrame"},
         {"id", "big"},
         {"name", "Big"},
         {"parentId", "page-1"},
         {"style", {{"strokeWidth", 1'000'000}, {"opacity", 1}}},
         {"layout", {{"width", {{"kind", "fixed"}, {"value", 1'000'000}}}}}},
        {{"op", "createSlidePage"}, {"name", "Slide"}, {"width", 1'000'000}, {"height", 1080}},
    });
    const DesignDocument patched = fixedProcessor().preview(patchOf(operations), document);
    EXPECT_EQ(patched.find(NodeID("big"))->authored.style.strokeWidth, 1'000'000);
    // The stored value must also come through unchanged: it is neither refused nor pulled back
    // into the range from 0 to 1.
    EXPECT_EQ(patched.find(NodeID("box"))->authored.style.opacity, 5);
    // The original page-1 and the new slide page.
    EXPECT_EQ(patched.pages.size(), 2U);
}

} // namespace
} // namespace zentik
