#pragma once

#include "DesignExporting/TextLinesPainter.hpp"
#include "DesignRendering/RenderCommand.hpp"
#include "DesignUI/Canvas/DrawContext.hpp"
#include "DesignUI/Canvas/TextSpriteCache.hpp"

#include <QPainter>

namespace zentik {

// Draws one render command, already scaled to the painter's space, the same way for the canvas and both
// players: a command list drawn in order, back to front, shows the page. Nothing is thrown: a frame that is
// not finite draws nothing, a colour that does not read draws in the label colour, an image that cannot be
// shown draws the placeholder.
class RenderCommandView {
  public:
    static void draw(QPainter& painter, const RenderCommand& command, const DrawContext& context);
    // Whether the image is drawn as the placeholder: its asset is missing, cannot be read or is still
    // loading.
    static bool drawsImagePlaceholder(const RenderImage& image, const DrawContext& context);
    // The run a text command is drawn as, in the painter's points; its text stays the command's.
    static TextRun textRun(const RenderText& text, const DrawContext& context);
    // The pixels `draw` leaves for a text without animation state where `visibleInPoints` of the painter's
    // points can show, with where their top-left pixel stands among the device pixels; a null image where it
    // leaves none.
    static TextSpriteImage textSprite(const RenderText& text, const DrawContext& context,
                                      const QRectF& visibleInPoints);

  private:
    // The command as its record says, leaving the painter's state as it found it.
    static void drawRecord(QPainter& painter, const RenderCommand& command, const DrawContext& context);
    static void drawStyledRectangle(QPainter& painter, const RenderRect& rect, const DrawContext& context);
    static void drawStyledEllipse(QPainter& painter, const RenderEllipse& ellipse,
                                  const DrawContext& context);
    static void drawRenderText(QPainter& painter, const RenderText& text, const DrawContext& context);
    static void drawRenderImage(QPainter& painter, const RenderImage& image, const DrawContext& context);
    static void drawImagePlaceholder(QPainter& painter, const QRectF& box, const DrawContext& context);
};

} // namespace zentik
