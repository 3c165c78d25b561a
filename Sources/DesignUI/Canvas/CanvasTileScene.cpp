#include "DesignUI/Canvas/CanvasTileScene.hpp"

#include "DesignUI/Canvas/CanvasDocumentGeometry.hpp"
#include "DesignUI/Canvas/CommandReach.hpp"
#include "DesignUI/Canvas/DrawContext.hpp"
#include "DesignUI/Canvas/RenderCommandScaling.hpp"
#include "DesignUI/Canvas/RenderCommandView.hpp"
#include "DesignUI/Canvas/RenderGeometry.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"

#include <cmath>

namespace zentik {

namespace {

bool isWithinSurfaceReach(const QRectF& area) {
    const auto within = [](double value) {
        return std::isfinite(value) && std::abs(value) <= maximumDocumentViewLength;
    };
    return within(area.left()) && within(area.right()) && within(area.top()) && within(area.bottom());
}

void paintPixelGrid(QPainter& painter, const TiledPixelGrid& grid, const QRectF& exposed) {
    const Rect area{grid.area.x(), grid.area.y(), grid.area.width(), grid.area.height()};
    const Rect shown{exposed.x(), exposed.y(), exposed.width(), exposed.height()};
    const QPainterPath path = gridPath(PixelGrid{.spacing = grid.spacing}.lines(area, shown));
    // One device pixel wide at every scale, so the grid stays visible however far it is zoomed.
    QPen pen(toQColor(SRGBColor::black(0.08)), 0);
    pen.setCosmetic(true);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(pen);
    painter.drawPath(path);
    painter.restore();
}

} // namespace

QPainterPath gridPath(const std::vector<GridLine>& lines) {
    QPainterPath path;
    for (const GridLine& line : lines) {
        path.moveTo(line.from.x, line.from.y);
        path.lineTo(line.to.x, line.to.y);
    }
    return path;
}

TiledCommand::TiledCommand(const RenderCommand& pageCommand,
                           std::optional<EditorResolvedAnimationPreview> preview, QPointF offset,
                           double renderScale)
    : source(pageCommand), command(scaled(pageCommand, renderScale)), animationPreview(std::move(preview)),
      shift(offset), reach(commandReach(command, animationPreview, renderScale).translated(offset)) {
    if (!commandFrame(command).isFinite() || !isWithinSurfaceReach(reach)) {
        reach = QRectF();
    }
}

TiledCommand::TiledCommand(const SceneCommand& next, double renderScale)
    : TiledCommand(*next.command, next.animationPreview, next.shift, renderScale) {}

bool TiledCommand::isMadeFrom(const SceneCommand& next) const {
    return shift.x() == next.shift.x() && shift.y() == next.shift.y() &&
           animationPreview == next.animationPreview && source == *next.command;
}

void paintSceneCommands(QPainter& painter, const CanvasTileScene& scene,
                        const std::vector<std::size_t>& indices, const QRectF& exposed, double deviceScale,
                        RenderCaches& caches) {
    if (scene.document == nullptr) {
        return;
    }
    DrawContext context{*scene.document, scene.workspaceRoot, deviceScale, scene.labelColor,
                        std::nullopt,    scene.renderScale,   caches};
    for (const std::size_t index : indices) {
        const TiledCommand& item = scene.commands[index];
        context.animationPreview = item.animationPreview;
        // Saving the painter's state costs more than many a shape; only a shifted command needs it.
        const bool shifted = item.shift.x() != 0 || item.shift.y() != 0;
        if (shifted) {
            painter.save();
            painter.translate(item.shift);
        }
        RenderCommandView::draw(painter, item.command, context);
        if (shifted) {
            painter.restore();
        }
    }
    if (scene.pixelGrid) {
        paintPixelGrid(painter, *scene.pixelGrid, exposed);
    }
}

} // namespace zentik
