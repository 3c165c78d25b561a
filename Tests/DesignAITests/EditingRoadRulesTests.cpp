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
    if (const auto* style = std::get_if<StylePatch>(&change)) {
        return {{"op", "updateStyle"}, {"targetId", targetId}, {"style", toJSON(*style)}};
    }
    return {
        {"op", "updateLayout"}, {"targetId", targetId}, {"layout", toJSON(std::get<LayoutPatch>(change))}};
}

// The editor's road: the whole style or layout with the change made, as the inspector hands it over.
AnyEditorCommand editorCommand(const DesignDocument& document, const std::string& targetId,
                               const Change& change) {
    const DesignNode& node = *document.find(NodeID(targetId));
    if (const auto* style = std::get_if<StylePatch>(&change)) {
        return UpdateStyleCommand(NodeID(targetId), style->merged(node.authored.style));
    }
    return UpdateLayoutCommand(NodeID(targetId), std::get<LayoutPatch>(change).merged(node.authored.layout));
}

// Both roads refuse a value that breaks a style or layout rule with the same reason, and neither changes
// the document.
TEST(EditingRoadRules, PatchesAndEditorCommandsRefuseTheSameValuesForTheSameReason) {
    constexpr std::int64_t largestWeight = std::numeric_limits<std::int64_t>::max();
    struct Row {
        std::string name;
        std::string targetId;
        Change change;
        std::string reason;
    };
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
        {"negative gap", "box", LayoutPatch{.gap = -5}, "gap must be greater than or equal to 0."},
        {"negative padding", "box", LayoutPatch{.padding = Insets(-1)},
         "padding values must be greater than or equal to 0."},
    };
    const DesignDocument document = boxAndLabel();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const bool isStyle = std::holds_alternative<StylePatch>(row.change);
        const std::string op = isStyle ? "updateStyle" : "updateLayout";
        const std::string kind = isStyle ? "style" : "layout";
        EXPECT_EQ(errorText([&] {
                      fixedProcessor().preview(
                          patchOf(Json::array({patchOperation(row.targetId, row.change)})), document);
                  }),
                  "AI patch operation 0 '" + op + "' failed for '" + row.targetId +
                      "': AI patch has invalid " + kind + " for '" + row.targetId + "': " + row.reason);

        CommandBus bus(document);
        EXPECT_EQ(errorText([&] { bus.dispatch(editorCommand(document, row.targetId, row.change)); }),
                  "Node '" + row.targetId + "' has invalid " + kind + ". " + row.reason);
        EXPECT_EQ(bus.document(), document);
        EXPECT_FALSE(bus.canUndo());
    }
}

// Values inside the rules pass both roads, the largest allowed ones included.
TEST(EditingRoadRules, ValuesInsideTheRulesPassBothRoads) {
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
        EXPECT_EQ(bus.document(), patched);
    }
}

// A page with a fixed side of 0 or less has nothing to draw and fails every workspace check. The agent's
// patch is refused by its width rule as before; the editor's command names the page.
TEST(EditingRoadRules, APageKeepsAPositiveSize) {
    const DesignDocument document = boxAndLabel();
    for (const LayoutPatch& change :
         {LayoutPatch{.width = Dimension::fixed(0)}, LayoutPatch{.height = Dimension::fixed(-100)}}) {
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

} // namespace
} // namespace zentik
