#include "DesignUI/Canvas/CanvasTileOcclusion.hpp"

#include "DesignExporting/PNGShapeDrawing.hpp"
#include "DesignUI/Canvas/PaintBrush.hpp"
#include "DesignUI/Canvas/RenderCommandScaling.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

namespace zentik {

namespace {

// Which device pixels of an area already end up a colour that does not depend on what lies below them: a
// bit a pixel, 64 to a word, each row starting a word.
class CoveredPixels {
  public:
    explicit CoveredPixels(const QRect& area)
        : area_(area), wordsPerRow_((area.width() + 63) / 64),
          bits_(static_cast<std::size_t>(wordsPerRow_) * static_cast<std::size_t>(area.height()), 0) {}

    void cover(const QRect& pixels) {
        const QRect shown = pixels & area_;
        if (shown.isEmpty()) {
            return;
        }
        const Columns columns = columnsOf(shown);
        for (int row = shown.top(); row <= shown.bottom(); ++row) {
            std::uint64_t* words = rowWords(row);
            if (columns.first == columns.last) {
                words[columns.first] |= columns.firstMask & columns.lastMask;
                continue;
            }
            words[columns.first] |= columns.firstMask;
            for (int word = columns.first + 1; word < columns.last; ++word) {
                words[word] = ~std::uint64_t{0};
            }
            words[columns.last] |= columns.lastMask;
        }
    }

    // Whether every pixel of `pixels` within the area is covered.
    bool covers(const QRect& pixels) const {
        const QRect shown = pixels & area_;
        if (shown.isEmpty()) {
            return true;
        }
        const Columns columns = columnsOf(shown);
        const auto holds = [](std::uint64_t word, std::uint64_t mask) { return (word & mask) == mask; };
        for (int row = shown.top(); row <= shown.bottom(); ++row) {
            const std::uint64_t* words = rowWords(row);
            if (columns.first == columns.last) {
                if (!holds(words[columns.first], columns.firstMask & columns.lastMask)) {
                    return false;
                }
                continue;
            }
            if (!holds(words[columns.first], columns.firstMask) ||
                !holds(words[columns.last], columns.lastMask)) {
                return false;
            }
            for (int word = columns.first + 1; word < columns.last; ++word) {
                if (words[word] != ~std::uint64_t{0}) {
                    return false;
                }
            }
        }
        return true;
    }

  private:
    // The words a span of columns meets in each row, and the bits of it in the first and the last.
    struct Columns {
        int first = 0;
        int last = 0;
        std::uint64_t firstMask = 0;
        std::uint64_t lastMask = 0;
    };

    Columns columnsOf(const QRect& span) const {
        const int from = span.left() - area_.left();
        const int to = span.right() - area_.left(); // the last column, included
        const int lastBit = to % 64;
        return {from / 64, to / 64, ~std::uint64_t{0} << (from % 64),
                lastBit == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (lastBit + 1)) - 1};
    }

    std::uint64_t* rowWords(int row) {
        return bits_.data() +
               static_cast<std::size_t>(row - area_.top()) * static_cast<std::size_t>(wordsPerRow_);
    }
    const std::uint64_t* rowWords(int row) const {
        return bits_.data() +
               static_cast<std::size_t>(row - area_.top()) * static_cast<std::size_t>(wordsPerRow_);
    }

    QRect area_;
    int wordsPerRow_;
    std::vector<std::uint64_t> bits_;
};

// Up to two rectangles of the drawing space inside a shape's fill and clear of its stroke.
struct Inside {
    std::array<QRectF, 2> areas;
    int count = 0;
    // How far, in device pixels, the outline Qt fills may fall inside the exact shape.
    double devicePixelsSpared = 0;
};

// Whether the shape's body puts its fill down opaque and alone: a solid, opaque colour at full opacity,
// without shadows, drawn straight.
bool fillsOpaque(const RenderStyle& style) {
    if (!style.fill || !style.effects.empty() || !(style.opacity >= 1)) {
        return false;
    }
    const auto* solid = std::get_if<Paint::Solid>(&style.fill->value());
    return solid != nullptr && drawnColor(solid->color).alpha() == 255;
}

// A whole stroke width clear of the outline: the stroke is centred on it, and its joins stay on the
// stroke's side of the outline.
double strokeInset(const RenderStyle& style, double scale) {
    const double width = style.strokeWidth * scale;
    return style.stroke && width > 0 ? width : 0;
}

Inside insideOf(const RenderRect& rect, double scale, QPointF offset) {
    const Rect frame = scaledFrame(rect.frame, scale);
    const double radius = drawnCornerRadius(rect.style.cornerRadius * scale, frame);
    const double inset = strokeInset(rect.style, scale);
    const QRectF box = QRectF(frame.x, frame.y, frame.width, frame.height).translated(offset);
    // The corners' arcs keep within their squares of the radius.
    return {{box.adjusted(radius + inset, inset, -radius - inset, -inset),
             box.adjusted(inset, radius + inset, -inset, -radius - inset)},
            2,
            0};
}

Inside insideOf(const RenderEllipse& ellipse, double scale, QPointF offset) {
    const Rect frame = scaledFrame(ellipse.frame, scale);
    const double inset = strokeInset(ellipse.style, scale);
    const QPointF centre = QPointF(frame.x + frame.width / 2, frame.y + frame.height / 2) + offset;
    // Within the square inscribed in the ellipse (half-axes times 1/sqrt(2)), with room to spare for the
    // curves Qt makes of it and the straight pieces it draws them with.
    const double halfWidth = (frame.width / 2 - inset) * 0.7;
    const double halfHeight = (frame.height / 2 - inset) * 0.7;
    return {{QRectF(centre.x() - halfWidth, centre.y() - halfHeight, 2 * halfWidth, 2 * halfHeight)}, 1, 1};
}

// Where the command puts its fill down opaque; nothing where it may not.
Inside opaqueInside(const TiledCommand& item, double scale) {
    if (item.animationPreview) {
        return {};
    }
    return std::visit(
        [&](const auto& record) -> Inside {
            using Record = std::decay_t<decltype(record)>;
            if constexpr (std::is_same_v<Record, RenderRect> || std::is_same_v<Record, RenderEllipse>) {
                if (!record.frame.isFinite() || !(record.frame.width > 0) || !(record.frame.height > 0) ||
                    !fillsOpaque(record.style)) {
                    return {};
                }
                return insideOf(record, scale, item.offset * scale);
            } else {
                return {};
            }
        },
        item.command);
}

// The area held to a pixel beyond `pixels`, so that what lies farther out cannot overflow a pixel number.
QRectF heldTo(const QRectF& area, const QRect& pixels) {
    return area.intersected(QRectF(pixels).adjusted(-2, -2, 2, 2));
}

// Every whole device pixel of `pixels` inside `area` less `spared` pixels on each side. An edge Qt moves to
// its fixed-point grid of 1/64 pixel moves by less than that, and at most out of a pixel it fully covered;
// the millionth of a pixel spared allows for the rounding of its own sums.
QRect wholePixelsInside(const QRectF& area, double spared, const QRect& pixels) {
    const double margin = spared + 1e-6;
    const QRectF held = heldTo(area.adjusted(margin, margin, -margin, -margin), pixels);
    if (held.isEmpty()) { // also where an edge is not a number
        return {};
    }
    const QPoint topLeft(static_cast<int>(std::ceil(held.left())), static_cast<int>(std::ceil(held.top())));
    const QPoint end(static_cast<int>(std::floor(held.right())), static_cast<int>(std::floor(held.bottom())));
    return {topLeft, end - QPoint(1, 1)};
}

// Every device pixel of `pixels` the area touches; none where it is not finite.
std::optional<QRect> pixelsTouched(const QRectF& area, const QRect& pixels) {
    if (!std::isfinite(area.left()) || !std::isfinite(area.top()) || !std::isfinite(area.right()) ||
        !std::isfinite(area.bottom())) {
        return std::nullopt;
    }
    const QRectF held = heldTo(area, pixels);
    if (held.isEmpty()) {
        return QRect();
    }
    const QPoint topLeft(static_cast<int>(std::floor(held.left())), static_cast<int>(std::floor(held.top())));
    const QPoint end(static_cast<int>(std::ceil(held.right())), static_cast<int>(std::ceil(held.bottom())));
    return QRect(topLeft, end - QPoint(1, 1));
}

} // namespace

std::vector<std::size_t> commandsNotCovered(const std::vector<TiledCommand>& commands,
                                            const std::vector<std::size_t>& drawn, double renderScale,
                                            const QTransform& toDevice, const QRect& pixels) {
    // Only an upright, unturned mapping keeps the rectangles rectangles.
    if (toDevice.type() > QTransform::TxScale || pixels.isEmpty()) {
        return drawn;
    }
    const double scale = appliedScale(renderScale);
    CoveredPixels covered(pixels);
    std::vector<std::size_t> shown;
    shown.reserve(drawn.size());
    for (auto position = drawn.rbegin(); position != drawn.rend(); ++position) {
        const TiledCommand& item = commands[*position];
        const std::optional<QRect> touched =
            pixelsTouched(toDevice.mapRect(item.reach.at(renderScale)), pixels);
        if (touched && covered.covers(*touched)) {
            continue;
        }
        shown.push_back(*position);
        const Inside inside = opaqueInside(item, scale);
        for (int area = 0; area < inside.count; ++area) {
            covered.cover(
                wholePixelsInside(toDevice.mapRect(inside.areas[area]), inside.devicePixelsSpared, pixels));
        }
    }
    std::reverse(shown.begin(), shown.end());
    return shown;
}

} // namespace zentik
