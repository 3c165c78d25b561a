#pragma once

#include "DesignExporting/TextLinesPainter.hpp"
#include "DesignUI/Canvas/ImageCache.hpp"
#include "DesignUI/Canvas/RemoteImages.hpp"
#include "DesignUI/Canvas/ShadowImageCache.hpp"
#include "DesignUI/Canvas/TextSpriteCache.hpp"
#include "DesignUI/Canvas/TextSpriteHelpers.hpp"

#include <QColor>
#include <QPixmap>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

namespace zentik {

// What each cache of the drawing may hold at most, by its own byte count.
struct RenderCacheBudgets {
    std::size_t decodedImageBytes = ImageCache::defaultByteBudget;
    std::size_t textSpriteBytes = std::size_t{128} * 1024 * 1024;
    std::size_t shadowImageBytes = std::size_t{32} * 1024 * 1024;
    std::size_t blendedLayerBytes = std::size_t{32} * 1024 * 1024;
};

// What the placeholder of an image that cannot be shown draws with at one device scale, made once rather than
// for every image drawn.
struct ImagePlaceholderPaint {
    double deviceScale = 0;
    QColor fill;
    QColor outline;
    QPixmap symbol;
};

// What the drawing of render commands keeps between frames of one window: the text painter with its layout
// and fonts, the decoded images, the text sprites and the helpers that make many at once, the shapes drawn
// with shadows, the fills that blend, the remote images with their outcomes, and the image placeholder's
// paint.
class RenderCaches {
  public:
    // Remote images are fetched through `fetcher` (none: never fetched); `remoteImageLoaded` is called when
    // one has arrived, so the window can draw again.
    explicit RenderCaches(std::unique_ptr<RemoteImageFetcher> fetcher = nullptr,
                          std::function<void()> remoteImageLoaded = {}, RenderCacheBudgets budgets = {})
        : images_(budgets.decodedImageBytes), textSprites_(budgets.textSpriteBytes),
          shadowImages_(budgets.shadowImageBytes), blendedLayers_(budgets.blendedLayerBytes),
          remoteImages_(std::move(fetcher), std::move(remoteImageLoaded)) {}

    TextLinesPainter& textPainter() noexcept { return textPainter_; }
    ImageCache& images() noexcept { return images_; }
    TextSpriteCache& textSprites() noexcept { return textSprites_; }
    TextSpriteHelpers& textSpriteHelpers() noexcept { return textSpriteHelpers_; }
    ShadowImageCache& shadowImages() noexcept { return shadowImages_; }
    BlendedLayerCache& blendedLayers() noexcept { return blendedLayers_; }
    RemoteImages& remoteImages() noexcept { return remoteImages_; }
    // None until a placeholder is drawn: a pixmap is made only where the program's GUI thread draws.
    std::optional<ImagePlaceholderPaint>& imagePlaceholderPaint() noexcept { return imagePlaceholderPaint_; }

  private:
    TextLinesPainter textPainter_;
    ImageCache images_;
    TextSpriteCache textSprites_;
    TextSpriteHelpers textSpriteHelpers_;
    ShadowImageCache shadowImages_;
    BlendedLayerCache blendedLayers_;
    RemoteImages remoteImages_;
    std::optional<ImagePlaceholderPaint> imagePlaceholderPaint_;
};

} // namespace zentik
