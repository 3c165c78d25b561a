/*
 * Paints the selection, gesture and handle overlays above the page content, and supplies matching
 * geometry for presses and accessibility. The painters are registered by canvas layer and read the
 * controller's state when called, so they need registering only once. After the controller has
 * taken a gesture step, showGestureStep() marks the tile scene stale, brings press targets and
 * overlay widgets up to date and asks for a repaint. The context menu is built here too, from
 * items the controller supplies for the node under the pointer.
 */
#include "DesignUI/Canvas/CanvasView.hpp"

#include "DesignUI/Canvas/AnchoredCanvasScrollView.hpp"
#include "DesignUI/Canvas/CanvasDocumentHostingView.hpp"
#include "DesignUI/Canvas/CommentPinsOverlay.hpp"
#include "DesignUI/Canvas/GestureOverlayGeometry.hpp"
#include "DesignUI/Canvas/GestureOverlays.hpp"
#include "DesignUI/Canvas/ImageCropHandleOverlay.hpp"
#include "DesignUI/Canvas/RenderCommandScaling.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "Platform/EnumText.hpp"

#include <QMenu>

#include <algorithm>
#include <span>

namespace zentik {

// Adapts the const member painters to the LayerPainter signature. The exposed rectangle is
// dropped, so an overlay paints in full whatever part was asked for. The lambdas hold `this`, and
// the map that stores them is a member of the same view.
void CanvasView::installOverlayPainters() {
    const auto painterOf = [this](void (CanvasView::*paint)(QPainter&) const) {
        return [this, paint](QPainter& painter, const QRectF& /*exposed*/) { (this->*paint)(painter); };
    };
    layerPainters_[CanvasLayer::selection] = painterOf(&CanvasView::paintSelection);
    layerPainters_[CanvasLayer::groupSelection] = painterOf(&CanvasView::paintGroupSelection);
    layerPainters_[CanvasLayer::marquee] = painterOf(&CanvasView::paintMarquee);
    layerPainters_[CanvasLayer::creationPreview] = painterOf(&CanvasView::paintCreationPreview);
    layerPainters_[CanvasLayer::snapGuides] = painterOf(&CanvasView::paintSnapGuides);
    layerPainters_[CanvasLayer::dropProposal] = painterOf(&CanvasView::paintDropProposal);
    layerPainters_[CanvasLayer::measurements] = painterOf(&CanvasView::paintMeasurements);
    layerPainters_[CanvasLayer::gestureFeedback] = painterOf(&CanvasView::paintGestureFeedback);
    layerPainters_[CanvasLayer::imageCropHandle] = painterOf(&CanvasView::paintImageCropHandle);
}

std::optional<Rect> CanvasView::selectedNodeViewFrame() const {
    const std::vector<NodeID>& selected = controller_.inputs().selection.selectedNodeIds();
    if (selected.size() != 1) {
        return std::nullopt;
    }
    const ResolvedNodeLayout* entry = controller_.displayLayout()[selected.front()];
    if (entry == nullptr) {
        return std::nullopt;
    }
    Rect frame = entry->globalFrame;
    // The offset is in page points like the layout frame, so it is added before scaling: x 100
    // dragged by 10 at an applied scale of 2 gives 220, where adding it afterwards would give 210.
    if (const std::optional<Point> offset = controller_.previewOffset(selected.front())) {
        frame.x += offset->x;
        frame.y += offset->y;
    }
    return scaledFrame(frame, appliedScale(controller_.scale()));
}

void CanvasView::paintSelection(QPainter& painter) const {
    if (const std::optional<Rect> frame = selectedNodeViewFrame()) {
        SelectionOverlay{*frame, toQColor(theme_.accent())}.paint(painter);
    }
}

void CanvasView::paintGroupSelection(QPainter& painter) const {
    // The frame is in page points and is scaled before drawing; when the controller reports none,
    // nothing is painted.
    if (const std::optional<Rect> frame = controller_.selectionBoundingFrame(&controller_.displayLayout())) {
        GroupSelectionOverlay{scaledFrame(*frame, appliedScale(controller_.scale())),
                              toQColor(theme_.accent())}
            .paint(painter);
    }
}

void CanvasView::paintMarquee(QPainter& painter) const {
    if (const std::optional<Rect> frame = controller_.state().gesture.marquee()) {
        MarqueeSelectionOverlay{scaledFrame(*frame, appliedScale(controller_.scale())),
                                toQColor(theme_.accent())}
            .paint(painter);
    }
}

void CanvasView::paintCreationPreview(QPainter& painter) const {
    const std::optional<Rect> frame = controller_.creationPreviewFrame();
    const std::optional<CreationPreview> creation = controller_.state().gesture.creationPreview();
    // The frame comes from the controller and the tool from the gesture, so both must be present
    // before anything is drawn.
    if (frame && creation) {
        CreationPreviewOverlay{creation->tool, scaledFrame(*frame, appliedScale(controller_.scale())),
                               toQColor(theme_.accent())}
            .paint(painter);
    }
}

void CanvasView::paintSnapGuides(QPainter& painter) const {
    // The span only views the gesture's guides, so they are copied into a list that can also take
    // the guides of the creation preview's snap; one overlay then draws both.
    const std::span<const SnapGuide> gestureGuides = controller_.state().gesture.snapGuides();
    std::vector<SnapGuide> guides(gestureGuides.begin(), gestureGuides.end());
    if (const std::optional<SnapResult> creation = controller_.creationPreviewSnap()) {
        guides.insert(guides.end(), creation->guides.begin(), creation->guides.end());
    }
    // The guides span the content, whose size takes a walk over every command: a frame without guides
    // skips it.
    if (guides.empty()) {
        return;
    }
    const double scale = appliedScale(controller_.scale());
    const Size content =
        CanvasViewportPlanner::contentSize(controller_.commandFrames(), controller_.pageBounds());
    // Guides and content size take the same scale so that the lines match the drawn content: 800
    // by 600 at an applied scale of 2 becomes 1600 by 1200.
    SnapGuideOverlay{scaled(std::move(guides), scale), {content.width * scale, content.height * scale}}.paint(
        painter);
}

void CanvasView::paintDropProposal(QPainter& painter) const {
    // The overlay is handed the proposal with the document, layout and scale, instead of a frame
    // already scaled here as for the marquee.
    if (const DropProposal* proposal = controller_.state().gesture.dropProposal()) {
        DropProposalOverlay{*proposal, controller_.inputs().document, controller_.displayLayout(),
                            controller_.scale()}
            .paint(painter);
    }
}

void CanvasView::paintImageCropHandle(QPainter& painter) const {
    const double scale = controller_.scale();
    // The target is asked for with the same layout and scale as in imageCropKnob(), so the painted
    // handle and the area that takes presses describe the same crop.
    if (const std::optional<ImageCropTarget> target =
            controller_.selectedImageCropTarget(controller_.displayLayout(), scale)) {
        ImageCropHandleOverlay{target->frame, scale, target->transform, toQColor(theme_.accent())}.paint(
            painter);
    }
}

std::optional<ImageCropKnob> CanvasView::imageCropKnob() {
    const double scale = controller_.scale();
    const std::optional<ImageCropTarget> target =
        controller_.selectedImageCropTarget(controller_.displayLayout(), scale);
    if (!target) {
        return std::nullopt;
    }
    // These callbacks are made for this target and scale, so the knob must be built again when
    // either changes. Each report goes to the controller first; showGestureStep() then installs a
    // new knob from the updated state.
    ImageCropHandleCallbacks crop = controller_.imageCropHandleCallbacks(*target, scale);
    // Every report shows the image where the drag has moved it.
    return ImageCropKnob{imageCropKnobRect(*target, scale),
                         {.onChanged =
                              [this, changed = std::move(crop.onChanged)](Size translation) {
                                  changed(translation);
                                  showGestureStep();
                              },
                          .onEnded =
                              [this, ended = std::move(crop.onEnded)](Size translation) {
                                  ended(translation);
                                  showGestureStep();
                              }}};
}

std::vector<CanvasAccessibleItem> CanvasView::overlayItems() const {
    std::vector<CanvasAccessibleItem> items;
    const Point pageOrigin = scrollView_->hostingView().pageOrigin();
    const Point scrolled = scrollView_->visibleOrigin();
    const auto inHostingView = [&](const Rect& frame) {
        return QRectF(frame.x + pageOrigin.x - scrolled.x, frame.y + pageOrigin.y - scrolled.y, frame.width,
                      frame.height);
    };
    const double scale = controller_.scale();
    const std::vector<CanvasLayer> layers = controller_.layers();
    const auto shows = [&layers](CanvasLayer layer) {
        return std::find(layers.begin(), layers.end(), layer) != layers.end();
    };
    // Handles are listed only while the selection layer is shown, so accessibility does not offer
    // handles that are not painted.
    if (const std::optional<Rect> frame = selectedNodeViewFrame(); frame && shows(CanvasLayer::selection)) {
        // The press side is in page points and the scale brings it to view points: a side of 4 at
        // scale 2 becomes 8, and the square starts 4 before the anchor on both axes.
        const double side = resizeHandlePressSide(scale) * scale;
        for (ResizeHandle handle : allCases<ResizeHandle>()) {
            const Point anchor = resizeHandleAnchor(*frame, handle);
            items.push_back({QStringLiteral("Resize ") +
                                 QString::fromUtf8(toText(handle).data(), qsizetype(toText(handle).size())),
                             inHostingView({anchor.x - side / 2, anchor.y - side / 2, side, side})});
        }
    }
    if (const std::optional<Rect> frame = controller_.creationPreviewFrame()) {
        items.push_back(
            {QStringLiteral("Creation preview"), inHostingView(scaledFrame(*frame, appliedScale(scale)))});
    }
    return items;
}

// Call this after the controller's state has changed, since every value here is read back from it.
// The stale mark only takes effect in the next paint, which the closing update() schedules.
void CanvasView::showGestureStep() {
    takeTileSceneAgain();
    scrollView_->hostingView().setResizeHandleTargets(
        controller_.resizeHandleHitTargets(controller_.scale()));
    scrollView_->hostingView().setImageCropKnob(imageCropKnob());
    refreshOverlays();
    commentPins_->refresh();
    refreshInlineTextEditor();
    scrollView_->hostingView().update();
}

void CanvasView::showContextMenu(Point point, QPoint screen) {
    const std::optional<NodeID> target = controller_.contextMenuTarget(point);
    if (!target) {
        return;
    }
    // popup() returns while the menu is still open, so the menu lives on the heap. It is deleted
    // on closing, or with this view as its parent if that happens first.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (NodeContextMenuItem& item : controller_.nodeContextMenu(*target)) {
        if (item.isSeparator()) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromStdString(item.title));
        // The choice is moved into the connection, so it no longer depends on the item list when
        // the entry is triggered.
        connect(action, &QAction::triggered, this, [choose = std::move(item.choose)] { choose(); });
    }
    menu->popup(screen);
}

} // namespace zentik
