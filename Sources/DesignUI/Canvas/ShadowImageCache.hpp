#pragma once

#include "DesignRendering/RenderCommand.hpp"
#include "DesignUI/Canvas/ByteBudgetCache.hpp"

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QRect>
#include <QTransform>

#include <cstddef>

namespace zentik {

// Everything the pixels of a shape's layer follow: its outline and box in drawing points, its style, the
// scales, the device pixels the layer covers and,
// for a layer drawn through the painter's own mapping, that mapping of drawing points to device pixels.
struct ShapeLayerKey {
    QPainterPath outline;
    Rect box;
    RenderStyle style;
    double deviceScale = 0;
    double renderScale = 0;
    QRect pixels;
    QTransform toDevice; // identity where the device scale alone places the layer

    // The outline compares point by point, exactly (QPainterPath's own comparison allows a tolerance).
    friend bool operator==(const ShapeLayerKey& left, const ShapeLayerKey& right);
};

struct ShapeLayerKeyHash {
    std::size_t operator()(const ShapeLayerKey& key) const noexcept;
};

// The shapes drawn with their shadows, each as the premultiplied layer of its body and shadows, so that the
// blur is not run again while nothing of the shape changes.
using ShadowImageCache = ByteBudgetCache<ShapeLayerKey, QImage, ShapeLayerKeyHash>;

// The fills that blend with what lies below (translucent colours, gradients), each as the layer of device
// pixels it covers, so that a tile drawn again at the same scale (after an edit under it, a zoom back, or
// its eviction) does not rasterise them again.
using BlendedLayerCache = ByteBudgetCache<ShapeLayerKey, QImage, ShapeLayerKeyHash>;

// The bytes a kept layer holds.
std::size_t shapeLayerBytes(const QImage& layer);

} // namespace zentik
