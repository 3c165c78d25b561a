#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignRendering/RenderCommand.hpp"
#include "DesignUI/Canvas/CanvasGrids.hpp"
#include "DuzaziDurOred/Playback/AnimationPlayback.hpp"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <filesystem>
#include <optional>
#include <vector>

namespace zentik {

class RenderCaches;

// A command of the display list as the view hands it to the document layer: in page points, with its node's
// animation state and the shift, in drawing points, that a drag or flow preview gives it.
struct SceneCommand {
    const RenderCommand* command = nullptr;
    std::optional<EditorResolvedAnimationPreview> animationPreview;
    QPointF shift;
};

// One command as the document layer draws it, in the drawing space (view points, page point (0, 0) at the
// origin): scaled, with its node's animation state and the shift a drag or flow preview gives it.
struct TiledCommand {
    // The command, in page points, at `renderScale` drawing points per page point, shifted by `offset`
    // drawing points.
    TiledCommand(const RenderCommand& pageCommand, std::optional<EditorResolvedAnimationPreview> preview,
                 QPointF offset, double renderScale);
    TiledCommand(const SceneCommand& next, double renderScale);

    // Whether it is what `next` makes at the same scale: the scaled command and the reach follow from the
    // rest.
    bool isMadeFrom(const SceneCommand& next) const;

    // The command as the display list gave it, which tells whether a later list changed it.
    RenderCommand source;
    RenderCommand command;
    std::optional<EditorResolvedAnimationPreview> animationPreview;
    QPointF shift;
    // Where it may draw, shift included; empty when it enters no tile: not finite, or beyond the surface's
    // reach.
    QRectF reach;
};

// The page's pixel grid above the commands: lines `spacing` apart over `area`, in the drawing space.
struct TiledPixelGrid {
    QRectF area;
    double spacing = 1;

    friend bool operator==(const TiledPixelGrid&, const TiledPixelGrid&) = default;
};

// Everything the document layer's pixels follow from.
struct CanvasTileScene {
    // In paint order, back to front.
    std::vector<TiledCommand> commands;
    std::optional<TiledPixelGrid> pixelGrid;
    // Drawing points per page point.
    double renderScale = 1;
    // Where the drawing space's origin lies on the scrollable surface.
    QPointF pageOrigin;
    QColor labelColor;
    // The document the commands were built from, which must outlive the drawing, with its pages and the
    // workspace that tell a document apart from the next.
    const DesignDocument* document = nullptr;
    std::vector<NodeID> pages;
    std::optional<std::filesystem::path> workspaceRoot;
};

// The lines as one path, to stroke at once.
QPainterPath gridPath(const std::vector<GridLine>& lines);

// Draws the scene's commands at `indices` (in list order), then its pixel grid within `exposed`; the painter
// is in the drawing space.
void paintSceneCommands(QPainter& painter, const CanvasTileScene& scene,
                        const std::vector<std::size_t>& indices, const QRectF& exposed, double deviceScale,
                        RenderCaches& caches);

} // namespace zentik
