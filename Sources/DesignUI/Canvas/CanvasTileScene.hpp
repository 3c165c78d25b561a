#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignRendering/RenderCommand.hpp"
#include "DesignUI/Canvas/CanvasGrids.hpp"
#include "DesignUI/Canvas/CommandGridIndex.hpp"
#include "DesignUI/Canvas/CommandReach.hpp"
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
// animation state and the offset, in page points, that a drag or flow preview gives it.
struct SceneCommand {
    const RenderCommand* command = nullptr;
    std::optional<EditorResolvedAnimationPreview> animationPreview;
    QPointF offset;
    // A text whose node hugs its height draws every line, below its box.
    bool textRunsBelowBox = false;
};

// One command as the document layer holds it: as the display list gave it, in page points, so that it
// serves every scale, with its node's animation state, its preview offset and where it may draw.
struct TiledCommand {
    TiledCommand(const RenderCommand& pageCommand, std::optional<EditorResolvedAnimationPreview> preview,
                 QPointF pageOffset, bool textRunsBelowBox = false);
    explicit TiledCommand(const SceneCommand& next);

    // Whether it is what `next` makes: the reach follows from the rest.
    bool isMadeFrom(const SceneCommand& next) const;

    RenderCommand command;
    std::optional<EditorResolvedAnimationPreview> animationPreview;
    QPointF offset;
    bool textRunsBelowBox = false;
    // Offset included.
    PageReach reach;
};

// The page's pixel grid above the commands: lines `spacing` apart over `area`, in the drawing space.
struct TiledPixelGrid {
    QRectF area;
    double spacing = 1;

    friend bool operator==(const TiledPixelGrid&, const TiledPixelGrid&) = default;
};

// What the document layer's pixels follow from besides its commands.
struct CanvasTileScene {
    std::optional<TiledPixelGrid> pixelGrid;
    // Drawing points per page point.
    double renderScale = 1;
    // Where the drawing space's origin lies on the scrollable surface.
    QPointF pageOrigin;
    // The document the commands were built from, which must outlive the drawing, with its pages and the
    // workspace that tell a document apart from the next.
    const DesignDocument* document = nullptr;
    std::vector<NodeID> pages;
    std::optional<std::filesystem::path> workspaceRoot;
};

// The lines as one path, to stroke at once.
QPainterPath gridPath(const std::vector<GridLine>& lines);

// The document layer's content: the scene, its commands in paint order (back to front), and the grid index
// over their reaches.
struct CanvasTileContent {
    CanvasTileScene scene;
    std::vector<TiledCommand> commands;
    CommandGridIndex index;
};

// Draws the content's commands that reach `exposed`, in list order and at the scene's scale, then its pixel
// grid within `exposed`; the painter is in the drawing space. Gives the number of commands drawn.
std::size_t paintTileContent(QPainter& painter, const CanvasTileContent& content, const QRectF& exposed,
                             double deviceScale, RenderCaches& caches);
// The same with the commands at `drawn`, positions in the content's list in paint order.
std::size_t paintTileCommands(QPainter& painter, const CanvasTileContent& content,
                              const std::vector<std::size_t>& drawn, const QRectF& exposed,
                              double deviceScale, RenderCaches& caches);

} // namespace zentik
