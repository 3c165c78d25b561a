#include "DesignUI/Canvas/CanvasTileScene.hpp"

#include "DesignUI/Canvas/DrawContext.hpp"
#include "DesignUI/Canvas/RenderCaches.hpp"
#include "DesignUI/Canvas/RenderCommandScaling.hpp"
#include "DesignUI/Canvas/RenderCommandView.hpp"
#include "DesignUI/Canvas/TextSprite.hpp"
#include "DesignUI/Canvas/VisibleArea.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"

#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace zentik {

namespace {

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

// The command, in page points, drawn at the context's scale. Scaled only as it is drawn: a new scale then
// costs no pass over the whole list, and at scale 1 nothing is copied.
void drawAtScale(QPainter& painter, const RenderCommand& command, const DrawContext& context) {
    if (appliedScale(context.renderScale) == 1) {
        RenderCommandView::draw(painter, command, context);
        return;
    }
    RenderCommandView::draw(painter, scaled(command, context.renderScale), context);
}

// The text commands among `drawn` that are drawn with the painter as it stands (neither shifted nor
// animated), at the context's scale; their sprites can be made before the drawing gets to them.
std::vector<RenderText> textsDrawnUnmoved(const CanvasTileContent& content,
                                          const std::vector<std::size_t>& drawn, double renderScale) {
    std::vector<RenderText> texts;
    for (const std::size_t index : drawn) {
        const TiledCommand& item = content.commands[index];
        const bool unmoved = item.offset.isNull() && !item.animationPreview;
        if (unmoved && std::holds_alternative<RenderText>(item.command)) {
            texts.push_back(std::get<RenderText>(scaled(item.command, renderScale)));
        }
    }
    return texts;
}

// Starts helpers on the sprites of the texts about to be drawn, where there are helpers; they work while the
// drawing goes on, until the batch ends.
TextSpriteHelpers::Batch startTextSprites(const QPainter& painter, const CanvasTileContent& content,
                                          const std::vector<std::size_t>& drawn, const DrawContext& context) {
    TextSpriteHelpers& helpers = context.caches.textSpriteHelpers();
    if (helpers.helperCount() == 0) {
        return {};
    }
    const std::vector<RenderText> texts = textsDrawnUnmoved(content, drawn, context.renderScale);
    const QRectF visible = visibleArea(painter);
    std::vector<TextSpriteOrder> orders;
    orders.reserve(texts.size());
    for (const RenderText& text : texts) {
        if (!text.frame.isFinite()) {
            continue;
        }
        if (std::optional<TextSpriteOrder> order =
                textSpriteOrder(RenderCommandView::textRun(text, context), visible, context.deviceScale,
                                context.renderScale)) {
            orders.push_back(std::move(*order));
        }
    }
    return helpers.makeAhead(orders, context.caches.textSprites());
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
                           std::optional<EditorResolvedAnimationPreview> preview, QPointF pageOffset,
                           bool runsBelowBox)
    : command(pageCommand), animationPreview(std::move(preview)), offset(pageOffset),
      textRunsBelowBox(runsBelowBox), reach(pageReach(command, animationPreview, offset, textRunsBelowBox)) {}

TiledCommand::TiledCommand(const SceneCommand& next)
    : TiledCommand(*next.command, next.animationPreview, next.offset, next.textRunsBelowBox) {}

bool TiledCommand::isMadeFrom(const SceneCommand& next) const {
    return offset.x() == next.offset.x() && offset.y() == next.offset.y() &&
           textRunsBelowBox == next.textRunsBelowBox && animationPreview == next.animationPreview &&
           command == *next.command;
}

std::size_t paintTileContent(QPainter& painter, const CanvasTileContent& content, const QRectF& exposed,
                             double deviceScale, RenderCaches& caches) {
    return paintTileCommands(painter, content,
                             content.index.indicesMeeting(exposed, content.scene.renderScale), exposed,
                             deviceScale, caches);
}

std::size_t paintTileCommands(QPainter& painter, const CanvasTileContent& content,
                              const std::vector<std::size_t>& drawn, const QRectF& exposed,
                              double deviceScale, RenderCaches& caches) {
    const CanvasTileScene& scene = content.scene;
    if (scene.document == nullptr) {
        return 0;
    }
    DrawContext context{*scene.document, scene.workspaceRoot, deviceScale,
                        std::nullopt,    scene.renderScale,   caches};
    const double factor = appliedScale(scene.renderScale);
    const TextSpriteHelpers::Batch helped = startTextSprites(painter, content, drawn, context);
    const ImageCache::FileLookupHold lookups = caches.images().holdFileLookups();
    for (const std::size_t index : drawn) {
        const TiledCommand& item = content.commands[index];
        context.animationPreview = item.animationPreview;
        // Saving the painter's state costs more than many a shape; only a shifted command needs it.
        const bool shifted = item.offset.x() != 0 || item.offset.y() != 0;
        if (shifted) {
            painter.save();
            painter.translate(item.offset * factor);
        }
        drawAtScale(painter, item.command, context);
        if (shifted) {
            painter.restore();
        }
    }
    if (scene.pixelGrid) {
        paintPixelGrid(painter, *scene.pixelGrid, exposed);
    }
    return drawn.size();
}

} // namespace zentik
