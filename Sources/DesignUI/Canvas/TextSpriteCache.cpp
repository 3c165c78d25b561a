/*
 * Builds the key a sprite is cached under, hashes it for lookup and counts the bytes it takes.
 */
#include "DesignUI/Canvas/TextSpriteCache.hpp"

#include <string_view>

namespace zentik {

TextSpriteKey::TextSpriteKey(const TextRun& pageRun, double pixelsPerPagePoint, double deviceScale)
    : text(pageRun.text), frame(pageRun.frame), fontSize(pageRun.fontSize), weight(pageRun.weight),
      color(pageRun.color), lines(pageRun.lines), clipsToFrame(pageRun.clipsToFrame),
      pixelsPerPagePoint(pixelsPerPagePoint), deviceScale(deviceScale) {}

std::size_t TextSpriteKeyHash::operator()(const TextSpriteKey& key) const noexcept {
    std::size_t hash = std::hash<std::string_view>{}(key.text);
    // Weight, color, lines, clipsToFrame and deviceScale stay out of the hash: keys that differ
    // only in these collide, and the key's equality, which compares every field, tells them apart.
    for (const double value : {key.frame.x, key.frame.y, key.frame.width, key.frame.height, key.fontSize,
                               key.pixelsPerPagePoint}) {
        hash = combinedHash(hash, value);
    }
    return hash;
}

std::size_t textSpriteBytes(const TextSpriteKey& key, const TextSpriteImage& sprite) {
    return static_cast<std::size_t>(sprite.image.sizeInBytes()) + key.text.size() + sizeof(TextSpriteKey) +
           sizeof(TextSpriteImage);
}

} // namespace zentik
