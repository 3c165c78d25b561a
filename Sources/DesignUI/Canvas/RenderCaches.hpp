#pragma once

#include "DesignExporting/TextLinesPainter.hpp"
#include "DesignUI/Canvas/ImageCache.hpp"
#include "DesignUI/Canvas/RemoteImages.hpp"

#include <functional>
#include <memory>

namespace zentik {

// What the drawing of render commands keeps between frames of one window: the text painter with its layout
// and fonts, the decoded images, and the remote images with their outcomes.
class RenderCaches {
  public:
    // Remote images are fetched through `fetcher` (none: never fetched); `remoteImageLoaded` is called when
    // one has arrived, so the window can draw again.
    explicit RenderCaches(std::unique_ptr<RemoteImageFetcher> fetcher = nullptr,
                          std::function<void()> remoteImageLoaded = {})
        : remoteImages_(std::move(fetcher), std::move(remoteImageLoaded)) {}

    TextLinesPainter& textPainter() noexcept { return textPainter_; }
    ImageCache& images() noexcept { return images_; }
    RemoteImages& remoteImages() noexcept { return remoteImages_; }

  private:
    TextLinesPainter textPainter_;
    ImageCache images_;
    RemoteImages remoteImages_;
};

} // namespace zentik
