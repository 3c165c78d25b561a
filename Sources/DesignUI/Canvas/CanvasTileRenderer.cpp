#include "DesignUI/Canvas/CanvasTileRenderer.hpp"

#include "DesignUI/Canvas/CanvasTileConstants.hpp"

#include <QPainter>

namespace zentik {

QImage CanvasTileRenderer::render(const CanvasTileScene& scene, const CommandGridIndex& index,
                                  CanvasTileIndex tile, double deviceScale, RenderCaches& caches) {
    QImage image = pixels_.transparentImage();
    image.setDevicePixelRatio(deviceScale);
    // The drawing space sits at the same fraction of a device pixel as on the surface, so the tile's pixels
    // are the direct paint's, shifted by whole pixels.
    const QRectF surfaceArea = canvasTileRect(tile, deviceScale);
    const QRectF exposed = surfaceArea.translated(-scene.pageOrigin);
    {
        QPainter painter(&image);
        painter.translate(-surfaceArea.topLeft());
        painter.translate(scene.pageOrigin);
        painter.setClipRect(exposed);
        paintSceneCommands(painter, scene, index.indicesMeeting(exposed), exposed, deviceScale, caches);
    }
    ++renderedTileCount_;
    return image;
}

} // namespace zentik
