/*
 * Pins four stages of a patch's life: reading from JSON, writing back, validation and merging into
 * existing properties. Most tests are tables whose rows run under SCOPED_TRACE, so a failing row
 * shows its text or name. Reading goes through readText, and validation through validationMessage,
 * which turns a thrown error into an optional string so that passing and failing rows share one
 * comparison. A field left out of a patch means "leave as it is" throughout. The x and y
 * coordinates have one more state, unset, which survives reading, writing and merging.
 */
#include "DesignAI/AIPatchError.hpp"
#include "DesignAI/LayoutPatch.hpp"
#include "DesignAI/PatchValidation.hpp"
#include "DesignAI/StylePatch.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

// Parses the text and decodes it as T. Nothing is caught here, so a JsonReadError reaches the
// caller, which the tests for bad input rely on.
template <class T> T readText(const std::string& text) {
    const JsonDocument document = JsonDocument::parse(text);
    return JsonReader(document).decode<T>();
}

// A primary key has no value when it is absent or null; only then is its alias looked at. An alias
// that is not needed is not even type-checked.
TEST(StylePatchReading, AliasesAreReadOnlyWhenThePrimaryKeyHasNoValue) {
    struct Row {
        std::string text;
        StylePatch expected;
    };
    // In the third row background is 12, which would be a type error, yet fill already has a value
    // and the read succeeds. The same holds for "round" and [] in the fifth row. In the sixth row
    // "color" leaves no fill behind, so it is not an alias but an ignored key.
    const std::vector<Row> rows{
        {R"({"fill":"#111827","background":"#E5E7EB"})", StylePatch{.fill = Paint::solid("#111827")}},
        {R"({"fill":null,"background":"#E5E7EB"})", StylePatch{.fill = Paint::solid("#E5E7EB")}},
        {R"({"fill":"#111827","background":12})", StylePatch{.fill = Paint::solid("#111827")}},
        {R"({"radius":12,"size":18,"weight":600})",
         StylePatch{.cornerRadius = 12, .fontSize = 18, .fontWeight = 600}},
        {R"({"cornerRadius":4,"radius":"round","fontWeight":700,"weight":[]})",
         StylePatch{.cornerRadius = 4, .fontWeight = 700}},
        {R"({"stroke":"#000000","strokeWidth":2,"opacity":0.5,"color":"#123456"})",
         StylePatch{.stroke = Paint::solid("#000000"), .strokeWidth = 2, .opacity = 0.5}},
        {"{}", StylePatch{}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(readText<StylePatch>(row.text), row.expected);
    }
}

// Once an alias is consulted, its type counts. The reported path holds the key that was really
// read, so a bad background is blamed on "background" and not on "fill", even when fill is present
// as null.
TEST(StylePatchReading, AMistypedAliasFailsWhenItIsRead) {
    struct Row {
        std::string text;
        std::string key;
    };
    // Weights must be whole numbers: 600.5 and 1.5 are type mismatches and are not rounded. The
    // rule is the same for the alias and for the primary key.
    const std::vector<Row> rows{
        {R"({"background":12})", "background"},
        {R"({"fill":null,"background":true})", "background"},
        {R"({"weight":600.5})", "weight"},
        {R"({"fontWeight":1.5})", "fontWeight"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        try {
            (void)readText<StylePatch>(row.text);
            // Reached only if the read did not throw. ADD_FAILURE is non-fatal, so the remaining
            // rows still run.
            ADD_FAILURE() << "read succeeded";
        } catch (const JsonReadError& error) {
            EXPECT_EQ(error.errorCase(), JsonReadErrorKind::typeMismatch);
            EXPECT_EQ(error.path(), JsonPath{row.key});
        }
    }
}

// Input given under aliases comes out under the primary names: radius 12 is written as
// cornerRadius 12, and background as fill. Reading and then writing therefore normalises a patch.
TEST(StylePatchWriting, WritesPrimaryKeysOnly) {
    const StylePatch patch =
        readText<StylePatch>(R"({"radius":12,"size":18,"weight":600,"background":"#FFFFFF"})");
    EXPECT_EQ(toJSON(patch),
              (Json{{"cornerRadius", 12.0}, {"fontSize", 18.0}, {"fontWeight", 600}, {"fill", "#FFFFFF"}}));
    // Fields that are not set are left out and not written as null, so an empty patch becomes an
    // empty object.
    EXPECT_EQ(toJSON(StylePatch{}), Json::object());
}

// A colour string is wrapped in a solid paint. The nullopt argument sets nothing, so the result
// equals a patch with just fill and opacity.
TEST(StylePatchConstruction, ColoursBecomeSolidPaints) {
    EXPECT_EQ(StylePatch::withColors("#111111", std::nullopt, 0.5),
              (StylePatch{.fill = Paint::solid("#111111"), .opacity = 0.5}));
}

// A coordinate has three states: no key leaves it alone, null unsets it, and a number sets it.
// Collapsing null into absent would make it impossible to clear a coordinate through a patch.
TEST(LayoutPatchReading, CoordinatesTellAbsentFromNull) {
    EXPECT_EQ(readText<LayoutPatch>(R"({"x":40})"), LayoutPatch{.x = NullablePatchValue<double>::value(40)});
    EXPECT_EQ(readText<LayoutPatch>(R"({"x":null})"), LayoutPatch{.x = NullablePatchValue<double>::unset()});
    // Gap and padding have no unset state, so null reads the same as a missing key and the patch
    // stays empty.
    EXPECT_EQ(readText<LayoutPatch>(R"({"gap":null,"padding":null})"), LayoutPatch{});
    // The null has to be written out again; dropping it would turn "unset x" into "leave x alone"
    // on the next read.
    EXPECT_EQ(toJSON(readText<LayoutPatch>(R"({"x":null,"y":-3})")), (Json{{"x", nullptr}, {"y", -3.0}}));
}

TEST(LayoutPatchReading, NestedValuesUseTheDocumentForms) {
    const LayoutPatch patch = readText<LayoutPatch>(
        R"({"width":{"kind":"fixed","value":200},"height":{"kind":"hug"},"positioning":"absolute",)"
        R"("direction":"column","padding":{"top":1,"leading":2,"bottom":3,"trailing":4},"gap":6,)"
        R"("alignItems":"center","justifyContent":"spaceBetween",)"
        R"("constraints":{"horizontal":"scale","vertical":"bottom"}})");
    // The sides are given as top 1, leading 2, bottom 3, trailing 4, which fixes the argument
    // order of Insets. The constraints in the text carry no size, so their third member is
    // nullopt. Designated initializers must follow the declaration order of the members.
    const LayoutPatch expected{
        .width = Dimension::fixed(200),
        .height = Dimension::hug(),
        .positioning = PositioningMode::absolute,
        .direction = LayoutDirection::column,
        .padding = Insets(1, 2, 3, 4),
        .gap = 6,
        .alignItems = LayoutAlignment::center,
        .justifyContent = LayoutDistribution::spaceBetween,
        .constraints =
            LayoutConstraints{HorizontalConstraint::scale, VerticalConstraint::bottom, std::nullopt},
    };
    EXPECT_EQ(patch, expected);

    // Padding needs all four sides.
    try {
        (void)readText<LayoutPatch>(R"({"padding":{"top":1}})");
        ADD_FAILURE() << "read succeeded";
    } catch (const JsonReadError& error) {
        EXPECT_EQ(error.errorCase(), JsonReadErrorKind::missingKey);
        // For a missing key the path names the object that lacks it, here padding, and not the
        // absent side.
        EXPECT_EQ(error.path(), JsonPath{std::string("padding")});
    }
}

// The validator's message for a patch; none when it passes.
template <class Patch> std::optional<std::string> validationMessage(const Patch& patch) {
    // The fixed id "node-1" is the one that the expected prefixes below contain. Exceptions other
    // than AIPatchError are not turned into a message; they escape and fail the test.
    try {
        validate(patch, NodeID("node-1"));
    } catch (const AIPatchError& error) {
        return error.what();
    }
    return std::nullopt;
}

// Validation stops at the first broken rule, so the order of the checks is visible in the message.
// Gap is checked before width, and width before height.
TEST(LayoutPatchValidation, ReportsTheFirstBrokenRule) {
    const std::string prefix = "AI patch has invalid layout for 'node-1': ";
    struct Row {
        std::string name;
        LayoutPatch patch;
        std::optional<std::string> message;
    };
    // An unset x counts as a set field, so that patch is not empty. Coordinates may be negative,
    // and gap may be 0, but a fixed size must be above 0. A fill width has no fixed value to test.
    // NaN must fail the gap rule, which a check written as "gap < 0" would miss, because
    // comparisons with NaN are false.
    const std::vector<Row> rows{
        {"empty", LayoutPatch{}, "layout patch must set at least one field."},
        {"only x unset", LayoutPatch{.x = NullablePatchValue<double>::unset()}, std::nullopt},
        {"negative coordinates", LayoutPatch{.x = NullablePatchValue<double>::value(-50)}, std::nullopt},
        {"gap before width", LayoutPatch{.width = Dimension::fixed(0), .gap = -1},
         "gap must be greater than or equal to 0."},
        {"gap 0", LayoutPatch{.gap = 0}, std::nullopt},
        {"one negative padding side", LayoutPatch{.padding = Insets(4, 4, 4, -0.5)},
         "padding values must be greater than or equal to 0."},
        {"fixed width 0", LayoutPatch{.width = Dimension::fixed(0)},
         "width fixed value must be greater than 0."},
        {"fill width", LayoutPatch{.width = Dimension::fill()}, std::nullopt},
        {"fixed height -5", LayoutPatch{.height = Dimension::fixed(-5)},
         "height fixed value must be greater than 0."},
        {"width before height", LayoutPatch{.width = Dimension::fixed(-1), .height = Dimension::fixed(-1)},
         "width fixed value must be greater than 0."},
        {"NaN gap from code", LayoutPatch{.gap = std::numeric_limits<double>::quiet_NaN()},
         "gap must be greater than or equal to 0."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Rows hold only the part after the prefix. A row without a message stays nullopt, which
        // is what validationMessage gives for a passing patch.
        const std::optional<std::string> expected =
            row.message ? std::optional<std::string>(prefix + *row.message) : std::nullopt;
        EXPECT_EQ(validationMessage(row.patch), expected);
    }
}

TEST(LayoutPatchValidation, ThrowsInvalidLayoutWithTargetAndMessage) {
    try {
        validate(LayoutPatch{.gap = -2}, NodeID("card"));
        ADD_FAILURE() << "validation passed";
    } catch (const AIPatchError& error) {
        // The error is built from the target id and the bare rule text; the prefix seen in what()
        // is not part of the arguments.
        EXPECT_EQ(error, AIPatchError::invalidLayout("card", "gap must be greater than or equal to 0."));
    }
}

// Unlike a layout patch, an empty style patch is valid. When several fields are wrong, opacity is
// reported before cornerRadius and fontSize before fontWeight.
TEST(StylePatchValidation, ReportsTheFirstBrokenRule) {
    const std::string prefix = "AI patch has invalid style for 'node-1': ";
    struct Row {
        std::string name;
        StylePatch patch;
        std::optional<std::string> message;
    };
    const std::string opacity = "opacity must be between 0 and 1.";
    // Opacity includes both ends, 0 and 1. Radius and stroke width accept 0, while font size and
    // font weight must be above it. NaN opacity has to be refused as out of range, so the test
    // must not depend on a comparison with NaN being true.
    const std::vector<Row> rows{
        {"empty", StylePatch{}, std::nullopt},
        {"opacity before radius", StylePatch{.opacity = 2, .cornerRadius = -1}, opacity},
        {"opacity 0", StylePatch{.opacity = 0}, std::nullopt},
        {"opacity 1", StylePatch{.opacity = 1}, std::nullopt},
        {"opacity 1.5", StylePatch{.opacity = 1.5}, opacity},
        {"opacity -0.1", StylePatch{.opacity = -0.1}, opacity},
        {"radius 0", StylePatch{.cornerRadius = 0}, std::nullopt},
        {"radius -1", StylePatch{.cornerRadius = -1}, "cornerRadius must be greater than or equal to 0."},
        {"stroke width 0", StylePatch{.strokeWidth = 0}, std::nullopt},
        {"stroke width -1", StylePatch{.strokeWidth = -1}, "strokeWidth must be greater than or equal to 0."},
        {"font size 0", StylePatch{.fontSize = 0}, "fontSize must be greater than 0."},
        {"font weight 0", StylePatch{.fontWeight = 0}, "fontWeight must be greater than 0."},
        {"font size before weight", StylePatch{.fontSize = -1, .fontWeight = -1},
         "fontSize must be greater than 0."},
        {"NaN opacity from code", StylePatch{.opacity = std::nan("")}, opacity},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<std::string> expected =
            row.message ? std::optional<std::string>(prefix + *row.message) : std::nullopt;
        EXPECT_EQ(validationMessage(row.patch), expected);
    }
}

// Gives a style in which the seven fields set by the full patch below all have a value, plus two
// shadows, so that a merge which loses or resets something shows up.
StyleProperties richStyle() {
    StyleProperties style;
    style.fill = Paint::solid("#101010");
    style.stroke = Paint::linearGradient({{"#000000", 0}, {"#FFFFFF", 1}}, {0, 0}, {1, 1});
    style.strokeWidth = 3;
    style.opacity = 0.8;
    style.cornerRadius = 6;
    style.fontSize = 14;
    style.fontWeight = 400;
    style.effects = {StyleEffect{StyleEffect::Kind::shadow, "#00000033", 0, 4, 12, 0.5},
                     StyleEffect{StyleEffect::Kind::shadow, "#00000066", 1, 1, 2, 1}};
    return style;
}

TEST(StylePatchMerge, SetsPresentFieldsAndKeepsEverythingElse) {
    const StyleProperties style = richStyle();
    EXPECT_EQ(StylePatch{}.merged(style), style); // nothing can be removed

    // Comparing the whole style, not just the font size, proves that the other fields came through
    // unchanged.
    StyleProperties fontSizeChanged = style;
    fontSizeChanged.fontSize = 18;
    EXPECT_EQ(StylePatch{.fontSize = 18}.merged(style), fontSizeChanged);

    // The zeros matter: stroke width 3 and radius 6 must both become 0. A merge that took 0 for
    // "not set" would keep the old values.
    const StylePatch everything{.fill = Paint::solid("#FF0000"),
                                .stroke = Paint::solid("#00FF00"),
                                .strokeWidth = 0,
                                .opacity = 1,
                                .cornerRadius = 0,
                                .fontSize = 30,
                                .fontWeight = 800};
    const StyleProperties merged = everything.merged(style);
    EXPECT_EQ(merged.fill, Paint::solid("#FF0000"));
    EXPECT_EQ(merged.stroke, Paint::solid("#00FF00"));
    EXPECT_EQ(merged.strokeWidth, 0);
    EXPECT_EQ(merged.opacity, 1);
    EXPECT_EQ(merged.cornerRadius, 0);
    EXPECT_EQ(merged.fontSize, 30);
    EXPECT_EQ(merged.fontWeight, 800);
    EXPECT_EQ(merged.effects, style.effects); // shadows are never touched

    // Setting a field on a style that lacks it.
    EXPECT_EQ(StylePatch{.fill = Paint::solid("#FF0000")}.merged(StyleProperties{}).fill,
              Paint::solid("#FF0000"));
}

// Merging returns a new layout and leaves its argument alone, so the same starting layout serves
// each check.
TEST(LayoutPatchMerge, FollowsTheFieldRules) {
    LayoutProperties layout;
    layout.x = 10;
    layout.y = 20;
    layout.padding = Insets(1, 2, 3, 4);
    layout.constraints = {HorizontalConstraint::scale, VerticalConstraint::center, Size{800, 600}};
    layout.gap = 5;

    // The three coordinate states in turn: a value replaces y 20 with -7, unset removes x without
    // touching y, and a patch that does not mention x keeps its 10.
    EXPECT_EQ(LayoutPatch{.y = NullablePatchValue<double>::value(-7)}.merged(layout).y, -7);
    EXPECT_EQ(LayoutPatch{.x = NullablePatchValue<double>::unset()}.merged(layout).x, std::nullopt);
    EXPECT_EQ(LayoutPatch{.x = NullablePatchValue<double>::unset()}.merged(layout).y, 20);
    EXPECT_EQ(LayoutPatch{.gap = 0}.merged(layout).x, 10);

    // Padding and constraints are replaced as whole records.
    EXPECT_EQ(LayoutPatch{.padding = Insets(1, 2, 3, 9)}.merged(layout).padding, Insets(1, 2, 3, 9));
    // Has no size, while the starting constraints hold 800 by 600. The merged result must lose
    // that size too, which a member-by-member merge would not do.
    const LayoutConstraints pinned{HorizontalConstraint::right, VerticalConstraint::bottom, std::nullopt};
    EXPECT_EQ(LayoutPatch{.constraints = pinned}.merged(layout).constraints, pinned);

    const LayoutPatch everything{.x = NullablePatchValue<double>::value(1),
                                 .y = NullablePatchValue<double>::unset(),
                                 .width = Dimension::fill(),
                                 .height = Dimension::fixed(50),
                                 .positioning = PositioningMode::overlay,
                                 .direction = LayoutDirection::row,
                                 .padding = Insets(0),
                                 .gap = 9,
                                 .alignItems = LayoutAlignment::end,
                                 .justifyContent = LayoutDistribution::center,
                                 .constraints = pinned};
    // Starts from a default layout, not from the one being patched. Y and padding are not assigned
    // because an unset y and Insets(0) must equal the defaults.
    LayoutProperties expected;
    expected.x = 1;
    expected.width = Dimension::fill();
    expected.height = Dimension::fixed(50);
    expected.positioning = PositioningMode::overlay;
    expected.direction = LayoutDirection::row;
    expected.gap = 9;
    expected.alignItems = LayoutAlignment::end;
    expected.justifyContent = LayoutDistribution::center;
    expected.constraints = pinned;
    EXPECT_EQ(everything.merged(layout), expected);
    EXPECT_EQ(LayoutPatch{}.merged(layout), layout);
}

} // namespace
} // namespace zentik
