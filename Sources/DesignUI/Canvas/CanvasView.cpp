/*
 * Joins a controller that holds the canvas state to a scroll area that shows it, with the zoom
 * controls, the cursor readout and the comment pins laid over both. New inputs, zoom requests,
 * resizes and the first show all end in applyInputs, which reads scale and geometry from the
 * controller, pushes them into the scroll area and then refreshes what lies on top. Pointer events
 * run the other way: the hosting view's callbacks change the controller first and refresh the
 * screen after. Scale changes coming from the scroll area are queued back to the controller rather
 * than applied on the spot, so one pass never starts inside another. Painting is split as well:
 * this widget paints the fixed backdrop, while the hosting view calls back for the page content.
 */
#include "DesignUI/Canvas/CanvasView.hpp"

#include "DesignUI/Canvas/AnchoredCanvasScrollView.hpp"
#include "DesignUI/Canvas/CanvasBackdrop.hpp"
#include "DesignUI/Canvas/CanvasCursorCoordinateOverlay.hpp"
#include "DesignUI/Canvas/CanvasDocumentHostingView.hpp"
#include "DesignUI/Canvas/CanvasPrecisionOverlaysPreference.hpp"
#include "DesignUI/Canvas/CanvasScale.hpp"
#include "DesignUI/Canvas/CanvasTileScene.hpp"
#include "DesignUI/Canvas/CanvasViewportControls.hpp"
#include "DesignUI/Canvas/CommentPinsOverlay.hpp"
#include "DesignUI/Canvas/ImagePlaceholderLook.hpp"
#include "DesignUI/Canvas/InlineTextEditOverlay.hpp"
#include "DesignUI/Canvas/RenderCommandScaling.hpp"
#include "DesignUI/Canvas/RenderCommandView.hpp"
#include "DesignUI/Services/DroppedError.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"

#include <QMetaObject>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace zentik {

namespace {

// Where the zoom control and the readout stand from the canvas's edges.
constexpr int canvasControlsTopInset = 12;
constexpr int canvasControlsRightInset = 14;
constexpr int canvasReadoutInset = 14;

// The readout's corner in the canvas: 14 points from the left and bottom edges, or, where that would put it
// under the obstruction, as far above the obstruction's top.
QPoint readoutPosition(QSize canvas, QSize readout, const QRect& obstruction) {
    // In a canvas 600 high, a readout 24 high gets its top at 600 - 14 - 24 = 562.
    QRect placed(QPoint(canvasReadoutInset, canvas.height() - canvasReadoutInset - readout.height()),
                 readout);
    // A null obstruction intersects nothing, so without one the readout keeps its corner.
    if (placed.intersects(obstruction)) {
        // Only the top moves, the left inset stays: an obstruction starting at 500 puts a readout
        // 24 high at 500 - 14 - 24 = 462.
        placed.moveTop(obstruction.top() - canvasReadoutInset - readout.height());
    }
    return placed.topLeft();
}

} // namespace

CanvasView::CanvasView(std::shared_ptr<CanvasPrecisionOverlaysPreference> preference,
                       std::unique_ptr<RemoteImageFetcher> fetcher, QWidget* parent)
    : QWidget(parent), preference_(std::move(preference)), caches_(std::move(fetcher),
                                                                   [this] {
                                                                       // The tiles are told before the repaint is asked
                                                                       // for, so that the paint that follows meets their
                                                                       // new state.
                                                                       tiles_.invalidateImages();
                                                                       scrollView_->viewport()->update();
                                                                   }),
      scrollView_(new AnchoredCanvasScrollView(this)),
      viewportControls_(new CanvasViewportControls(
          {
              .onZoomOut = [this] { zoomBy(zoomOutFactor); },
              .onZoomIn = [this] { zoomBy(zoomInFactor); },
              .onZoomToActualSize = [this] { setViewportScale(1); },
              .onZoomToFit = [this] { zoomToFit(); },
              .onShowsPrecisionOverlaysChanged =
                  [this](bool shown) {
                      // The controller is not told here: it takes the choice from the preference's
                      // changed signal, connected below.
                      runDroppingError("Store the precision overlays choice",
                                       [this, shown] { preference_->setShown(shown); });
                  },
          },
          this)),
      commentPins_(new CommentPinsOverlay(controller_, *scrollView_, theme_, this)) {
    // Read once by hand, as the signal below only reports later changes.
    controller_.setShowsPrecisionOverlays(preference_->isShown());
    // The preference is shared and may outlive this view; with `this` as the context object the
    // connection ends with the view.
    connect(preference_.get(), &CanvasPrecisionOverlaysPreference::changed, this, [this](bool shown) {
        controller_.setShowsPrecisionOverlays(shown);
        refreshOverlays();
        update();
        scrollView_->viewport()->update();
    });
    // The backdrop and its grid, painted by this widget, show through the scrolled surface. The backdrop is
    // opaque and covers the whole view, so a repaint of the canvas need not paint the columns beneath it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    scrollView_->viewport()->setAutoFillBackground(false);
    setFocusProxy(&scrollView_->hostingView());
    scrollView_->setCanvasScaleLimits(minimumCanvasScale, maximumCanvasScale);
    scrollView_->onScaleChanged = [this](double scale) { takeZoom(scale); };

    CanvasDocumentHostingView& hosting = scrollView_->hostingView();
    CanvasHostingCallbacks events;
    // A bare cursor move changes nothing but the overlays, so it skips the fuller refresh that the
    // gesture callbacks below ask for.
    events.onCursorMoved = [this](Point point) {
        controller_.cursorMoved(point);
        refreshOverlays();
    };
    events.onCursorExited = [this] {
        controller_.cursorExited();
        refreshOverlays();
    };
    events.onDeleteSelection = [this] { controller_.deleteSelection(); };
    events.onPointerChanged = [this](Point start, Point current, CanvasModifierKeys keys) {
        controller_.updateDrag(start, current, keys);
        showGestureStep();
    };
    events.onPointerEnded = [this](Point start, Point end, CanvasModifierKeys keys) {
        controller_.endDrag(start, end, keys);
        showGestureStep();
    };
    events.onResizeChanged = [this](const NodeID& id, ResizeHandle handle, Point start, Point current) {
        controller_.updateResize(id, handle, start, current);
        showGestureStep();
    };
    events.onResizeEnded = [this](const NodeID& id, ResizeHandle handle, Point start, Point end) {
        controller_.endResize(id, handle, start, end);
        showGestureStep();
    };
    events.onContextMenu = [this](Point point, QPoint screen) { showContextMenu(point, screen); };
    events.onDoubleClick = [this](Point point) {
        controller_.beginInlineTextEdit(point);
        showGestureStep();
    };
    hosting.setCallbacks(std::move(events));
    hosting.setContentPainter(
        [this](QPainter& painter, const QRectF& exposed) { paintPageContent(painter, exposed); });
    hosting.setPaintedItemsSource([this] { return paintedItems(); });

    // Each start of the timer gives one repaint of the viewport, not a repeating one.
    tileFrameTimer_.setSingleShot(true);
    connect(&tileFrameTimer_, &QTimer::timeout, this, [this] { scrollView_->viewport()->update(); });
    installOverlayPainters();
    for (CanvasLayer layer :
         {CanvasLayer::commentPins, CanvasLayer::commentDraftPin, CanvasLayer::selectedCommentPin}) {
        // The layer is captured by value, as the loop variable is gone by the time the painter
        // runs. Assigned after installOverlayPainters, these entries replace what it may have set
        // for the same layers.
        layerPainters_[layer] = [this, layer](QPainter& painter, const QRectF& exposed) {
            commentPins_->paint(painter, layer, exposed);
        };
    }
    refreshOverlays();
}

CanvasView::~CanvasView() {
    // Closing the window or rebuilding the stage keeps what was typed.
    controller_.commitInlineTextEditAtTeardown();
    // The scroll area goes first: its views call back into this canvas's members, which end before the
    // base class would delete its children.
    delete scrollView_;
}

void CanvasView::shareTextFonts(std::shared_ptr<TextSpriteFonts> fonts) {
    caches_.textSpriteHelpers().shareFonts(std::move(fonts));
}

// The controller takes the inputs first and says what changed; the text and comment reactions
// follow from that, and applyInputs comes last so that it lays out the state they leave behind.
void CanvasView::setInputs(CanvasInputs inputs) {
    const CanvasInputChanges changes = controller_.setInputs(std::move(inputs));
    if (changes.documentSwitched) {
        tiles_.showAnotherDocument();
    }
    controller_.applyInlineTextReactions(changes);
    controller_.applyCommentReactions(changes);
    applyInputs();
}

// Moves nothing by itself: the next applyInputs on a visible canvas sees the cleared flag and
// centres the content.
void CanvasView::centreContentAgain() noexcept {
    hasAppliedInitialScale_ = false;
}

void CanvasView::setCallbacks(CanvasCallbacks callbacks) {
    controller_.setCallbacks(std::move(callbacks));
}

// The backdrop is painted with theme_ by this widget itself, hence the plain update() beside the
// refreshes of the tiles, the pins and the overlays.
void CanvasView::setTheme(DesignEditorTheme theme) {
    theme_ = theme;
    takeTileSceneAgain();
    commentPins_->setTheme(theme);
    refreshOverlays();
    refreshInlineTextEditor();
    update();
}

void CanvasView::keepReadoutClearOf(const QRect& frame) {
    if (frame != readoutObstruction_) {
        readoutObstruction_ = frame;
        refreshOverlays();
    }
}

void CanvasView::zoomBy(double factor) {
    // Qualified, as the member of the same name hides the free function that works out the new
    // scale.
    setViewportScale(zentik::zoomBy(controller_.state().view.viewportScale, factor));
}

void CanvasView::zoomToFit() {
    // What is fitted is shown whole only when it is also in the middle, as at the first display.
    centreContentAgain();
    // Runs applyInputs before it returns, so the flag has to be cleared before this call for the
    // fitted content to be centred.
    setViewportScale(canvasScale(controller_.viewportPlan(scrollView_->visibleSize()).fitScale));
}

void CanvasView::setViewportScale(double scale) {
    controller_.setViewportScale(scale);
    applyInputs();
}

void CanvasView::refreshOverlays() {
    const double scale = canvasScale(controller_.state().view.viewportScale);
    viewportControls_->setState({.zoomPercent = zoomPercent(controller_.state().view.viewportScale),
                                 .canZoomOut = scale > minimumCanvasScale,
                                 .canZoomIn = scale < maximumCanvasScale,
                                 .showsPrecisionOverlays = controller_.showsPrecisionOverlays()},
                                theme_);
    // Placed after setState, as the position is measured from the controls' own width: in a canvas
    // 1000 wide, controls 200 wide start at 1000 - 14 - 200 = 786.
    viewportControls_->move(width() - canvasControlsRightInset - viewportControls_->width(),
                            canvasControlsTopInset);
    viewportControls_->raise();

    const std::optional<Point>& cursor = controller_.state().view.cursorDocumentPoint;
    const bool showsReadout = controller_.showsPrecisionOverlays() && cursor.has_value();
    // The readout is built only once there is a cursor to show with the overlays on. From then on
    // it is updated and placed here even while hidden, so its geometry stays current.
    if (cursorOverlay_ != nullptr || showsReadout) {
        CanvasCursorCoordinateOverlay& readout = cursorCoordinateOverlay();
        readout.setVisible(showsReadout);
        // Without a cursor the readout keeps its last point, and with it the place that
        // keepBubblesClearOfControls reserves.
        if (cursor) {
            readout.setPoint(*cursor, theme_);
        }
        // After setPoint, since the place is worked out from the readout's size.
        readout.move(readoutPosition(size(), readout.size(), readoutObstruction_));
        readout.raise();
    }
    // Last, because it reads the geometry the controls and the readout were just given.
    keepBubblesClearOfControls();
}

void CanvasView::keepBubblesClearOfControls() {
    const QWidget& viewport = scrollView_->hostingView();
    const auto inViewport = [this, &viewport](const QRect& frame) {
        // Both frames are held in this widget's coordinates; the hosting view is a descendant, so
        // mapping shifts the corner and leaves the size as it is.
        return QRectF(viewport.mapFrom(this, frame.topLeft()), frame.size());
    };
    std::vector<QRectF> frames{inViewport(viewportControls_->geometry())};
    if (!readoutObstruction_.isEmpty()) {
        frames.push_back(inViewport(readoutObstruction_));
    }
    // The readout's place is kept while the overlays are on, shown or not, so a bubble stays put as the
    // pointer leaves the page and comes back.
    if (cursorOverlay_ != nullptr && controller_.showsPrecisionOverlays()) {
        frames.push_back(inViewport(cursorOverlay_->geometry()));
    }
    commentPins_->keepBubblesClearOf(frames);
}

// Creates the readout on first use, as a child this widget deletes; later calls give the same one.
CanvasCursorCoordinateOverlay& CanvasView::cursorCoordinateOverlay() {
    if (cursorOverlay_ == nullptr) {
        cursorOverlay_ = new CanvasCursorCoordinateOverlay(this);
        // Hidden until a cursor shows it, even when asked for before the canvas is first shown.
        cursorOverlay_->hide();
    }
    return *cursorOverlay_;
}

// Brings the scroll area in line with the controller. The old scale and centre are read before
// anything is changed, since they say which point of the content was in the middle and has to
// return there. A canvas not yet visible takes the scale and geometry but is not centred, and its
// flag stays cleared, so the centring waits for the pass that showEvent queues.
void CanvasView::applyInputs() {
    AnchoredCanvasScrollView& scroll = *scrollView_;
    // Before the first pass no scale has been applied, so the scroll area's own stands in.
    const double oldScale = appliedScale_.value_or(scroll.canvasScale());
    const Point oldCenter = scroll.visibleCenter();
    const double scale = controller_.scale();
    scroll.setCanvasScaleLimits(minimumCanvasScale, maximumCanvasScale);
    scroll.setCanvasScale(scale);

    const CanvasDocumentGeometry geometry = controller_.documentGeometry();
    scroll.setDocumentViewSize(geometry.documentViewSize);
    CanvasDocumentHostingView& hosting = scroll.hostingView();
    hosting.setPageOrigin(geometry.pageOrigin);
    hosting.setDocumentScale(scale);
    hosting.setResizeHandleTargets(controller_.resizeHandleHitTargets(scale));
    hosting.setImageCropKnob(imageCropKnob());
    hosting.setPansWithPrimaryButton(controller_.inputs().activeTool == EditorTool::pan);

    if (hasAppliedInitialScale_) {
        // The floor keeps the divisions below from dividing by zero.
        const double previous = std::max(oldScale, 0.0001);
        if (std::abs(previous - scale) > negligibleScaleChange) {
            // Dividing by the old scale gives the unscaled point to keep in the middle: a centre
            // at (600, 400) at scale 2 is the point (300, 200), which at scale 3 lies at (900,
            // 600).
            recentre({oldCenter.x / previous, oldCenter.y / previous}, scale);
        }
    } else if (isVisible()) {
        // The first display centres the content once; later inputs keep the scroll and the zoom.
        hasAppliedInitialScale_ = true;
        writeBackScale(scale);
        recentre(controller_.initialCenter(), scale);
    }
    // Recorded only now, after the comparison with the previous scale; the next pass measures its
    // change from here.
    appliedScale_ = scale;
    takeTileSceneAgain();
    refreshOverlays();
    commentPins_->refresh();
    refreshInlineTextEditor();
    hosting.update();
}

// Scrolls so that `anchor`, a point at scale 1, comes to the middle at `scale`, as far as the
// clamping lets it. While the flag is set, takeZoom ignores scale reports, so this scroll cannot
// come back as a zoom request.
void CanvasView::recentre(Point anchor, double scale) {
    isApplyingScale_ = true;
    scrollView_->scrollTo(scrollView_->clampedOrigin({anchor.x * scale, anchor.y * scale}));
    isApplyingScale_ = false;
}

void CanvasView::takeZoom(double scale) {
    if (isApplyingScale_) {
        return;
    }
    // Clamped to the canvas limits before it reaches the controller.
    writeBackScale(std::min(maximumCanvasScale, std::max(minimumCanvasScale, scale)));
}

// With `this` as the context object, a request still queued when the view is destroyed is dropped.
void CanvasView::writeBackScale(double scale) {
    // After the current pass, as a new zoom request: the canvas then applies it like any other input. The
    // scale it already shows (the first display writes its own back) asks for no new pass and no repaint.
    QMetaObject::invokeMethod(
        this,
        [this, scale] {
            // Compared when the queued call runs, not when it was made, so a scale the controller
            // has reached in the meantime starts no further pass.
            if (scale != controller_.state().view.viewportScale) {
                setViewportScale(scale);
            }
        },
        Qt::QueuedConnection);
}

void CanvasView::paintEvent(QPaintEvent* event) {
    // The grid is fixed on screen: it is this widget's, not the scrolled surface's.
    QPainter painter(this);
    paintCanvasBackdrop(painter, rect(), event->region(), theme_);
}

// The overlays are placed even while the canvas is hidden, but the inputs are applied only when it
// is visible.
void CanvasView::resizeEvent(QResizeEvent* /*event*/) {
    scrollView_->setGeometry(rect());
    refreshOverlays();
    if (isVisible()) {
        applyInputs();
    }
}

void CanvasView::showEvent(QShowEvent* /*event*/) {
    // Once the scroll area has its size, so that the first centring sees the visible area it centres in.
    QMetaObject::invokeMethod(
        this, [this] { applyInputs(); }, Qt::QueuedConnection);
}

// Paints the document layer, then the other layers in the controller's order.
// `exposedDocumentViewRect` is in the hosting view's coordinates, while the layer painters work
// from the page origin: with the origin at (50, 40), an exposed corner at (100, 100) reaches them
// as (50, 60).
void CanvasView::paintPageContent(QPainter& painter, const QRectF& exposedDocumentViewRect) {
    paintDocumentLayer(painter, exposedDocumentViewRect);
    const Point origin = scrollView_->hostingView().pageOrigin();
    painter.save();
    painter.translate(origin.x, origin.y);
    const QRectF exposed = exposedDocumentViewRect.translated(-origin.x, -origin.y);
    // Intersected rather than set, so that a clip the painter already carries still holds.
    painter.setClipRect(exposed, Qt::IntersectClip);
    for (CanvasLayer layer : controller_.layers()) {
        // Painted above already, before the painter was shifted.
        if (isDocumentLayer(layer)) {
            continue;
        }
        const auto painterOfLayer = layerPainters_.find(layer);
        // A layer without a registered painter is passed over.
        if (painterOfLayer != layerPainters_.end()) {
            painterOfLayer->second(painter, exposed);
        }
    }
    painter.restore();
}

// Made anew for each call, so it follows the controller's current inputs and scale. It carries no
// animation preview.
DrawContext CanvasView::drawContext() const {
    return {controller_.inputs().document, controller_.inputs().workspaceRootURL,
            devicePixelRatioF(),           std::nullopt,
            controller_.scale(),           caches_};
}

// Lists the images now drawn as placeholders, each with its label and frame, followed by the items
// of the overlays.
std::vector<CanvasAccessibleItem> CanvasView::paintedItems() const {
    std::vector<CanvasAccessibleItem> items;
    const DrawContext context = drawContext();
    const Point pageOrigin = scrollView_->hostingView().pageOrigin();
    const Point scrolled = scrollView_->visibleOrigin();
    for (const RenderCommand& command : controller_.displayCommands()) {
        const auto* image = std::get_if<RenderImage>(&command);
        if (image == nullptr || !RenderCommandView::drawsImagePlaceholder(*image, context)) {
            continue;
        }
        // The display list is in page points, so the frame is scaled first, then moved by the page
        // origin and back by the scroll: x = 100 at scale 2 gives 200, and with an origin of 50
        // and a scroll of 120 it ends at 130.
        const Rect frame = std::get<RenderImage>(scaled(command, context.renderScale)).frame;
        items.push_back({QString::fromStdString(imagePlaceholderLabel(image->assetId)),
                         QRectF(frame.x + pageOrigin.x - scrolled.x, frame.y + pageOrigin.y - scrolled.y,
                                frame.width, frame.height)});
    }
    std::vector<CanvasAccessibleItem> overlays = overlayItems();
    items.insert(items.end(), overlays.begin(), overlays.end());
    return items;
}

} // namespace zentik
