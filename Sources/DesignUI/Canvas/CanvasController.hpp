#pragma once

#include "DesignInteraction/CanvasInteractionState.hpp"
#include "DesignUI/Canvas/CanvasCallbacks.hpp"
#include "DesignUI/Canvas/CanvasDocumentGeometry.hpp"
#include "DesignUI/Canvas/CanvasInputChanges.hpp"
#include "DesignUI/Canvas/CanvasInputs.hpp"
#include "DesignUI/Canvas/CanvasInteractionStep.hpp"
#include "DesignUI/Canvas/CanvasLayers.hpp"
#include "DesignUI/Canvas/CanvasViewState.hpp"
#include "DesignUI/Canvas/CanvasViewportPlanner.hpp"
#include "DesignUI/Canvas/CommentPinPlacement.hpp"
#include "DesignUI/Canvas/FlowDropPreview.hpp"
#include "DesignUI/Canvas/ImageCrop.hpp"
#include "DesignUI/Canvas/ImageCropGesture.hpp"
#include "DesignUI/Canvas/InlineTextEditing.hpp"
#include "DesignUI/Canvas/MeasurementLabels.hpp"
#include "DesignUI/Canvas/NodeContextMenu.hpp"
#include "DesignUI/Canvas/ResizeDocumentPreview.hpp"
#include "DesignUI/Canvas/ResizeGesture.hpp"
#include "DesignUI/Canvas/ResizeHandleHitTarget.hpp"
#include "Platform/Uuid.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zentik {

// The canvas without widgets: its inputs, callbacks and view state, the geometry of its scrollable surface,
// the layers it paints, and its handling of events that arrive as page points. Each gesture family's rules
// and state live in a file pair of their own; the controller holds the state they share and routes to them.
class CanvasController {
  public:
    // Each inline text edit takes its session id from `newSessionId`.
    explicit CanvasController(UUIDTextSource newSessionId = randomUUIDText);

    // Replaces the inputs; the view state stays.
    CanvasInputChanges setInputs(CanvasInputs inputs);
    const CanvasInputs& inputs() const noexcept { return inputs_; }
    // Counts the inputs set: while it stays, so do the inputs.
    std::uint64_t inputsVersion() const noexcept { return inputsVersion_; }

    void setCallbacks(CanvasCallbacks callbacks) { callbacks_ = std::move(callbacks); }
    const CanvasCallbacks& callbacks() const noexcept { return callbacks_; }

    // Read only: the controller's operations change it.
    const CanvasViewState& state() const noexcept { return state_; }
    // The zoom asked for.
    void setViewportScale(double scale) noexcept { state_.view.viewportScale = scale; }

    // The stored preference that shows the cursor readout, the measurements and the gesture feedback.
    bool showsPrecisionOverlays() const noexcept { return showsPrecisionOverlays_; }
    void setShowsPrecisionOverlays(bool shows) noexcept { showsPrecisionOverlays_ = shows; }

    // The scale s the page content is drawn at: view points per page point.
    double scale() const noexcept;

    // The frame of every command, in list order; made once for each inputs, as a display of them asks for
    // it several times (geometry, first centring, content size).
    const std::vector<Rect>& commandFrames() const;
    // The page extent as the viewport's fallback, at least 1 x 1.
    Rect pageBounds() const noexcept;
    CanvasViewportPlan viewportPlan(Size containerSize) const;
    // The scrollable surface at the current scale.
    CanvasDocumentGeometry documentGeometry() const;
    // The unscaled surface point to centre at first display: the plan's focus centre past the margin.
    Point initialCenter() const;

    // The line index of the inputs' layout, which the drag's snapping and the measurements read on every
    // step: made at the first step that asks for it and kept until the inputs change.
    const LayoutLineIndex& layoutLines() const;

    // The layout and commands the page content shows: the resize document preview's while it has one, else
    // the inputs', the commands with the crop preview's transform on its image. The commands of a text node
    // edited in place are there at opacity 0: the editor stands in for them.
    const ResolvedLayout& displayLayout() const;
    const std::vector<RenderCommand>& displayCommands() const;

    // The smallest rectangle holding the selected nodes' frames, taken from the drag preview where it has
    // one, else from `displayLayout` (the input layout when none); none when no selected node has a frame.
    std::optional<Rect> selectionBoundingFrame(const ResolvedLayout* displayLayout = nullptr) const;
    // The page that holds the node; the first page when the way up is broken, none without pages.
    std::optional<NodeID> activePageId(const NodeID& containing) const;

    // The layers to paint now, in paint order.
    std::vector<CanvasLayer> layers() const;

    // Pointer hover and exit, and the Delete keys.
    void cursorMoved(Point point);
    void cursorExited();
    void deleteSelection() const;

    // Pointer gestures, each step with the keys held when its event came.
    // The hosting view's press (start = current) and every drag step of the primary button.
    void updateDrag(Point start, Point current, CanvasModifierKeys modifiers);
    // The hosting view's release.
    void endDrag(Point start, Point current, CanvasModifierKeys modifiers);
    // One reducer step: stores its transition, then carries out its action. A step that throws the
    // document's or a drag's error rests the gesture and does nothing more.
    void applyInteraction(const CanvasInteractionEvent& event, CanvasModifierKeys modifiers);
    // Hands a reducer action to the callbacks; a drag commit duplicates when `modifiers` holds option.
    void perform(const CanvasInteractionAction& action, CanvasModifierKeys modifiers);
    // The gesture back at rest with every preview; the view values, the inline edit and the draft stay.
    void clearTransientInteraction();

    // The frame a creation preview spans, unsnapped; none for a click or a jitter.
    static std::optional<Rect> rawCreationPreviewFrame(const CreationPreview& preview);
    // The creation preview's frame snapped to the other nodes, with the guides of that snap; none without a
    // preview of a creation tool or without a raw frame.
    std::optional<SnapResult> creationPreviewSnap() const;
    std::optional<Rect> creationPreviewFrame() const;

    // The offset a drag gives a node: that of the nearest of it and its ancestors that the drag preview
    // holds, as preview origin minus laid-out origin; none without a drag preview or such a node.
    std::optional<Point> inheritedDragOffset(const NodeID& id) const;

    // Resizes.
    // The press squares of the single selected node's handles, in handle order, at the display scale; none
    // unless exactly one selected node is laid out. Pages and locked nodes get them too: their resize then
    // fails to start.
    std::vector<ResizeHandleHitTarget> resizeHandleHitTargets(double displayScale) const;
    // One step of a handle drag: keeps the running resize of the same node and handle, else starts one (a
    // failed start rests the gesture, and the next step tries again); stores the snapped, rounded frame.
    void updateResize(const NodeID& id, ResizeHandle handle, Point start, Point current);
    // The release: one last step, the gesture at rest, then onResizeNode with the last previewed frame.
    void endResize(const NodeID& id, ResizeHandle handle, Point start, Point end);
    // The node being resized and its previewed frame; none unless a resize is running with a preview.
    std::optional<ResizedNodeFrame> resizedNodeFrame() const;
    // The document re-laid out and drawn with the previewed resize applied; none without one, or when it
    // cannot be made. Made once per resize step; valid until the next step or inputs.
    const ResizeDocumentPreview* resizeDocumentPreview() const;

    // Drag previews.
    // The layout of the document with the proposed flow insertion or reorder applied; none for another
    // proposal or when it cannot be made. Made once per proposal; valid until the proposal or inputs change.
    const ResolvedLayout* flowDropPreviewLayout() const;
    // The reflow a flow proposal gives a node: the first non-zero move of it or an ancestor from the current
    // layout to the flow preview's; none for the dragged node itself, which follows the drag.
    std::optional<Point> inheritedFlowPreviewOffset(const NodeID& id) const;
    // What the page content shifts a node's drawing and outline by, in page points: its drag offset, else
    // its flow preview offset.
    std::optional<Point> previewOffset(const NodeID& id) const;
    // The smallest rectangle holding every frame of the preview; none when it holds none.
    static std::optional<Rect> dragBounds(const DragPreview& preview);

    // The node a secondary click at the page point is about: the topmost
    // drawn node whose frame, with its drag offset, holds the point; a page's background gives the page.
    std::optional<NodeID> contextMenuTarget(Point point) const;
    // The node's menu: the four reorderings, a separator and "Delete". Each item decides when chosen
    // whether the node is selected.
    std::vector<NodeContextMenuItem> nodeContextMenu(const NodeID& id);

    // Measurements and gesture feedback, in view points at `renderScale`.
    // True while a drag, resize or creation preview is shown.
    bool showsMeasurementOverlay() const;
    // `base` with the dragged and the resized nodes at their previewed frames.
    ResolvedLayout interactionMeasurementLayout(const ResolvedLayout& base) const;
    // The primary selected node's distances in the measurement layout of `displayLayout`.
    std::vector<MeasurementLabel> measurementLabels(const ResolvedLayout& displayLayout,
                                                    double renderScale) const;
    // The size or travel label of the gesture in progress; empty at rest.
    std::vector<InteractionFeedbackLabel> interactionFeedbackLabels(double renderScale) const;

    // Comments on the canvas.
    // The comment tool's press and release: a new draft, with no text, at the anchor they make; a draft that
    // holds text keeps its place and text instead.
    void prepareCommentDraft(Point from, Point to);
    // Hands the draft's trimmed text to onCreateComment and drops the draft; a blank draft stays.
    void postCommentDraft();
    // Typing in the draft; nothing without a draft.
    void updateCommentDraftBody(std::string body);
    void cancelCommentDraft() noexcept;
    // Drops the draft when the tool leaves the comment tool or the comment overlays turn off.
    void applyCommentReactions(const CanvasInputChanges& changes) noexcept;
    // The pins shown, in paint order: back to front.
    std::vector<CommentPinPlacement> commentPinPlacements() const;
    // The topmost pin whose circle holds the page point.
    std::optional<CommentPinPlacement> commentPinAt(Point point) const;

    // Image crop.
    // The image a crop handle is offered for: the one selected node, when it is an image with a frame in
    // `displayLayout`; that frame times the render scale, and the preview's transform while one exists for
    // the node, else the stored one.
    std::optional<ImageCropTarget> selectedImageCropTarget(const ResolvedLayout& displayLayout,
                                                           double renderScale) const;
    // The knob's drag reports for the target. Each change previews the node's stored transform moved by the
    // translation; the end clears the preview, then hands the transform to onUpdateImageTransform. A
    // transform whose offsets are not finite is neither previewed nor sent.
    ImageCropHandleCallbacks imageCropHandleCallbacks(const ImageCropTarget& target, double renderScale);
    // Inline text editing.
    // A double click: with the select or move tool, edits the text node onBeginTextEdit finds at the page
    // point. The running edit of that node goes on; another is committed first. Anything else starts nothing.
    void beginInlineTextEdit(Point point);
    // Commits a running edit, selects the node and edits it from `originalText`; the next change of tool
    // leaves this edit running.
    void beginInlineTextEdit(const NodeID& nodeId, std::string originalText);
    // Ends the running edit; given a session id, only the edit of that session (a late signal of an earlier
    // edit is ignored). A commit hands a text that differs from the original to onUpdateTextNode.
    void finishInlineTextEdit(InlineTextEditFinishAction action,
                              const std::optional<std::string>& sessionId = std::nullopt);
    // Ends a running inline text edit, writing its text when it changed.
    void commitInlineTextEdit();
    // Typing in the editor of the session; nothing for another session.
    void updateInlineTextDraft(const std::string& sessionId, std::string text);
    // A change of tool commits the running edit, unless the text tool's creation asked to keep it (once);
    // another document ends it unwritten.
    void applyInlineTextReactions(const CanvasInputChanges& changes);
    // The canvas going away: a running edit whose node is still in the document is committed.
    void commitInlineTextEditAtTeardown();
    // The running edit while its node is in the document and laid out.
    const InlineTextEdit* shownInlineTextEdit() const;

  private:
    friend struct CanvasControllerTestAccess;

    // The commands of the resize document preview while it has one, else the inputs' with the crop preview.
    const std::vector<RenderCommand>& previewedCommands() const;

    CanvasInputs inputs_;
    CanvasCallbacks callbacks_;
    CanvasViewState state_;
    bool showsPrecisionOverlays_ = true;
    bool hasInputs_ = false;
    // Counts the inputs set, so that a speculative layout made for earlier inputs is never shown again.
    std::uint64_t inputsVersion_ = 0;
    CanvasInteractionStepper interactions_;
    mutable LayoutLineIndexCache layoutLines_;
    mutable std::optional<std::vector<Rect>> commandFrames_;
    ResizeDocumentPreviewCache resizeDocumentPreview_;
    FlowDropPreview flowDropPreview_;
    ImageCropPreviewCommands imageCropPreviewCommands_;
    InlineTextEditing inlineTextEditing_;
};

} // namespace zentik
