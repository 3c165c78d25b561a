#pragma once

#include "Platform/Json.hpp"
#include "Platform/JsonEncoder.hpp"

namespace zentik {

// Canvas geometry in points; y grows downwards. Equality is floating-point equality field by field, so 0
// equals -0 and a NaN field makes two values unequal. Nothing here normalises or clamps what it is given.

struct Point {
    double x = 0;
    double y = 0;

    // Neither coordinate is infinite or NaN.
    bool isFinite() const noexcept;

    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    double width = 0;
    double height = 0;

    // Neither extent is infinite or NaN.
    bool isFinite() const noexcept;

    friend bool operator==(const Size&, const Size&) = default;
};

// Distances from the four edges; leading is the left edge and trailing the right one.
struct Insets {
    double top = 0;
    double leading = 0;
    double bottom = 0;
    double trailing = 0;

    constexpr Insets() = default;
    constexpr Insets(double top, double leading, double bottom, double trailing)
        : top(top), leading(leading), bottom(bottom), trailing(trailing) {}
    // The same distance on all four sides.
    constexpr explicit Insets(double all) : top(all), leading(all), bottom(all), trailing(all) {}

    // No distance is infinite or NaN.
    bool isFinite() const noexcept;

    friend bool operator==(const Insets&, const Insets&) = default;
};

// A rectangle given by its corner and extent. A negative width or height is stored and used as it is.
struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    constexpr double minX() const noexcept { return x; }
    constexpr double minY() const noexcept { return y; }
    constexpr double maxX() const noexcept { return x + width; }
    constexpr double maxY() const noexcept { return y + height; }
    constexpr Point origin() const noexcept { return {x, y}; }
    constexpr Size size() const noexcept { return {width, height}; }

    // A NaN extent is not <= 0, so it alone does not make a rectangle empty.
    constexpr bool isEmpty() const noexcept { return width <= 0 || height <= 0; }
    // No field is infinite or NaN.
    bool isFinite() const noexcept;
    // Edges and corners included; a negative extent contains nothing.
    bool contains(Point point) const noexcept;
    // Strict overlap of areas: touching edges do not intersect, and a rectangle without area intersects
    // nothing.
    bool intersects(const Rect& other) const noexcept;
    // Shrinks by the insets (negative insets enlarge); never clamped.
    Rect inset(const Insets& insets) const noexcept;

    friend bool operator==(const Rect&, const Rect&) = default;
};

// The affine map (x, y) -> (a*x + c*y + tx, b*x + d*y + ty).
struct Transform2D {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    static const Transform2D identity;
    static constexpr Transform2D translation(double x, double y) noexcept { return {1, 0, 0, 1, x, y}; }
    static constexpr Transform2D scale(double x, double y) noexcept { return {x, 0, 0, y, 0, 0}; }

    Point applying(Point point) const noexcept;
    // The map that applies `inner` first and this transform afterwards.
    Transform2D concatenating(const Transform2D& inner) const noexcept;

    friend bool operator==(const Transform2D&, const Transform2D&) = default;
};

inline constexpr Transform2D Transform2D::identity{1, 0, 0, 1, 0, 0};

void toJSON(JsonEncoder& json, const Point& point);
void toJSON(JsonEncoder& json, const Size& size);
void toJSON(JsonEncoder& json, const Insets& insets);
void toJSON(JsonEncoder& json, const Rect& rect);
void toJSON(JsonEncoder& json, const Transform2D& transform);
Json toJSON(const Point& point);
Json toJSON(const Size& size);
Json toJSON(const Insets& insets);
Json toJSON(const Rect& rect);
Json toJSON(const Transform2D& transform);

template <> Point fromJSON<Point>(const JsonReader& reader);
template <> Size fromJSON<Size>(const JsonReader& reader);
template <> Insets fromJSON<Insets>(const JsonReader& reader);
template <> Rect fromJSON<Rect>(const JsonReader& reader);
template <> Transform2D fromJSON<Transform2D>(const JsonReader& reader);

} // namespace zentik
