#include "DesignUI/Canvas/ShadowImageCache.hpp"

namespace zentik {

namespace {

bool sameOutline(const QPainterPath& left, const QPainterPath& right) {
    if (left.elementCount() != right.elementCount() || left.fillRule() != right.fillRule()) {
        return false;
    }
    for (int index = 0; index < left.elementCount(); ++index) {
        const QPainterPath::Element a = left.elementAt(index);
        const QPainterPath::Element b = right.elementAt(index);
        if (a.type != b.type || a.x != b.x || a.y != b.y) {
            return false;
        }
    }
    return true;
}

} // namespace

bool operator==(const ShadowImageKey& left, const ShadowImageKey& right) {
    return left.box == right.box && left.pixels == right.pixels && left.deviceScale == right.deviceScale &&
           left.renderScale == right.renderScale && left.labelColor == right.labelColor &&
           left.style == right.style && sameOutline(left.outline, right.outline);
}

std::size_t ShadowImageKeyHash::operator()(const ShadowImageKey& key) const noexcept {
    std::size_t hash = std::hash<int>{}(key.pixels.x());
    for (const int value :
         {key.pixels.y(), key.pixels.width(), key.pixels.height(), key.outline.elementCount()}) {
        hash = combinedHash(hash, value);
    }
    for (const double value : {key.box.x, key.box.y, key.box.width, key.box.height, key.deviceScale}) {
        hash = combinedHash(hash, value);
    }
    return hash;
}

std::size_t shadowImageBytes(const QImage& layer) {
    return static_cast<std::size_t>(layer.sizeInBytes()) + sizeof(ShadowImageKey);
}

} // namespace zentik
