#pragma once

#include "DesignExporting/TextLinesPainter.hpp"

namespace zentik {

// What the drawing of render commands keeps between frames of one window: the text painter with its layout
// and fonts.
class RenderCaches {
  public:
    TextLinesPainter& textPainter() noexcept { return textPainter_; }

  private:
    TextLinesPainter textPainter_;
};

} // namespace zentik
