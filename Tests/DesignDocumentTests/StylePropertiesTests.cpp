/*
 * Checks how paints, effects, style properties and image settings are written to JSON, read back
 * and compared. Good input is read with readJSON and compared with values built in C++, and
 * written values are compared with parsed JSON literals. Bad input goes mostly through
 * expectFailures, which compares the error's kind, its path and, where a row gives one, its key.
 * The two sample gradients are shared by several tests and are constant, so the tests can run in
 * any order.
 */
#include "DesignDocument/StyleProperties.hpp"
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

// Compared in full with explanation() and as the tail of what(), so a change to the reader's
// wording has to be made here too.
constexpr std::string_view solidObjectMessage =
    "Solid colors must be encoded as plain strings, not paint objects.";

// One bad input with the error it must produce.
struct FailureRow {
    std::string_view input;
    JsonReadErrorKind kind;
    // For a missing key this is the path of the object that lacks it, while for a bad value it
    // ends in the value's own key. A first stop without a location gives path stops, 0 and key
    // "location".
    JsonPath path;
    // Left empty, the error's key is not compared at all; it does not claim that the error has
    // none.
    std::optional<std::string> key;
};

// T appears in no parameter, so callers have to name it. The expectations are not fatal and print
// the input, so one bad row neither hides the rows after it nor stays anonymous.
template <class T> void expectFailures(const std::vector<FailureRow>& rows) {
    for (const FailureRow& row : rows) {
        const JsonReadError error = readErrorOf<T>(row.input);
        EXPECT_EQ(error.errorCase(), row.kind) << row.input;
        EXPECT_EQ(error.path(), row.path) << row.input;
        if (row.key) {
            EXPECT_EQ(error.key(), row.key) << row.input;
        }
    }
}

const Paint sampleLinear = Paint::linearGradient({{"#FF0000", 0}, {"#0000FF80", 1}}, {0, 0}, {1, 0.5});
const Paint sampleRadial = Paint::radialGradient({{"#FFFFFF", 0.25}}, {0.5, 0.5}, 40);

// Paint ---------------------------------------------------------------------------------------------------

TEST(PaintTest, ConstantsConversionsAndSolidColor) {
    EXPECT_EQ(Paint::black, Paint(ColorValue::black));
    EXPECT_EQ(Paint::clear.solidColor(), ColorValue("#00000000"));
    EXPECT_EQ(Paint::white.solidColor()->rawValue(), "#FFFFFF");
    // This form compiles only while the conversion from a string literal to Paint is implicit; an
    // explicit constructor would break it.
    const Paint fromLiteral = "tomato";
    EXPECT_EQ(fromLiteral.solidColor(), ColorValue("tomato"));
    // A gradient yields no colour here, not even its first stop.
    EXPECT_EQ(sampleLinear.solidColor(), std::nullopt);
    EXPECT_EQ(sampleRadial.solidColor(), std::nullopt);
}

TEST(PaintTest, EqualityComparesCaseAndPayload) {
    // Colours compare as text, so "#ffffff" and the "#FFFFFF" of Paint::white are different paints
    // although they name one colour.
    EXPECT_NE(Paint("#ffffff"), Paint::white);
    EXPECT_NE(Paint::linearGradient({}, {0, 0}, {1, 0}), Paint::radialGradient({}, {0, 0}, 1));
    // Both are linear with the same two points; the missing second stop alone makes them unequal.
    EXPECT_NE(sampleLinear, Paint::linearGradient({{"#FF0000", 0}}, {0, 0}, {1, 0.5}));
    EXPECT_EQ(sampleRadial, Paint::radialGradient({{"#FFFFFF", 0.25}}, {0.5, 0.5}, 40));
}

TEST(PaintJSONTest, SolidIsAPlainString) {
    const Paint black = readJSON<Paint>(R"("#000000")");
    EXPECT_EQ(black, Paint::black);
    EXPECT_EQ(toJSON(black), Json("#000000"));
    // The reader takes the string as it stands, without checking that it names a colour.
    EXPECT_EQ(readJSON<Paint>(R"("not a colour")").solidColor(), ColorValue("not a colour"));
}

TEST(PaintJSONTest, GradientsAreObjectsWithTheirKind) {
    EXPECT_EQ(toJSON(sampleLinear), Json::parse(R"({
        "kind": "linearGradient",
        "stops": [{"color": "#FF0000", "location": 0}, {"color": "#0000FF80", "location": 1}],
        "startPoint": {"x": 0, "y": 0}, "endPoint": {"x": 1, "y": 0.5}
    })"));
    EXPECT_EQ(toJSON(sampleRadial), Json::parse(R"({
        "kind": "radialGradient", "stops": [{"color": "#FFFFFF", "location": 0.25}],
        "center": {"x": 0.5, "y": 0.5}, "radius": 40
    })"));
    // Goes through dumped text rather than the Json value, so number formatting and parsing are
    // part of the round trip.
    EXPECT_EQ(readJSON<Paint>(toJSON(sampleLinear).dump()), sampleLinear);
    EXPECT_EQ(readJSON<Paint>(toJSON(sampleRadial).dump()), sampleRadial);
}

TEST(PaintJSONTest, UnusedKeysAreIgnored) {
    // The extra keys belong to a radial gradient, and the center is not even a point. Reading
    // succeeds only because the linear branch never looks at them.
    const Paint linear = readJSON<Paint>(
        R"({"kind": "linearGradient", "stops": [], "startPoint": {"x": 0, "y": 0}, "endPoint": {"x": 1, "y": 0},
            "radius": 9, "center": 4})");
    EXPECT_EQ(linear, Paint::linearGradient({}, {0, 0}, {1, 0}));
}

TEST(PaintJSONTest, SolidPaintObjectIsRejectedWithItsOwnMessage) {
    // The second input has no color, yet must fail in the same way. The kind therefore has to be
    // refused before color is looked up, or the error would be a missing key.
    for (std::string_view input : {R"({"kind": "solid", "color": "#000000"})", R"({"kind": "solid"})"}) {
        const JsonReadError error = readErrorOf<Paint>(input);
        EXPECT_EQ(error.errorCase(), JsonReadErrorKind::typeMismatch) << input;
        // The fault lies with the whole object, so the path is empty, unlike an unknown kind,
        // which is reported at "kind".
        EXPECT_EQ(error.path(), JsonPath{}) << input;
        EXPECT_EQ(error.explanation(), solidObjectMessage);
        // The reader's own message names the kind and path before the explanation.
        EXPECT_TRUE(std::string_view(error.what()).ends_with(solidObjectMessage)) << error.what();
    }
    // Inside a style the path gains the property's key while the explanation stays the same.
    const JsonReadError nested =
        readErrorOf<StyleProperties>(R"({"stroke": {"kind": "solid", "color": "#000"}})");
    EXPECT_EQ(nested.path(), JsonPath{"stroke"});
    EXPECT_EQ(nested.explanation(), solidObjectMessage);
}

TEST(PaintJSONTest, MalformedPaintsFail) {
    // A missing key leaves the path at the enclosing object, and an unknown kind puts "kind" into
    // the path. Kinds match by exact case, so "LinearGradient" is as unknown as "conicGradient".
    // Input that is neither string nor object is a type mismatch at the root.
    expectFailures<Paint>({
        {R"({"kind": "radialGradient", "stops": [], "center": {"x": 0, "y": 0}})",
         JsonReadErrorKind::missingKey,
         {},
         "radius"},
        {R"({"kind": "linearGradient", "stops": [], "endPoint": {"x": 0, "y": 0}})",
         JsonReadErrorKind::missingKey,
         {},
         "startPoint"},
        {R"({"kind": "linearGradient", "startPoint": {"x": 0, "y": 0}, "endPoint": {"x": 1, "y": 0}})",
         JsonReadErrorKind::missingKey,
         {},
         "stops"},
        {R"({"kind": "radialGradient", "stops": [{"color": "#000"}], "center": {"x": 0, "y": 0}, "radius": 1})",
         JsonReadErrorKind::missingKey,
         {"stops", std::size_t{0}},
         "location"},
        {R"({"kind": "conicGradient"})", JsonReadErrorKind::dataCorrupted, {"kind"}, {}},
        {R"({"kind": "LinearGradient"})", JsonReadErrorKind::dataCorrupted, {"kind"}, {}},
        {R"({"color": "#000000"})", JsonReadErrorKind::missingKey, {}, "kind"},
        {R"(5)", JsonReadErrorKind::typeMismatch, {}, {}},
        {R"(["#000000"])", JsonReadErrorKind::typeMismatch, {}, {}},
    });
}

// StyleEffect ---------------------------------------------------------------------------------------------

TEST(StyleEffectJSONTest, ShadowRoundTripsWithAllSixKeys) {
    // The values after the colour are x 0, y 4, blur 12 and opacity 0.5, in that order, as the
    // JSON below spells out.
    const StyleEffect shadow{StyleEffect::Kind::shadow, "#00000040", 0, 4, 12, 0.5};
    const Json written = toJSON(shadow);
    EXPECT_EQ(written, Json::parse(R"({"kind": "shadow", "color": "#00000040", "x": 0, "y": 4, "blur": 12,
                                       "opacity": 0.5})"));
    EXPECT_EQ(readJSON<StyleEffect>(written.dump()), shadow);
    EXPECT_EQ(fromText<StyleEffect::Kind>("shadow"), StyleEffect::Kind::shadow);
    EXPECT_EQ(fromText<StyleEffect::Kind>("Shadow"), std::nullopt);
}

TEST(StyleEffectJSONTest, EveryKeyIsRequired) {
    // Each row has a single fault. An absent blur is a missing key at the object, whereas a null
    // color is a missing value at the path "color".
    expectFailures<StyleEffect>({
        {R"({"kind": "shadow", "color": "#000", "x": 0, "y": 0, "opacity": 1})",
         JsonReadErrorKind::missingKey,
         {},
         "blur"},
        {R"({"kind": "glow", "color": "#000", "x": 0, "y": 0, "blur": 1, "opacity": 1})",
         JsonReadErrorKind::dataCorrupted,
         {"kind"},
         {}},
        {R"({"color": "#000", "x": 0, "y": 0, "blur": 1, "opacity": 1})",
         JsonReadErrorKind::missingKey,
         {},
         "kind"},
        {R"({"kind": "shadow", "color": null, "x": 0, "y": 0, "blur": 1, "opacity": 1})",
         JsonReadErrorKind::missingValue,
         {"color"},
         {}},
    });
}

// StyleProperties -----------------------------------------------------------------------------------------

TEST(StylePropertiesJSONTest, EmptyObjectIsTheDefaultAndWritesFourKeys) {
    const auto style = readJSON<StyleProperties>("{}");
    EXPECT_EQ(style, StyleProperties{});
    EXPECT_EQ(style.strokeWidth, 1);
    EXPECT_EQ(style.opacity, 1);
    EXPECT_EQ(style.cornerRadius, 0);
    EXPECT_TRUE(style.effects.empty());
    // The optional fill, stroke, fontSize and fontWeight are left out when unset, not written as
    // null.
    EXPECT_EQ(toJSON(style),
              Json::parse(R"({"strokeWidth": 1, "opacity": 1, "cornerRadius": 0, "effects": []})"));
    // Null counts as absent here, also for strokeWidth and effects, which then take their defaults
    // of 1 and an empty list. The unknown blendMode is ignored.
    EXPECT_EQ(readJSON<StyleProperties>(
                  R"({"fill": null, "stroke": null, "fontSize": null, "fontWeight": null, "effects": null,
                      "strokeWidth": null, "blendMode": "multiply"})"),
              StyleProperties{});
}

TEST(StylePropertiesJSONTest, EveryFieldRoundTrips) {
    // A negative stroke width and an opacity above 1 must come back unchanged, so reading may not
    // clamp or reject them. Designated initializers have to follow the order in which the fields
    // are declared.
    const StyleProperties style{
        .fill = sampleLinear,
        .stroke = Paint("#112233"),
        .strokeWidth = -2,
        .opacity = 1.5,
        .cornerRadius = 6,
        .fontSize = 17,
        .fontWeight = 600,
        .effects = {{StyleEffect::Kind::shadow, "#000", 1, 2, 3, 0.2},
                    {StyleEffect::Kind::shadow, "#FFF", 0, 0, 0, 1}},
    };
    const Json written = toJSON(style);
    // Eight fields are set and eight keys written; a new field needs a value above and a higher
    // count here.
    EXPECT_EQ(written.size(), 8U);
    EXPECT_EQ(written.at("stroke"), Json("#112233"));
    EXPECT_EQ(written.at("fontWeight"), Json(600));
    EXPECT_EQ(readJSON<StyleProperties>(written.dump()), style);

    StyleProperties reordered = style;
    // Same effects in another order: the list compares by position.
    std::swap(reordered.effects[0], reordered.effects[1]);
    EXPECT_NE(reordered, style);
}

TEST(StylePropertiesJSONTest, FontWeightMustBeAnInteger) {
    EXPECT_EQ(readJSON<StyleProperties>(R"({"fontWeight": 600})").fontWeight, 600);
    // A fraction is not cut down to 600 and a numeric string is not converted. The last number is
    // 2^63, one more than a signed 64-bit integer holds, and must fail rather than wrap.
    expectFailures<StyleProperties>({
        {R"({"fontWeight": 600.5})", JsonReadErrorKind::typeMismatch, {"fontWeight"}, {}},
        {R"({"fontWeight": "600"})", JsonReadErrorKind::typeMismatch, {"fontWeight"}, {}},
        {R"({"fontWeight": 9223372036854775808})", JsonReadErrorKind::typeMismatch, {"fontWeight"}, {}},
    });
}

TEST(StylePropertiesJSONTest, InvalidValuesFailWithTheirPath) {
    // An error inside an effect carries the effect's index. A bare colour string is a valid paint
    // but not a valid style, hence the mismatch at the root.
    expectFailures<StyleProperties>({
        {R"({"effects": [{"kind": "shadow", "color": "#000", "x": 0, "y": 0, "opacity": 1}]})",
         JsonReadErrorKind::missingKey,
         {"effects", std::size_t{0}},
         "blur"},
        {R"({"effects": {}})", JsonReadErrorKind::typeMismatch, {"effects"}, {}},
        {R"({"fill": 3})", JsonReadErrorKind::typeMismatch, {"fill"}, {}},
        {R"({"opacity": "1"})", JsonReadErrorKind::typeMismatch, {"opacity"}, {}},
        {R"("#000000")", JsonReadErrorKind::typeMismatch, {}, {}},
    });
}

TEST(StylePropertiesTest, WithColorsMakesSolidPaints) {
    // After the two colours come opacity 0.5, corner radius 4, font size 12 and font weight 700.
    // Stroke width is not among the arguments and keeps its default of 1.
    const StyleProperties style =
        StyleProperties::withColors(ColorValue("#FF0000"), std::nullopt, 0.5, 4, 12, 700);
    EXPECT_EQ(style.fill, Paint("#FF0000"));
    EXPECT_EQ(style.stroke, std::nullopt);
    EXPECT_EQ(style.strokeWidth, 1);
    EXPECT_EQ(style.opacity, 0.5);
    EXPECT_EQ(style.cornerRadius, 4);
    EXPECT_EQ(style.fontSize, 12.0);
    EXPECT_EQ(style.fontWeight, 700);
    EXPECT_TRUE(style.effects.empty());
    EXPECT_EQ(StyleProperties::withColors(std::nullopt, ColorValue::black).stroke, Paint::black);
}

// Image settings ------------------------------------------------------------------------------------------

TEST(ImageContentModeTest, TextsMatchExactly) {
    EXPECT_EQ(toJSON(ImageContentMode::stretch), Json("stretch"));
    EXPECT_EQ(readJSON<ImageContentMode>(R"("fit")"), ImageContentMode::fit);
    EXPECT_EQ(readJSON<ImageContentMode>(R"("fill")"), ImageContentMode::fill);
    EXPECT_EQ(readErrorOf<ImageContentMode>(R"("Fit")").errorCase(), JsonReadErrorKind::dataCorrupted);
}

TEST(ImageTransformJSONTest, AllThreeKeysAreRequired) {
    // The inner parentheses keep the preprocessor from splitting the braces at their commas into
    // extra macro arguments.
    EXPECT_EQ(ImageTransform{}, (ImageTransform{0, 0, 1}));
    const ImageTransform transform{.offsetX = -10, .offsetY = 2.5, .scale = 3};
    EXPECT_EQ(toJSON(transform), Json::parse(R"({"offsetX": -10, "offsetY": 2.5, "scale": 3})"));
    EXPECT_EQ(readJSON<ImageTransform>(R"({"offsetX": -10, "offsetY": 2.5, "scale": 3, "rotation": 1})"),
              transform);
    // Null does not stand for a default here as it does in StyleProperties; it is an error at the
    // key itself.
    expectFailures<ImageTransform>({
        {R"({"offsetX": 0, "offsetY": 0})", JsonReadErrorKind::missingKey, {}, "scale"},
        {R"({"offsetX": 0, "offsetY": 0, "scale": null})", JsonReadErrorKind::missingValue, {"scale"}, {}},
    });
}

} // namespace
} // namespace zentik
