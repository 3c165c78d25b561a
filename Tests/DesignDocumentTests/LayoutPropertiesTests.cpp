/*
 * Checks the layout types: the enumerations' texts, Dimension, LayoutConstraints and the
 * LayoutProperties that combines them. Tests read JSON text with readJSON or collect the error
 * with readErrorOf, then compare the value, the written JSON or the error's kind and path. Members
 * of LayoutProperties may be absent or null and then take defaults, while a nested object that is
 * present has to supply its own required members. An unset x, y or reference size is left out on
 * writing, but a zero is kept.
 */
#include "DesignDocument/LayoutProperties.hpp"
#include "DesignDocument/NodeType.hpp"
#include "Platform/EnumText.hpp"
#include "Platform/Json.hpp"
#include "Support/JsonReading.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zentik {
namespace {

using test_support::readErrorOf;
using test_support::readJSON;

// Collects the texts in the order allCases gives, so a list comparison catches a renamed, added,
// removed or moved case. The result holds views, not copies, so the texts have to outlive it.
template <class E> std::vector<std::string_view> textsOfAllCases() {
    std::vector<std::string_view> texts;
    for (E value : allCases<E>()) {
        texts.push_back(toText(value));
    }
    return texts;
}

using Texts = std::vector<std::string_view>;

// Enumerations --------------------------------------------------------------------------------------------

TEST(LayoutEnumerationTest, TextsAreTheCaseNamesInOrder) {
    EXPECT_EQ(textsOfAllCases<NodeType>(),
              (Texts{"page", "frame", "row", "column", "group", "text", "rect", "ellipse", "path", "image",
                     "button", "card", "icon", "svg", "animate", "keyframe"}));
    EXPECT_EQ(textsOfAllCases<PositioningMode>(), (Texts{"inFlow", "absolute", "overlay"}));
    EXPECT_EQ(textsOfAllCases<LayoutDirection>(), (Texts{"freeform", "row", "column"}));
    EXPECT_EQ(textsOfAllCases<LayoutAlignment>(), (Texts{"start", "center", "end"}));
    EXPECT_EQ(textsOfAllCases<LayoutDistribution>(), (Texts{"start", "center", "end", "spaceBetween"}));
    EXPECT_EQ(textsOfAllCases<HorizontalConstraint>(), (Texts{"left", "right", "center", "scale"}));
    EXPECT_EQ(textsOfAllCases<VerticalConstraint>(), (Texts{"top", "bottom", "center", "scale"}));
}

TEST(LayoutEnumerationTest, FromTextMatchesExactly) {
    EXPECT_EQ(fromText<LayoutDistribution>("spaceBetween"), LayoutDistribution::spaceBetween);
    EXPECT_EQ(fromText<NodeType>("keyframe"), NodeType::keyframe);
    // No trimming, case folding or hyphen handling takes place, and the empty text is no case
    // either. A miss is an empty optional here, whereas a JSON read reports dataCorrupted.
    for (std::string_view text : {"space-between", "SpaceBetween", "spacebetween", "spaceBetween ", ""}) {
        EXPECT_EQ(fromText<LayoutDistribution>(text), std::nullopt) << text;
    }
    EXPECT_EQ(fromText<PositioningMode>("inflow"), std::nullopt);
}

TEST(LayoutEnumerationTest, JSONIsTheText) {
    EXPECT_EQ(toJSON(PositioningMode::overlay), Json("overlay"));
    EXPECT_EQ(readJSON<NodeType>(R"("animate")"), NodeType::animate);
    // A string that names no case is corrupt data; a value that is not a string is a type
    // mismatch.
    EXPECT_EQ(readErrorOf<NodeType>(R"("Page")").errorCase(), JsonReadErrorKind::dataCorrupted);
    EXPECT_EQ(readErrorOf<NodeType>("1").errorCase(), JsonReadErrorKind::typeMismatch);
}

// Dimension -----------------------------------------------------------------------------------------------

TEST(DimensionTest, ReadsAndWritesEachKind) {
    struct Row {
        std::string_view input;
        Dimension expected;
        std::string_view written;
    };
    // Only the fixed kind uses value, and it keeps 0. For fill, value is ignored and not written,
    // so {"kind": "fill", "value": 5} comes back as {"kind": "fill"}; hug likewise drops its extra
    // member.
    const std::vector<Row> rows{
        {R"({"kind": "fixed", "value": 120.5})", Dimension::fixed(120.5),
         R"({"kind": "fixed", "value": 120.5})"},
        {R"({"kind": "fixed", "value": 0})", Dimension::fixed(0), R"({"kind": "fixed", "value": 0})"},
        {R"({"kind": "fill", "value": 5})", Dimension::fill(), R"({"kind": "fill"})"},
        {R"({"kind": "hug", "extra": true})", Dimension::hug(), R"({"kind": "hug"})"},
    };
    for (const Row& row : rows) {
        const Dimension dimension = readJSON<Dimension>(row.input);
        EXPECT_EQ(dimension, row.expected) << row.input;
        EXPECT_EQ(toJSON(dimension), Json::parse(row.written)) << row.input;
    }
}

// Values compare as numbers, so 0 equals -0.0. A default-constructed Dimension is hug, which is
// also what an omitted width or height reads as.
TEST(DimensionTest, EqualityComparesCaseAndValue) {
    EXPECT_EQ(Dimension::fixed(0), Dimension::fixed(-0.0));
    EXPECT_NE(Dimension::fixed(1), Dimension::fixed(2));
    EXPECT_NE(Dimension::fill(), Dimension::hug());
    EXPECT_EQ(Dimension{}, Dimension::hug());
}

TEST(LayoutPropertiesTest, FixedWidthAndHeight) {
    LayoutProperties layout;
    // The default width is hug, which like fill has no fixed size and gives an empty optional. A
    // fixed 0 or -3 comes back as it is, so callers have to test for presence, not for a non-zero
    // or positive number.
    EXPECT_EQ(layout.fixedWidth(), std::nullopt);
    layout.width = Dimension::fill();
    layout.height = Dimension::fixed(0);
    EXPECT_EQ(layout.fixedWidth(), std::nullopt);
    EXPECT_EQ(layout.fixedHeight(), 0.0);
    layout.width = Dimension::fixed(-3);
    EXPECT_EQ(layout.fixedWidth(), -3.0);
}

// LayoutConstraints ---------------------------------------------------------------------------------------

TEST(LayoutConstraintsTest, OnlyTheExactDefaultIsUnconstrained) {
    const auto constraints = readJSON<LayoutConstraints>(R"({"horizontal": "left", "vertical": "top"})");
    EXPECT_EQ(constraints, LayoutConstraints{});
    // A 0 by 0 reference size is still present and so differs from the default; a null one counts
    // as absent and equals it.
    const auto withReference = readJSON<LayoutConstraints>(
        R"({"horizontal": "left", "vertical": "top", "referenceSize": {"width": 0, "height": 0}})");
    EXPECT_NE(withReference, LayoutConstraints{});
    EXPECT_EQ(withReference.referenceSize, (Size{0, 0}));
    EXPECT_EQ(
        readJSON<LayoutConstraints>(R"({"horizontal": "left", "vertical": "top", "referenceSize": null})"),
        LayoutConstraints{});
}

TEST(LayoutConstraintsTest, WritesReferenceSizeOnlyWhenPresent) {
    EXPECT_EQ(toJSON(LayoutConstraints{}), Json::parse(R"({"horizontal": "left", "vertical": "top"})"));
    const LayoutConstraints constraints{
        .horizontal = HorizontalConstraint::scale,
        .vertical = VerticalConstraint::center,
        .referenceSize = Size{400, 300},
    };
    EXPECT_EQ(toJSON(constraints), Json::parse(R"({"horizontal": "scale", "vertical": "center",
                              "referenceSize": {"width": 400, "height": 300}})"));
    EXPECT_EQ(readJSON<LayoutConstraints>(toJSON(constraints).dump()), constraints);
}

// LayoutProperties JSON -----------------------------------------------------------------------------------

TEST(LayoutPropertiesJSONTest, EmptyObjectIsTheDefaultAndWritesNineKeys) {
    const auto layout = readJSON<LayoutProperties>("{}");
    EXPECT_EQ(layout, LayoutProperties{});
    const Json written = toJSON(layout);
    // Nine members have a value by default. x and y are optional and unset, so they are missing
    // from the output.
    EXPECT_EQ(written.size(), 9U);
    EXPECT_EQ(written, Json::parse(R"({
        "width": {"kind": "hug"}, "height": {"kind": "hug"},
        "positioning": "inFlow", "direction": "freeform",
        "padding": {"top": 0, "leading": 0, "bottom": 0, "trailing": 0},
        "gap": 0, "alignItems": "start", "justifyContent": "start",
        "constraints": {"horizontal": "left", "vertical": "top"}
    })"));
}

TEST(LayoutPropertiesJSONTest, NullKeysTakeTheDefault) {
    // A null member is treated like an absent one, and an unknown member is skipped whatever its
    // value. Inside a nested object the rules are stricter, as the incomplete padding row further
    // down shows.
    const auto layout = readJSON<LayoutProperties>(
        R"({"x": null, "width": null, "gap": null, "constraints": null, "unknown": {"kind": 1}})");
    EXPECT_EQ(layout, LayoutProperties{});
}

TEST(LayoutPropertiesJSONTest, XAndYAreWrittenWhenSetEvenIfZero) {
    LayoutProperties layout;
    // Being set is what counts, not being non-zero: x = 0 raises the nine default members to ten.
    layout.x = 0;
    const Json written = toJSON(layout);
    EXPECT_EQ(written.size(), 10U);
    EXPECT_EQ(written.at("x"), Json(0));
    EXPECT_FALSE(written.contains("y"));
}

TEST(LayoutPropertiesJSONTest, EveryFieldRoundTrips) {
    const LayoutProperties layout{
        .x = 12.5,
        .y = -4,
        .width = Dimension::fixed(320),
        .height = Dimension::fill(),
        .positioning = PositioningMode::absolute,
        .direction = LayoutDirection::column,
        .padding = Insets{1, 2, 3, 4},
        .gap = 8,
        .alignItems = LayoutAlignment::end,
        .justifyContent = LayoutDistribution::spaceBetween,
        .constraints = {HorizontalConstraint::right, VerticalConstraint::scale, Size{100, 50}},
    };
    const Json written = toJSON(layout);
    // The nine default members plus x and y, since this layout sets both.
    EXPECT_EQ(written.size(), 11U);
    EXPECT_EQ(written.at("justifyContent"), Json("spaceBetween"));
    EXPECT_EQ(readJSON<LayoutProperties>(written.dump()), layout);

    // Changes a single value two levels down, to show that equality reaches into constraints.
    LayoutProperties otherVertical = layout;
    otherVertical.constraints.vertical = VerticalConstraint::bottom;
    EXPECT_NE(otherVertical, layout);
}

TEST(LayoutPropertiesJSONTest, InvalidValuesFailWithTheirPath) {
    struct Row {
        std::string_view input;
        JsonReadErrorKind kind;
        JsonPath path;
        // The absent member for missingKey rows; elsewhere it is empty and the error's key is not
        // compared.
        std::optional<std::string> key;
    };
    // For a missing key the path stops at the object that lacks it: a fixed width without a value
    // fails at width, with "value" as the key. For a wrong value the path goes on to the member
    // itself, so the string "5" fails at width, value. Texts stay case sensitive, so "Row" and
    // "Fixed" are corrupt data.
    const std::vector<Row> rows{
        {R"({"width": {"kind": "fixed"}})", JsonReadErrorKind::missingKey, {"width"}, "value"},
        {R"({"width": {"kind": "fixed", "value": "5"}})",
         JsonReadErrorKind::typeMismatch,
         {"width", "value"},
         {}},
        {R"({"height": {"kind": "Fixed", "value": 5}})",
         JsonReadErrorKind::dataCorrupted,
         {"height", "kind"},
         {}},
        {R"({"height": {"value": 5}})", JsonReadErrorKind::missingKey, {"height"}, "kind"},
        {R"({"justifyContent": "space-between"})", JsonReadErrorKind::dataCorrupted, {"justifyContent"}, {}},
        {R"({"direction": "Row"})", JsonReadErrorKind::dataCorrupted, {"direction"}, {}},
        {R"({"positioning": 1})", JsonReadErrorKind::typeMismatch, {"positioning"}, {}},
        {R"({"padding": {"top": 1, "leading": 1, "bottom": 1}})",
         JsonReadErrorKind::missingKey,
         {"padding"},
         "trailing"},
        {R"({"gap": "8"})", JsonReadErrorKind::typeMismatch, {"gap"}, {}},
        {R"({"constraints": {"horizontal": "left"}})",
         JsonReadErrorKind::missingKey,
         {"constraints"},
         "vertical"},
        {R"({"constraints": {"horizontal": "left", "vertical": "top", "referenceSize": {"width": 1}}})",
         JsonReadErrorKind::missingKey,
         {"constraints", "referenceSize"},
         "height"},
        {R"([])", JsonReadErrorKind::typeMismatch, {}, {}},
    };
    for (const Row& row : rows) {
        const JsonReadError error = readErrorOf<LayoutProperties>(row.input);
        EXPECT_EQ(error.errorCase(), row.kind) << row.input;
        EXPECT_EQ(error.path(), row.path) << row.input;
        if (row.key) {
            EXPECT_EQ(error.key(), row.key) << row.input;
        }
    }
}

} // namespace
} // namespace zentik
