/*
 * Makes soft shadows from an image's alpha: it is copied out, blurred by box passes over rows and
 * columns, coloured through a table and drawn under the image that cast it. A list of effects runs
 * this in a loop where each result casts the next shadow, and the bounds grow by the same rule, so
 * a caller can size the image beforehand. Lengths come in points and become pixels through the
 * device scale. The disc shadow builds its own caster and paints the shadow alone.
 */
#include "DesignUI/Canvas/StyleEffects.hpp"

#include "DesignExporting/RasterDrawing.hpp"
#include "DesignUI/Canvas/PaintBrush.hpp"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace zentik {

namespace {

// Bounds and drawing share this test, so an effect that draws nothing takes no room either.
bool castsShadow(const StyleEffect& effect) {
    return std::isfinite(effect.x) && std::isfinite(effect.y) && std::isfinite(effect.blur);
}

double blurOf(const StyleEffect& effect) {
    return effect.blur > 0 ? effect.blur : 0;
}

// How far the three box passes spread a shadow beyond its caster, in points, with a point to spare.
double shadowSpread(const StyleEffect& effect) {
    // A blur of 8 gives 13 points; at two pixels a point its three passes of radius 7 reach 21
    // pixels, or 10.5 points.
    return blurOf(effect) * 1.5 + 1;
}

// Wider boxes change nothing: the layer is never this large.
constexpr double largestBoxRadius = 1'000'000;

// The half width of each of three box passes that approximate a Gaussian of this deviation in pixels.
int boxRadius(double deviation) {
    // A deviation of 8 pixels gives a width of 15, and so a radius of 7.
    const double width = std::floor(deviation * 3 * std::sqrt(2 * M_PI) / 4 + 0.5);
    // The cap comes before the cast because a larger double might not fit an int; a width below 2
    // or not a number means no blur.
    return width >= 2 ? static_cast<int>(std::min(width / 2, largestBoxRadius)) : 0;
}

// One box pass over `count` values `step` apart; values beyond the ends count as 0.
void boxPass(std::uint8_t* values, int count, int step, int radius, std::vector<std::uint8_t>& scratch) {
    // The pass overwrites its input, so it sums from a copy; otherwise values already blurred
    // would enter later windows.
    scratch.resize(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index) {
        scratch[static_cast<std::size_t>(index)] = values[std::ptrdiff_t{index} * step];
    }
    const int width = 2 * radius + 1;
    int sum = 0;
    // Holds the first window without its last value, which the loop below adds as the entering
    // one.
    for (int index = 0; index < radius && index < count; ++index) {
        sum += scratch[static_cast<std::size_t>(index)];
    }
    for (int index = 0; index < count; ++index) {
        const int entering = index + radius;
        const int leaving = index - radius - 1;
        if (entering < count) {
            sum += scratch[static_cast<std::size_t>(entering)];
        }
        if (leaving >= 0) {
            sum -= scratch[static_cast<std::size_t>(leaving)];
        }
        // Dividing by the full width even near the ends lets the shadow fade there, and adding
        // half the width rounds. With radius 1, the values 0, 255, 0 become 85, 85, 85.
        values[std::ptrdiff_t{index} * step] = static_cast<std::uint8_t>((sum + width / 2) / width);
    }
}

// The alpha channel of the image, blurred.
std::vector<std::uint8_t> blurredAlpha(const QImage& image, int radius) {
    const int width = image.width();
    const int height = image.height();
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        // Reads four bytes a pixel, so the image must have a 32-bit format; fetching each row by
        // itself steps over any padding.
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(qAlpha(row[x]));
        }
    }
    if (radius == 0) {
        return alpha;
    }
    std::vector<std::uint8_t> scratch;
    for (int pass = 0; pass < 3; ++pass) {
        // A step of 1 walks along a row and a step of the width walks down a column, as the alpha
        // is packed without padding.
        for (int y = 0; y < height; ++y) {
            boxPass(alpha.data() + std::ptrdiff_t{y} * width, width, 1, radius, scratch);
        }
        for (int x = 0; x < width; ++x) {
            boxPass(alpha.data() + x, height, width, radius, scratch);
        }
    }
    return alpha;
}

// The shadow: the blurred alpha in the tint, premultiplied. Each of the 256 alphas gives one pixel, worked
// out once.
QImage tintedShadow(const std::vector<std::uint8_t>& alpha, int width, int height, const QColor& tint) {
    std::array<QRgb, 256> tinted{};
    for (std::size_t value = 0; value < tinted.size(); ++value) {
        const double coverage = static_cast<double>(value) / 255.0 * tint.alphaF();
        const auto channel = [coverage](double level) {
            return static_cast<int>(std::lround(level * coverage * 255));
        };
        // The level 1 gives the alpha itself. Alpha 128 under a half opaque red gives red 64 and
        // alpha 64.
        tinted[value] =
            qRgba(channel(tint.redF()), channel(tint.greenF()), channel(tint.blueF()), channel(1));
    }
    QImage shadow(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(shadow.scanLine(y));
        const std::uint8_t* alphas = alpha.data() + static_cast<std::ptrdiff_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            row[x] = tinted[alphas[x]];
        }
    }
    return shadow;
}

// The result keeps the size of the image, so whatever part of the shadow falls outside it is cut
// off. The opacity weakens the tint alone, not the image drawn over it.
QImage withShadow(const QImage& current, const StyleEffect& effect, double deviceScale) {
    QColor tint = drawnColor(effect.color);
    tint.setAlphaF(static_cast<float>(tint.alphaF() * unitInterval(effect.opacity)));
    const QImage shadow = castShadow(current, blurOf(effect), deviceScale, tint);
    QImage result(current.size(), QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QPointF(effect.x * deviceScale, effect.y * deviceScale), shadow);
    painter.drawImage(QPointF(0, 0), current);
    return result;
}

} // namespace

QImage castShadow(const QImage& body, double blur, double deviceScale, const QColor& tint) {
    // The deviation is half the blur, in pixels: a blur of 10 at scale 2 gives 10.
    return tintedShadow(blurredAlpha(body, boxRadius((blur > 0 ? blur : 0) / 2 * deviceScale)), body.width(),
                        body.height(), tint);
}

QRectF styleEffectsBounds(const QRectF& bodyBounds, const std::vector<StyleEffect>& effects) {
    QRectF bounds = bodyBounds;
    for (const StyleEffect& effect : effects) {
        if (!castsShadow(effect)) {
            continue;
        }
        const double spread = shadowSpread(effect);
        // Grows from the bounds so far, since earlier shadows cast too. For a body from 0 to 100
        // across, blur 8 with x 10 gives -3 to 123; a second blur of 8 without offset gives -16 to
        // 136.
        bounds =
            bounds.united(bounds.adjusted(-spread, -spread, spread, spread).translated(effect.x, effect.y));
    }
    return bounds;
}

QImage applyStyleEffects(QImage body, const std::vector<StyleEffect>& effects, double deviceScale) {
    for (const StyleEffect& effect : effects) {
        if (castsShadow(effect)) {
            body = withShadow(body, effect, deviceScale);
        }
    }
    return body;
}

namespace {

// A transparent square image of `side` points with room for a blur around it, holding the disc of the
// inscribed circle in opaque black: the body the shadows are cast from.
QImage discBody(double side, double margin, qreal deviceScale) {
    // Rounds up so that a partly covered last pixel is kept: 32.5 pixels become 33.
    const int pixels = int(std::ceil((side + 2 * margin) * deviceScale));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(deviceScale, deviceScale);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QRectF(margin, margin, side, side));
    return image;
}

} // namespace

void paintDiscShadow(QPainter& painter, QPointF center, double side, double blur, double dy,
                     const QColor& tint) {
    const qreal deviceScale = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1;
    // Wider than the roughly 1.4 times the blur that the passes reach, so the shadow is not cut at
    // the image's edge.
    const double margin = 2 * blur;
    QImage shadow = castShadow(discBody(side, margin, deviceScale), blur, deviceScale, tint);
    // Makes the painter take the image's size in points; without it the shadow would come out
    // larger by the device scale.
    shadow.setDevicePixelRatio(deviceScale);
    // Counts the margin in, so that the disc's centre, not the image's corner, lands on the given
    // point before the move down.
    const double half = side / 2 + margin;
    painter.drawImage(QPointF(center.x() - half, center.y() - half + dy), shadow);
}

} // namespace zentik
