/*
 * Tests, insets and transforms plain geometry values and carries them to and from JSON. The
 * encoders write members straight to a JsonEncoder, while the overloads that return a Json hand
 * the value to jsonTree. The decoders look up the same keys by name. No function changes its
 * operands or keeps state.
 */
#include "DesignFoundation/Geometry.hpp"

#include <cmath>

// The arithmetic below follows a fixed term order with one rounding per operation; this library is built
// with -ffp-contract=off so no multiply-add is fused and results do not depend on the CPU.

namespace zentik {

bool Point::isFinite() const noexcept {
    return std::isfinite(x) && std::isfinite(y);
}

bool Size::isFinite() const noexcept {
    return std::isfinite(width) && std::isfinite(height);
}

bool Insets::isFinite() const noexcept {
    return std::isfinite(top) && std::isfinite(leading) && std::isfinite(bottom) && std::isfinite(trailing);
}

bool Rect::isFinite() const noexcept {
    // Covers the four fields only: x + width can still overflow to infinity when both are huge.
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(width) && std::isfinite(height);
}

bool Rect::contains(Point point) const noexcept {
    // All four edges count as inside: x 10 with width 5 takes 10 to 15 inclusive, and a zero-size
    // rectangle still contains its own corner. A NaN makes the result false.
    return x <= point.x && point.x <= x + width && y <= point.y && point.y <= y + height;
}

bool Rect::intersects(const Rect& other) const noexcept {
    // Needed because the comparisons below would accept an empty rectangle lying within another:
    // zero width at x 5 against 0 to 10 passes both x tests.
    if (width <= 0 || height <= 0 || other.width <= 0 || other.height <= 0) {
        return false;
    }
    // Strict, unlike contains, so rectangles that only share an edge do not intersect: one from 0
    // to 10 and one starting at 10 fail at 10 < 10.
    return x < other.x + other.width && other.x < x + width && y < other.y + other.height &&
           other.y < y + height;
}

// The size is not clamped: width 10 less leading 6 and trailing 7 gives -3, which intersects
// treats as empty. Negative insets enlarge the rectangle.
Rect Rect::inset(const Insets& insets) const noexcept {
    return {
        .x = x + insets.leading,
        .y = y + insets.top,
        .width = (width - insets.leading) - insets.trailing,
        .height = (height - insets.top) - insets.bottom,
    };
}

Point Transform2D::applying(Point point) const noexcept {
    const double ax = a * point.x;
    const double cy = c * point.y;
    const double bx = b * point.x;
    const double dy = d * point.y;
    // The translation is added last, so it is not scaled: with a 2, d 3, b and c 0, tx 10 and ty
    // 20, the point (1, 1) goes to (12, 23).
    return {(ax + cy) + tx, (bx + dy) + ty};
}

// The result applies `inner` first and this transform second, so the order matters. Scaling by 2
// over an inner tx of 5 gives tx 10; the same translation over an inner scaling keeps tx 5.
Transform2D Transform2D::concatenating(const Transform2D& inner) const noexcept {
    const Transform2D& o = inner;
    return {
        .a = a * o.a + c * o.b,
        .b = b * o.a + d * o.b,
        .c = a * o.c + c * o.d,
        .d = b * o.c + d * o.d,
        .tx = tx + (a * o.tx + c * o.ty),
        .ty = ty + (b * o.tx + d * o.ty),
    };
}

// Members in key order, as encoders take them.
void toJSON(JsonEncoder& json, const Point& point) {
    json.beginObject();
    json.member("x", point.x);
    json.member("y", point.y);
    json.endObject();
}

void toJSON(JsonEncoder& json, const Size& size) {
    json.beginObject();
    json.member("height", size.height);
    json.member("width", size.width);
    json.endObject();
}

void toJSON(JsonEncoder& json, const Insets& insets) {
    json.beginObject();
    json.member("bottom", insets.bottom);
    json.member("leading", insets.leading);
    json.member("top", insets.top);
    json.member("trailing", insets.trailing);
    json.endObject();
}

void toJSON(JsonEncoder& json, const Rect& rect) {
    json.beginObject();
    json.member("height", rect.height);
    json.member("width", rect.width);
    json.member("x", rect.x);
    json.member("y", rect.y);
    json.endObject();
}

void toJSON(JsonEncoder& json, const Transform2D& transform) {
    json.beginObject();
    json.member("a", transform.a);
    json.member("b", transform.b);
    json.member("c", transform.c);
    json.member("d", transform.d);
    json.member("tx", transform.tx);
    json.member("ty", transform.ty);
    json.endObject();
}

Json toJSON(const Point& point) {
    return jsonTree(point);
}
Json toJSON(const Size& size) {
    return jsonTree(size);
}
Json toJSON(const Insets& insets) {
    return jsonTree(insets);
}
Json toJSON(const Rect& rect) {
    return jsonTree(rect);
}
Json toJSON(const Transform2D& transform) {
    return jsonTree(transform);
}

template <> Point fromJSON<Point>(const JsonReader& reader) {
    // Braced initialisers are evaluated left to right, so x is read before y.
    return {.x = reader.decode<double>("x"), .y = reader.decode<double>("y")};
}

template <> Size fromJSON<Size>(const JsonReader& reader) {
    return {.width = reader.decode<double>("width"), .height = reader.decode<double>("height")};
}

template <> Insets fromJSON<Insets>(const JsonReader& reader) {
    // Read one key at a time, in field order, so the first missing key is the one reported.
    const double top = reader.decode<double>("top");
    const double leading = reader.decode<double>("leading");
    const double bottom = reader.decode<double>("bottom");
    const double trailing = reader.decode<double>("trailing");
    // Arguments of a parenthesised call have no fixed evaluation order, hence the locals above.
    return Insets(top, leading, bottom, trailing);
}

template <> Rect fromJSON<Rect>(const JsonReader& reader) {
    return {
        .x = reader.decode<double>("x"),
        .y = reader.decode<double>("y"),
        .width = reader.decode<double>("width"),
        .height = reader.decode<double>("height"),
    };
}

template <> Transform2D fromJSON<Transform2D>(const JsonReader& reader) {
    return {
        .a = reader.decode<double>("a"),
        .b = reader.decode<double>("b"),
        .c = reader.decode<double>("c"),
        .d = reader.decode<double>("d"),
        .tx = reader.decode<double>("tx"),
        .ty = reader.decode<double>("ty"),
    };
}

} // namespace zentik
