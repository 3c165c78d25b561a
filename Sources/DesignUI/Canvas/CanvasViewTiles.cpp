/*
 * Keeps the tile cache supplied with the scene to draw and paints the document layer from it.
 * Changes only mark the scene stale; the next paint takes a new one, or postpones it while a zoom
 * is settling. The scene's command list is the costly part and is rebuilt only when its source
 * differs from the one last handed over. A timer drives further frames while tiles have work left.
 */
#include "DesignUI/Canvas/CanvasView.hpp"

#include "DesignExporting/PNGTextDrawing.hpp"
#include "DesignUI/Canvas/AnchoredCanvasScrollView.hpp"
#include "DesignUI/Canvas/CanvasDocumentHostingView.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace zentik {

// Several changes before one paint cost a single new scene, as only the flag is touched here.
void CanvasView::takeTileSceneAgain() {
    tileSceneIsCurrent_ = false;
}

void CanvasView::paintDocumentLayer(QPainter& painter, const QRectF& exposedDocumentViewRect) {
    TiledPreviews previews = tiledPreviews();
    if (!tileSceneIsCurrent_ || previews != tiledPreviews_) {
        // While a zoom is under way the old tiles are drawn scaled, and making the scene of each new scale
        // would cost more than the frame: it is made once the scale rests.
        const Point origin = scrollView_->hostingView().pageOrigin();
        if (!tiles_.takeZoomScale(controller_.scale(), QPointF(origin.x, origin.y))) {
            setTileScene();
        }
        // Set even when the zoom postponed the scene, so later paints do not announce the same
        // zoom again; the awaitsScene() check below picks up the postponed scene.
        tileSceneIsCurrent_ = true;
        tiledPreviews_ = std::move(previews);
    }
    if (tiles_.awaitsScene() && !tiles_.isSettling()) {
        setTileScene();
    }
    tiles_.paint(painter, exposedDocumentViewRect, toQColor(theme_.canvasBackground()));
    if (tiles_.hasPendingWork()) {
        // Without a settle time the wait is 0 and the timer fires as soon as the event loop
        // allows. Otherwise it is rounded up, 12.3 ms to 13, so that the frame does not come
        // before the settling ends.
        const std::chrono::nanoseconds wait = tiles_.settleRemaining().value_or(std::chrono::nanoseconds(0));
        tileFrameTimer_.start(
            static_cast<int>(std::ceil(std::chrono::duration<double, std::milli>(wait).count())));
    }
}

void CanvasView::setTileScene() {
    SceneCommandsSource source = sceneCommandsSource();
    // The stored source is empty until a first list was handed over, and an empty optional equals
    // no source, so the first call always builds the list.
    if (source == tiledCommandsSource_) {
        tiles_.setScene(tileScene());
        return;
    }
    tiles_.setScene(tileScene(), sceneCommands());
    tiledCommandsSource_ = std::move(source);
}

CanvasView::SceneCommandsSource CanvasView::sceneCommandsSource() const {
    const CanvasViewState& state = controller_.state();
    return {controller_.inputsVersion(), state.gesture, state.inlineTextEdit};
}

// Pointers from the gesture are copied into values, so a later comparison sees the old state. Of
// the inline edit only the node id is kept: a changed draft alone makes no difference here.
CanvasView::TiledPreviews CanvasView::tiledPreviews() const {
    const CanvasViewState& state = controller_.state();
    const DragPreview* drag = state.gesture.dragPreview();
    const DropProposal* proposal = state.gesture.dropProposal();
    return {drag != nullptr ? std::optional(*drag) : std::nullopt, state.gesture.resizePreview(),
            proposal != nullptr ? std::optional(*proposal) : std::nullopt,
            state.inlineTextEdit ? std::optional(state.inlineTextEdit->nodeId) : std::nullopt};
}

std::vector<SceneCommand> CanvasView::sceneCommands() const {
    const CanvasInputs& inputs = controller_.inputs();
    const std::optional<InlineTextEdit>& edit = controller_.state().inlineTextEdit;
    const std::vector<RenderCommand>& commands = controller_.displayCommands();
    std::vector<SceneCommand> scene;
    scene.reserve(commands.size());
    for (const RenderCommand& command : commands) {
        const NodeID& nodeId = commandNodeId(command);
        // The inline editor stands in for the node it edits.
        if (edit && edit->nodeId == nodeId) {
            continue;
        }
        const auto preview = inputs.animationPreviewValuesByNodeId.find(nodeId);
        // A dragged subtree follows the pointer and the neighbours of a flow drop stand where it reflows
        // them.
        const std::optional<Point> offset = controller_.previewOffset(nodeId);
        // The entry refers to the controller's command by address. Without a preview offset it
        // stays at (0, 0), and the last flag is set only for text that its node does not clip.
        scene.push_back(
            {&command,
             preview != inputs.animationPreviewValuesByNodeId.end() ? std::optional(preview->second)
                                                                    : std::nullopt,
             offset ? QPointF(offset->x, offset->y) : QPointF(),
             std::holds_alternative<RenderText>(command) && !textClipsToFrame(inputs.document, nodeId)});
    }
    return scene;
}

CanvasTileScene CanvasView::tileScene() const {
    const CanvasInputs& inputs = controller_.inputs();
    const double scale = controller_.scale();
    CanvasTileScene scene;
    const std::vector<CanvasLayer> layers = controller_.layers();
    // The layer is listed only from the scale where page pixels are large enough to tell apart.
    if (std::find(layers.begin(), layers.end(), CanvasLayer::pixelGrid) != layers.end()) {
        const Size content =
            CanvasViewportPlanner::contentSize(controller_.commandFrames(), controller_.pageBounds());
        // The grid covers the content in view points: 300 by 200 at scale 8 gives 2400 by 1600.
        scene.pixelGrid = TiledPixelGrid{QRectF(0, 0, content.width * scale, content.height * scale), scale};
    }
    scene.renderScale = scale;
    const Point origin = scrollView_->hostingView().pageOrigin();
    scene.pageOrigin = QPointF(origin.x, origin.y);
    scene.document = &inputs.document;
    scene.pages = inputs.document.pages;
    scene.workspaceRoot = inputs.workspaceRootURL;
    return scene;
}

} // namespace zentik
