#pragma once

#include "DesignRendering/RenderCommand.hpp"
#include "DesignUI/Canvas/ByteBudgetCache.hpp"

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QRect>

#include <cstddef>

namespace zentik {

// Everything the pixels of a shape drawn with shadows follow: its outline and box in drawing points, its
// style, the scales, the colour that stands in for colours that do not read, and the device pixels the
// layer covers.
struct ShadowImageKey {
    QPainterPath outline;
    Rect box;
    RenderStyle style;
    double deviceScale = 0;
    double renderScale = 0;
    quint64 labelColor = 0; // as QRgba64
    QRect pixels;

    // The outline compares point by point, exactly (QPainterPath's own comparison allows a tolerance).
    friend bool operator==(const ShadowImageKey& left, const ShadowImageKey& right);
};

struct ShadowImageKeyHash {
    std::size_t operator()(const ShadowImageKey& key) const noexcept;
};

// The shapes drawn with their shadows, each as the premultiplied layer of its body and shadows, so that the
// blur is not run again while nothing of the shape changes.
using ShadowImageCache = ByteBudgetCache<ShadowImageKey, QImage, ShadowImageKeyHash>;

// The bytes a kept layer holds.
std::size_t shadowImageBytes(const QImage& layer);

} // namespace zentik
