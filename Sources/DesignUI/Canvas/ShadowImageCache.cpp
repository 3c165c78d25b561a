/*
 * Decides whether a kept layer may be drawn again: the hash narrows the search and the exact
 * comparison settles it. Keys that differ only in what the hash leaves out still compare unequal,
 * so a collision costs time and never gives wrong pixels. The byte count is the weight a layer has
 * in a cache's budget.
 */
#include "DesignUI/Canvas/ShadowImageCache.hpp"

namespace zentik {

namespace {

bool sameOutline(const QPainterPath& left, const QPainterPath& right) {
    if (left.elementCount() != right.elementCount() || left.fillRule() != right.fillRule()) {
        return false;
    }
    // The equal counts checked above keep each index valid in both paths; a curve's control points
    // are elements too.
    for (int index = 0; index < left.elementCount(); ++index) {
        const QPainterPath::Element a = left.elementAt(index);
        const QPainterPath::Element b = right.elementAt(index);
        if (a.type != b.type || a.x != b.x || a.y != b.y) {
            return false;
        }
    }
    return true;
}

// Exactly, value by value: a mapping a fraction of a pixel apart rasterises other pixels.
bool sameMapping(const QTransform& left, const QTransform& right) {
    return left.m11() == right.m11() && left.m12() == right.m12() && left.m13() == right.m13() &&
           left.m21() == right.m21() && left.m22() == right.m22() && left.m23() == right.m23() &&
           left.m31() == right.m31() && left.m32() == right.m32() && left.m33() == right.m33();
}

} // namespace

bool operator==(const ShapeLayerKey& left, const ShapeLayerKey& right) {
    return left.box == right.box && left.pixels == right.pixels && left.deviceScale == right.deviceScale &&
           left.renderScale == right.renderScale && sameMapping(left.toDevice, right.toDevice) &&
           left.style == right.style && sameOutline(left.outline, right.outline);
}

// Reads only fields that equality compares as well, so equal keys hash alike; the style, render
// scale and outline points are left out.
std::size_t ShapeLayerKeyHash::operator()(const ShapeLayerKey& key) const noexcept {
    std::size_t hash = std::hash<int>{}(key.pixels.x());
    for (const int value :
         {key.pixels.y(), key.pixels.width(), key.pixels.height(), key.outline.elementCount()}) {
        hash = combinedHash(hash, value);
    }
    for (const double value : {key.box.x, key.box.y, key.box.width, key.box.height, key.deviceScale,
                               key.toDevice.dx(), key.toDevice.dy()}) {
        hash = combinedHash(hash, value);
    }
    return hash;
}

std::size_t shapeLayerBytes(const QImage& layer) {
    // At four bytes a pixel, a 100 by 50 layer counts 20,000 bytes plus the key's fixed size.
    return static_cast<std::size_t>(layer.sizeInBytes()) + sizeof(ShapeLayerKey);
}

} // namespace zentik
