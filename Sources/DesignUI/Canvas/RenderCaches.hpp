#pragma once

#include "DesignExporting/TextLinesPainter.hpp"
#include "DesignUI/Canvas/ImageCache.hpp"

namespace zentik {

// What the drawing of render commands keeps between frames of one window: the text painter with its layout
// and fonts, and the decoded images.
class RenderCaches {
  public:
    TextLinesPainter& textPainter() noexcept { return textPainter_; }
    ImageCache& images() noexcept { return images_; }

  private:
    TextLinesPainter textPainter_;
    ImageCache images_;
};

} // namespace zentik
