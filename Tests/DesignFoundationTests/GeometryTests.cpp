/*
 * Checks the value types that the rest of the program measures, colours and names things with.
 * Rectangles, insets and transforms are compared with results worked out by hand, including
 * negative, NaN and infinite fields. Colours and ids are checked for how they compare and for
 * keeping their original spelling. The JSON tests go through two helpers, one that returns the
 * decoded value and one that returns the read error and fails when reading succeeds. Most cases
 * sit in tables of rows, so a new case is usually one more row.
 */
#include "DesignFoundation/ColorValue.hpp"
#include "DesignFoundation/DesignFoundationModule.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "Platform/Json.hpp"
#include "Support/Numbers.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace zentik {
namespace {

using test_support::nan;

// The parsed document is a local that outlives the decode call, so the reader can refer to it
// while the value is built. Errors from parsing or decoding pass straight through to the caller.
template <class T> T readJSON(std::string_view text) {
    const JsonDocument document = JsonDocument::parse(text);
    return JsonReader(document).decode<T>();
}

// Turns an expected failure into a value that a test can inspect. Only JsonReadError is caught, so
// another exception type still fails the test, and a successful read ends in the logic_error
// below.
template <class T> JsonReadError readError(std::string_view text) {
    try {
        (void)readJSON<T>(text);
    } catch (const JsonReadError& error) {
        return error;
    }
    throw std::logic_error("reading succeeded but should have failed: " + std::string(text));
}

// Rect ----------------------------------------------------------------------------------------------------

TEST(RectTest, EdgesAreNotReordered) {
    // A negative width is kept as given: maxX is 10 + -5 = 5, which lies left of minX. Code that
    // needs ordered edges cannot take them from these accessors unchecked.
    const Rect rect{.x = 10, .y = 20, .width = -5, .height = 7};
    EXPECT_EQ(rect.minX(), 10);
    EXPECT_EQ(rect.maxX(), 5);
    EXPECT_EQ(rect.minY(), 20);
    EXPECT_EQ(rect.maxY(), 27);
    EXPECT_EQ(rect.origin(), (Point{10, 20}));
    EXPECT_EQ(rect.size(), (Size{-5, 7}));
}

TEST(RectTest, IsEmptyWhenAnExtentIsAtMostZero) {
    struct Row {
        double width, height;
        bool empty;
    };
    // A comparison with NaN is false, so NaN by 5 does not count as empty. NaN by -1 does, because
    // one extent at or below zero is enough.
    const std::vector<Row> rows{
        {10, 10, false}, {0, 10, true},   {10, 0, true},   {-5, 10, true},
        {nan, 5, false}, {nan, -1, true}, {5, nan, false},
    };
    for (const Row& row : rows) {
        const Rect rect{.x = 0, .y = 0, .width = row.width, .height = row.height};
        EXPECT_EQ(rect.isEmpty(), row.empty) << row.width << " x " << row.height;
    }
}

TEST(GeometryTest, FiniteOnlyWithoutInfinityOrNaNInAnyField) {
    using test_support::infinity;
    // Huge and negative values are still finite; the check concerns infinity and NaN, not sensible
    // sizes.
    EXPECT_TRUE((Point{-1e308, 0}.isFinite()));
    EXPECT_FALSE((Point{nan, 0}.isFinite()));
    EXPECT_FALSE((Point{0, -infinity}.isFinite()));
    EXPECT_TRUE((Rect{0, 0, -5, 1e308}.isFinite()));
    // One field is spoiled at a time, so a check that forgot one of the four would fail on its
    // row.
    const std::vector<Rect> unbounded = {
        {infinity, 0, 1, 1}, {0, nan, 1, 1}, {0, 0, -infinity, 1}, {0, 0, 1, nan}};
    for (const Rect& rect : unbounded) {
        EXPECT_FALSE(rect.isFinite());
    }
}

TEST(RectTest, ContainsIncludesEdgesAndCorners) {
    struct Row {
        Rect rect;
        Point point;
        bool contained;
    };
    const Rect square{0, 0, 10, 10};
    // Both ends of a range belong to the rectangle, so a zero width still holds x = 0. With width
    // -5 the range would run from 0 to -5, which no x can satisfy. NaN in the point or the
    // rectangle makes a comparison false and so excludes the point.
    const std::vector<Row> rows{
        {square, {10, 10}, true},         {square, {0, 0}, true},        {square, {5, 5}, true},
        {square, {10.0001, 5}, false},    {square, {-0.0001, 5}, false}, {square, {5, 10.0001}, false},
        {{0, 0, 0, 10}, {0, 5}, true},   // empty, yet holds its segment
        {{0, 0, -5, 10}, {0, 5}, false}, // a negative extent holds nothing
        {{0, 0, -5, 10}, {-2, 5}, false}, {square, {nan, 5}, false},     {{0, 0, nan, 10}, {0, 5}, false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.rect.contains(row.point), row.contained)
            << "(" << row.rect.x << ", " << row.rect.y << ", " << row.rect.width << ", " << row.rect.height
            << ") contains (" << row.point.x << ", " << row.point.y << ")";
    }
}

TEST(RectTest, IntersectsNeedsSharedAreaAndIsSymmetric) {
    struct Row {
        Rect first, second;
        bool intersecting;
    };
    const Rect square{0, 0, 10, 10};
    // Unlike contains, touching is not enough here: 9.5 overlaps the square by half a unit, while
    // 10 only shares its edge. A second rectangle with a zero, negative or NaN field never
    // intersects, even when it lies inside.
    const std::vector<Row> rows{
        {square, {10, 0, 5, 5}, false},                                    // shared edge
        {square, {10, 10, 5, 5}, false},                                   // shared corner
        {square, {9.5, 0, 5, 5}, true},  {square, {2, 2, 0, 0}, false},    // no area, although inside
        {square, {2, 2, 0, 5}, false},   {square, {-5, -5, 20, 20}, true}, // surrounds it
        {square, {3, 3, 2, 2}, true},                                      // inside it
        {square, {11, 0, 5, 5}, false},  {square, {2, 2, -1, 5}, false},   {square, {nan, 0, 5, 5}, false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.first.intersects(row.second), row.intersecting)
            << "second (" << row.second.x << ", " << row.second.y << ", " << row.second.width << ", "
            << row.second.height << ")";
        // Asking the other way round catches a test that checks the extents of only one of the
        // two.
        EXPECT_EQ(row.second.intersects(row.first), row.intersecting) << "reversed";
    }
}

TEST(RectTest, InsetIsNeverClamped) {
    struct Row {
        Rect rect;
        Insets insets;
        Rect expected;
    };
    // Insets are listed as top, leading, bottom, trailing. In the last row x is 2 and y is 1, the
    // width is 100 - 2 - 4 = 94 and the height 50 - 1 - 3 = 46. An inset of 6 on both sides of 10
    // leaves -2, and a negative inset grows the rectangle.
    const std::vector<Row> rows{
        {{0, 0, 10, 10}, Insets(6), {6, 6, -2, -2}},
        {{0, 0, 10, 10}, Insets(-1), {-1, -1, 12, 12}},
        {{0, 0, 100, 50}, Insets{1, 2, 3, 4}, {2, 1, 94, 46}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.rect.inset(row.insets), row.expected);
    }
    // Since nothing is clamped to zero, isEmpty is how a caller notices that the insets used up
    // the rectangle.
    EXPECT_TRUE((Rect{0, 0, 10, 10}.inset(Insets(6)).isEmpty()));
}

TEST(InsetsTest, UniformValueSetsAllFourSides) {
    EXPECT_EQ(Insets(3), (Insets{3, 3, 3, 3}));
    EXPECT_EQ(Insets(), (Insets{0, 0, 0, 0}));
}

// Transform2D ---------------------------------------------------------------------------------------------

TEST(Transform2DTest, ApplyingMapsAPoint) {
    // Fixes which coefficient goes where: x is 1*7 + 3*8 + 5 = 36 and y is 2*7 + 4*8 + 6 = 52.
    // Swapping b and c would change both results.
    const Transform2D transform{1, 2, 3, 4, 5, 6};
    EXPECT_EQ(transform.applying({7, 8}), (Point{36, 52}));
}

TEST(Transform2DTest, ApplyingRoundsEachProductSeparately) {
    // A fused multiply-add would keep the 2^-54 that rounding a*x drops and give a non-zero x.
    const double e = 1 + std::ldexp(1.0, -27);
    // The square of e is 1 + 2^-26 + 2^-54, and the last term does not fit a double. Rounded one
    // by one, the two products are exact opposites and cancel to zero.
    const Transform2D transform{.a = e, .b = 0, .c = -e, .d = 1, .tx = 0, .ty = 0};
    const Point mapped = transform.applying({e, e});
    EXPECT_EQ(mapped.x, 0.0);
    EXPECT_EQ(mapped.y, e);
}

TEST(Transform2DTest, FactoriesAndIdentity) {
    EXPECT_EQ(Transform2D::identity, (Transform2D{1, 0, 0, 1, 0, 0}));
    // A default transform changes nothing, so code can start from it and concatenate.
    EXPECT_EQ(Transform2D{}, Transform2D::identity);
    EXPECT_EQ(Transform2D::translation(3, 4), (Transform2D{1, 0, 0, 1, 3, 4}));
    EXPECT_EQ(Transform2D::scale(2, 5), (Transform2D{2, 0, 0, 5, 0, 0}));
}

TEST(Transform2DTest, ConcatenatingAppliesTheArgumentFirst) {
    struct Row {
        Transform2D outer, inner, expected;
        Point probe, mappedProbe;
    };
    // The first two rows use the same pair in both orders. Scaling first takes (1, 1) to (2, 2)
    // and then to (7, 2); translating first takes it to (6, 1) and then to (12, 2). In the last
    // row the inner transform maps (1, 0) to (18, 20), which the outer one maps to (83, 122).
    const std::vector<Row> rows{
        {Transform2D::translation(5, 0), Transform2D::scale(2, 2), {2, 0, 0, 2, 5, 0}, {1, 1}, {7, 2}},
        {Transform2D::scale(2, 2), Transform2D::translation(5, 0), {2, 0, 0, 2, 10, 0}, {1, 1}, {12, 2}},
        {Transform2D::translation(10, 20),
         Transform2D::translation(1, 2),
         Transform2D::translation(11, 22),
         {0, 0},
         {11, 22}},
        {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}, {31, 46, 39, 58, 52, 76}, {1, 0}, {83, 122}},
    };
    for (const Row& row : rows) {
        const Transform2D product = row.outer.concatenating(row.inner);
        EXPECT_EQ(product, row.expected);
        EXPECT_EQ(product.applying(row.probe), row.mappedProbe);
        // Exact equality is fair here because the rows hold small whole numbers, which doubles
        // multiply and add without rounding.
        EXPECT_EQ(product.applying(row.probe), row.outer.applying(row.inner.applying(row.probe)));
    }
}

TEST(Transform2DTest, IdentityIsNeutralOnBothSides) {
    // Multiplying by one and adding zero must leave the fields equal, so no tolerance is needed
    // even for 1e10 beside 1e-300. A scale of zero shows that the transform need not be
    // invertible.
    const std::vector<Transform2D> transforms{
        Transform2D::identity,
        {1, 2, 3, 4, 5, 6},
        {-0.5, 0.25, 1e10, -3, 0.1, 1e-300},
        Transform2D::scale(0, 0),
    };
    for (const Transform2D& transform : transforms) {
        EXPECT_EQ(Transform2D::identity.concatenating(transform), transform);
        EXPECT_EQ(transform.concatenating(Transform2D::identity), transform);
    }
}

// Equality ------------------------------------------------------------------------------------------------

TEST(GeometryEqualityTest, UsesFloatingPointEquality) {
    // A value holding NaN differs even from itself, so equality cannot be used to look it up or to
    // detect "unchanged".
    const Point nanPoint{nan, 0};
    EXPECT_FALSE(nanPoint == nanPoint);
    EXPECT_EQ((Point{0, -0.0}), (Point{0, 0}));
    EXPECT_NE((Rect{0, 0, 1, nan}), (Rect{0, 0, 1, nan}));
    EXPECT_NE((Size{1, 2}), (Size{2, 1}));
}

// ColorValue ----------------------------------------------------------------------------------------------

TEST(ColorValueTest, ConstantsAndTextsAreKeptExactly) {
    EXPECT_EQ(ColorValue::black.rawValue(), "#000000");
    EXPECT_EQ(ColorValue::white.rawValue(), "#FFFFFF");
    EXPECT_EQ(ColorValue::clear.rawValue(), "#00000000");
    // Letter case counts, so a colour must be normalised before comparing if case should not
    // matter.
    EXPECT_NE(ColorValue("#ffffff"), ColorValue::white);
    EXPECT_EQ(ColorValue("#FFFFFF"), ColorValue::white);
    // A plain literal converts implicitly, and neither "red" nor the empty text below is rejected
    // or rewritten.
    const ColorValue fromLiteral = "red";
    EXPECT_EQ(fromLiteral.rawValue(), "red");
    EXPECT_EQ(ColorValue("").rawValue(), "");
}

TEST(ColorValueTest, ComparesByCanonicalEquivalence) {
    // A single accented character and a letter followed by a combining accent are the same text in
    // Unicode's canonical sense. Comparing treats them as one, while rawValue still returns the
    // spelling that was given.
    EXPECT_EQ(ColorValue("caf\u00e9"), ColorValue("cafe\u0301"));
    EXPECT_EQ(ColorValue("cafe\u0301").rawValue(), "cafe\u0301");
}

TEST(ColorValueTest, JSONIsThePlainTextInBothDirections) {
    for (const std::string& text : std::vector<std::string>{"red", "#ffffff", "", "cafe\u0301"}) {
        // Json(text).dump() supplies the quotes and escapes, so the reader gets a proper JSON
        // string even for the empty text.
        const ColorValue color = readJSON<ColorValue>(Json(text).dump());
        EXPECT_EQ(color.rawValue(), text);
        EXPECT_EQ(toJSON(color), Json(text));
    }
    EXPECT_EQ(readError<ColorValue>("5").errorCase(), JsonReadErrorKind::typeMismatch);
    EXPECT_EQ(readError<ColorValue>("{}").errorCase(), JsonReadErrorKind::typeMismatch);
}

// Identifiers ---------------------------------------------------------------------------------------------

TEST(IdentifierTest, CanonicallyEquivalentTextsAreOneId) {
    // Equal ids must also hash alike, or a hashed container could hold one node twice or miss it
    // on lookup. The two spellings here differ in bytes, so hashing the raw text would break that.
    const NodeID composed("\u00e9");
    const NodeID decomposed("e\u0301");
    EXPECT_EQ(composed, decomposed);
    EXPECT_EQ(std::hash<NodeID>{}(composed), std::hash<NodeID>{}(decomposed));
    EXPECT_EQ(decomposed.description(), "e\u0301"); // the raw spelling is kept for messages and JSON
    EXPECT_EQ(toJSON(decomposed), Json("e\u0301"));
    // Canonical equivalence does not fold letter case or trim spaces, so these stay separate ids.
    EXPECT_NE(NodeID("E"), NodeID("e"));
    EXPECT_NE(NodeID("a "), NodeID("a"));
}

// A node id must never pass where an asset id is expected, or the other way round.
static_assert(!std::is_convertible_v<NodeID, AssetID>);
static_assert(!std::is_convertible_v<AssetID, NodeID>);
// The checks above cover implicit conversion only; this one also rules out building a node id
// explicitly from an asset id.
static_assert(!std::is_constructible_v<NodeID, AssetID>);

TEST(IdentifierTest, EmptyTextIsAValidId) {
    const NodeID id = readJSON<NodeID>(R"("")");
    EXPECT_EQ(id.rawValue(), "");
    EXPECT_EQ(id.description(), "");
    EXPECT_EQ(readJSON<AssetID>(R"("photo")").rawValue(), "photo");
    // A null is reported as a missing value, whereas JSON of another type is a type mismatch, so
    // callers can tell the two apart.
    EXPECT_EQ(readError<NodeID>("null").errorCase(), JsonReadErrorKind::missingValue);
    EXPECT_EQ(readError<AssetID>("[]").errorCase(), JsonReadErrorKind::typeMismatch);
}

// JSON of the geometry records ----------------------------------------------------------------------------

TEST(GeometryJSONTest, RoundTripsWithEveryKey) {
    // The expected side is parsed too, so number formatting and spacing do not matter, but a
    // renamed, missing or extra key does.
    EXPECT_EQ(toJSON(Point{1.5, -2}), Json::parse(R"({"x": 1.5, "y": -2})"));
    EXPECT_EQ(toJSON(Size{3, 4}), Json::parse(R"({"width": 3, "height": 4})"));
    EXPECT_EQ(toJSON(Insets{1, 2, 3, 4}),
              Json::parse(R"({"top": 1, "leading": 2, "bottom": 3, "trailing": 4})"));
    EXPECT_EQ(toJSON(Rect{1, 2, 3, 4}), Json::parse(R"({"x": 1, "y": 2, "width": 3, "height": 4})"));
    EXPECT_EQ(toJSON(Transform2D{1, 2, 3, 4, 5, 6}),
              Json::parse(R"({"a": 1, "b": 2, "c": 3, "d": 4, "tx": 5, "ty": 6})"));

    // Negative zero equals zero for doubles, so this row says nothing about whether the sign
    // survives.
    EXPECT_EQ(readJSON<Point>(toJSON(Point{0.1, -0.0}).dump()), (Point{0.1, 0}));
    EXPECT_EQ(readJSON<Size>(toJSON(Size{3, 4}).dump()), (Size{3, 4}));
    EXPECT_EQ(readJSON<Insets>(toJSON(Insets{1, 2, 3, 4}).dump()), (Insets{1, 2, 3, 4}));
    // The extra "depth" key is ignored, which lets a reader accept records with keys it does not
    // know.
    EXPECT_EQ(readJSON<Rect>(R"({"x": 1, "y": 2, "width": 3, "height": 4, "depth": 9})"), (Rect{1, 2, 3, 4}));
    EXPECT_EQ(readJSON<Transform2D>(toJSON(Transform2D{1e-300, 2, 3, 4, 5, 6}).dump()),
              (Transform2D{1e-300, 2, 3, 4, 5, 6}));
}

TEST(GeometryJSONTest, MissingNullOrMistypedKeysFail) {
    struct Row {
        std::function<JsonReadError()> read;
        JsonReadErrorKind kind;
        JsonPath path;
        std::optional<std::string> key;
    };
    // An absent key is reported at the enclosing record, so the path is empty and the key is named
    // separately. A null or mistyped value was found, so the path ends in its key. A record of the
    // wrong shape, such as an array for a Size, fails at the top with an empty path.
    const std::vector<Row> rows{
        {[] { return readError<Rect>(R"({"x": 0, "y": 0, "width": 3})"); },
         JsonReadErrorKind::missingKey,
         {},
         "height"},
        {[] { return readError<Rect>(R"({"x": 0, "y": 0, "width": 3, "height": null})"); },
         JsonReadErrorKind::missingValue,
         {"height"},
         std::nullopt},
        {[] { return readError<Point>(R"({"x": "1", "y": 0})"); },
         JsonReadErrorKind::typeMismatch,
         {"x"},
         std::nullopt},
        {[] { return readError<Size>(R"([3, 4])"); }, JsonReadErrorKind::typeMismatch, {}, std::nullopt},
        {[] { return readError<Insets>(R"({"top": 1, "leading": 2, "trailing": 4})"); },
         JsonReadErrorKind::missingKey,
         {},
         "bottom"},
        {[] { return readError<Transform2D>(R"({"a": 1, "b": 0, "c": 0, "d": 1, "tx": 0})"); },
         JsonReadErrorKind::missingKey,
         {},
         "ty"},
    };
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const JsonReadError error = rows[index].read();
        EXPECT_EQ(error.errorCase(), rows[index].kind) << "row " << index;
        EXPECT_EQ(error.path(), rows[index].path) << "row " << index;
        // Rows without a key leave it unchecked instead of demanding that the error has none.
        if (rows[index].key) {
            EXPECT_EQ(error.key(), rows[index].key) << "row " << index;
        }
    }
}

TEST(GeometryJSONTest, NonFiniteNumbersCannotBeWritten) {
    // JSON has no notation for NaN or infinity, so such a value has to fail before it is written
    // out.
    EXPECT_THROW(checkWritable(toJSON(Point{nan, 0})), JsonWriteError);
    EXPECT_THROW(checkWritable(toJSON(Rect{0, 0, std::numeric_limits<double>::infinity(), 1})),
                 JsonWriteError);
    EXPECT_NO_THROW(checkWritable(toJSON(Rect{0, 0, 1, 1})));
}

TEST(DesignFoundationModuleTest, Name) {
    EXPECT_EQ(DesignFoundationModule::name, "DesignFoundation");
}

} // namespace
} // namespace zentik
