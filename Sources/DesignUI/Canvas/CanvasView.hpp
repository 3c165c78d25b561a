#pragma once

#include "DesignUI/Canvas/CanvasAccessibility.hpp"
#include "DesignUI/Canvas/CanvasController.hpp"
#include "DesignUI/Canvas/CanvasTileLayer.hpp"
#include "DesignUI/Canvas/DrawContext.hpp"
#include "DesignUI/Canvas/RenderCaches.hpp"
#include "DesignUI/Theme/DesignEditorTheme.hpp"

#include <QTimer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace zentik {

class AnchoredCanvasScrollView;
class CanvasCursorCoordinateOverlay;
class CanvasPrecisionOverlaysPreference;
class CanvasViewportControls;
class CommentPinsOverlay;
class InlineTextEditOverlay;

// The document canvas of an editor window: the backdrop, then the scroll area whose hosting view paints the
// page content, the render commands and the overlays stacked in their layer order, at the canvas scale.
// Inputs arrive through setInputs() on every pass of the session; what the canvas wants changed leaves
// through its callbacks. It keeps the visible centre across every change of scale, centres the content once
// when first shown, and keeps its scroll and zoom across later inputs unless asked to centre again.
class CanvasView final : public QWidget {
    Q_OBJECT

  public:
    // Paints one layer of the page content; the painter is in view points with page point (0, 0) at its
    // origin, and `exposed` is the part of that space to paint.
    using LayerPainter = std::function<void(QPainter&, const QRectF& exposed)>;

    // `preference` is shared by every canvas of the program; remote images are fetched through `fetcher`
    // (none: never fetched).
    explicit CanvasView(std::shared_ptr<CanvasPrecisionOverlaysPreference> preference,
                        std::unique_ptr<RemoteImageFetcher> fetcher = nullptr, QWidget* parent = nullptr);
    ~CanvasView() override;
    CanvasView(const CanvasView&) = delete;
    CanvasView& operator=(const CanvasView&) = delete;

    // The helpers that make the texts of a frame take their fonts from `fonts`, which the program's canvases
    // share.
    void shareTextFonts(std::shared_ptr<TextSpriteFonts> fonts);
    // The update step: takes new inputs, sizes the surface and keeps the visible centre.
    void setInputs(CanvasInputs inputs);
    // The next update shown centres the content again, as the first display does, at the current zoom: for
    // the first project file taking the place of a placeholder document.
    void centreContentAgain() noexcept;
    void setCallbacks(CanvasCallbacks callbacks);
    void setTheme(DesignEditorTheme theme);
    // A frame over the canvas, in its coordinates, that the cursor readout keeps clear of: the stage's tool
    // dock.
    void keepReadoutClearOf(const QRect& frame);

    CanvasController& controller() noexcept { return controller_; }
    const CanvasController& controller() const noexcept { return controller_; }
    AnchoredCanvasScrollView& scrollView() const noexcept { return *scrollView_; }
    CanvasViewportControls& viewportControls() const noexcept { return *viewportControls_; }
    // The pointer's coordinates, made the first time the pointer is over the page with the overlays shown.
    CanvasCursorCoordinateOverlay& cursorCoordinateOverlay();
    // The comment pins and their bubbles.
    CommentPinsOverlay& commentPins() const noexcept { return *commentPins_; }
    // The inline text editor, made on first use.
    InlineTextEditOverlay& inlineTextEditor();

    // One press of the zoom buttons by `factor`, and the zoom that shows the focus whole, centred on it.
    void zoomBy(double factor);
    void zoomToFit();

    // Paints the layers for the exposed part of the scrollable surface (surface coordinates).
    void paintPageContent(QPainter& painter, const QRectF& exposedDocumentViewRect);
    // The labelled items the page content paints, in the hosting view's coordinates: image placeholders.
    std::vector<CanvasAccessibleItem> paintedItems() const;

    // The cached document layer: its tile cache, its renderer's count and its clock.
    CanvasTileLayer& tileLayer() noexcept { return tiles_; }
    const CanvasTileLayer& tileLayer() const noexcept { return tiles_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void applyInputs();
    void recentre(Point anchor, double scale);
    void takeZoom(double scale);
    void writeBackScale(double scale);
    // The document layer from its tiles (CanvasViewTiles.cpp): the scene it shows now, taken again after
    // every change of the inputs, the zoom, a gesture step or the theme.
    void paintDocumentLayer(QPainter& painter, const QRectF& exposedDocumentViewRect);
    // The scene without its commands, and the display list it is made from.
    CanvasTileScene tileScene() const;
    std::vector<SceneCommand> sceneCommands() const;
    // Gives the tiles the scene of now, with its display list made again only where what the list is made
    // from changed since the tiles took one.
    void setTileScene();
    void takeTileSceneAgain();
    // The gesture overlays (CanvasViewOverlays.cpp).
    void installOverlayPainters();
    void paintSelection(QPainter& painter) const;
    void paintGroupSelection(QPainter& painter) const;
    void paintMarquee(QPainter& painter) const;
    void paintCreationPreview(QPainter& painter) const;
    void paintSnapGuides(QPainter& painter) const;
    void paintDropProposal(QPainter& painter) const;
    // The measurements and the gesture feedback (CanvasViewMeasurement.cpp).
    void paintMeasurements(QPainter& painter) const;
    void paintGestureFeedback(QPainter& painter) const;
    // The one selected node's frame in view points, drag offset included; none unless exactly one node is
    // selected and laid out.
    std::optional<Rect> selectedNodeViewFrame() const;
    std::vector<CanvasAccessibleItem> overlayItems() const;
    // The crop handle of the one selected image, and its knob as the hosting view takes presses in it.
    void paintImageCropHandle(QPainter& painter) const;
    std::optional<ImageCropKnob> imageCropKnob();
    // A gesture step changed the view state: the readout and the page content show it.
    void showGestureStep();
    void showContextMenu(Point point, QPoint screen);
    void setViewportScale(double scale);
    // The zoom control's values and the readout's point, and where both stand.
    void refreshOverlays();
    // Tells the comment bubbles where the zoom control, the tool dock and the coordinate readout stand over
    // the viewport.
    void keepBubblesClearOfControls();
    // The inline text editor over the edited node, or hidden without a shown edit.
    void refreshInlineTextEditor();
    DrawContext drawContext() const;

    CanvasController controller_;
    std::shared_ptr<CanvasPrecisionOverlaysPreference> preference_;
    mutable RenderCaches caches_;
    CanvasTileLayer tiles_{caches_};
    bool tileSceneIsCurrent_ = false;
    // The previews of the view state the scene was taken with: state written without a gesture step (an
    // inline edit begun, a preview set by hand) takes the scene again at the next paint.
    struct TiledPreviews {
        std::optional<DragPreview> dragPreview;
        std::optional<ResizePreview> resizePreview;
        std::optional<DropProposal> dropProposal;
        std::optional<NodeID> inlineEditedNode;

        friend bool operator==(const TiledPreviews&, const TiledPreviews&) = default;
    };
    TiledPreviews tiledPreviews() const;
    TiledPreviews tiledPreviews_;
    // What sceneCommands() makes its list from: the inputs, the gesture's previews and the inline edit. The
    // same source makes the same list, so a scene taken for another scale alone keeps the list the tiles
    // hold.
    struct SceneCommandsSource {
        std::uint64_t inputsVersion = 0;
        TransientGesture gesture;
        std::optional<InlineTextEdit> inlineTextEdit;

        friend bool operator==(const SceneCommandsSource&, const SceneCommandsSource&) = default;
    };
    SceneCommandsSource sceneCommandsSource() const;
    std::optional<SceneCommandsSource> tiledCommandsSource_;
    // Asks for the next frame while tiles are missing or a zoom settles.
    QTimer tileFrameTimer_;
    DesignEditorTheme theme_;
    AnchoredCanvasScrollView* scrollView_;
    std::map<CanvasLayer, LayerPainter> layerPainters_;
    CanvasViewportControls* viewportControls_;
    CanvasCursorCoordinateOverlay* cursorOverlay_ = nullptr;
    QRect readoutObstruction_;
    CommentPinsOverlay* commentPins_;
    InlineTextEditOverlay* inlineTextEditor_ = nullptr;
    // The scroll area's side of the update step: whether the first display was centred, whether a
    // re-centring is under way (its scale reports are ignored), and the scale last applied.
    bool hasAppliedInitialScale_ = false;
    bool isApplyingScale_ = false;
    std::optional<double> appliedScale_;
};

} // namespace zentik
