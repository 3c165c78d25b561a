/*
 * Turns page-point events on a canvas into gesture state, previews and calls to the host's
 * callbacks. setInputs replaces the document, layout, commands and selection and raises a version
 * number that is handed to the caches, so data derived from older inputs is not reused. Pointer
 * drags take one of two roads by the active tool: through the interaction reducer, whose actions
 * perform passes on, or directly to a creation preview or comment draft. Handlers leave their
 * results in state_, and the queries combine it with inputs_ to give geometry, layers, labels and
 * hit targets. setInputs runs no reactions itself: the changes it returns are meant for
 * applyCommentReactions and applyInlineTextReactions.
 */
#include "DesignUI/Canvas/CanvasController.hpp"

#include "DesignUI/Canvas/CanvasLayerChoice.hpp"
#include "DesignUI/Canvas/CanvasScale.hpp"
#include "DesignUI/Canvas/CommentDraftEditing.hpp"
#include "DesignUI/Canvas/ContainingPage.hpp"
#include "DesignUI/Canvas/CreationPreviewFrame.hpp"
#include "DesignUI/Canvas/DragPreviewFrames.hpp"
#include "DesignUI/Canvas/PreviewOffsets.hpp"
#include "DesignUI/Canvas/SelectionBoundingFrame.hpp"

#include <algorithm>

namespace zentik {

namespace {

// What a text node drawn with the text tool starts its inline edit from.
constexpr const char* newTextNodeText = "New text";

// Tests which alternative the state's variant holds without reading its contents, so it cannot
// throw.
template <class Case> bool holds(const CanvasInteractionState& state) noexcept {
    return std::holds_alternative<Case>(state.value);
}

} // namespace

CanvasController::CanvasController(UUIDTextSource newSessionId)
    : inlineTextEditing_(std::move(newSessionId)) {}

// Compares the new inputs with the stored ones before replacing them. The first call reports no
// change, because hasInputs_ is still false and the defaults in inputs_ were never set by anyone:
// starting with the comment tool active is not a tool change.
CanvasInputChanges CanvasController::setInputs(CanvasInputs inputs) {
    CanvasInputChanges changes;
    changes.toolChanged = hasInputs_ && inputs.activeTool != inputs_.activeTool;
    // One direction only: overlays going from shown to hidden are reported, hidden to shown is
    // not.
    changes.commentOverlaysTurnedOff =
        hasInputs_ && inputs_.showsCommentOverlays && !inputs.showsCommentOverlays;
    changes.documentSwitched = hasInputs_ && inputs.documentURL != inputs_.documentURL;
    // Has to follow the three comparisons, which need the old values in inputs_ and the new ones
    // still in the parameter.
    inputs_ = std::move(inputs);
    // These frames carry no version of their own, so they are dropped by hand here. The other
    // caches are given inputsVersion_ on each request instead.
    commandFrames_.reset();
    hasInputs_ = true;
    ++inputsVersion_;
    return changes;
}

double CanvasController::scale() const noexcept {
    return canvasScale(state_.view.viewportScale);
}

const std::vector<Rect>& CanvasController::commandFrames() const {
    // The optional, not an empty vector, marks the frames as not yet made, so an empty command
    // list is also worked out once. The returned reference holds until the next setInputs.
    if (!commandFrames_) {
        std::vector<Rect> frames;
        frames.reserve(inputs_.commands.size());
        for (const RenderCommand& command : inputs_.commands) {
            frames.push_back(commandFrame(command));
        }
        commandFrames_ = std::move(frames);
    }
    return *commandFrames_;
}

// Each side is clamped on its own: a page of 0 x 300 gives 1 x 300. The literal must stay the
// first argument of std::max, which returns its first argument when the comparison is false, as
// any comparison with NaN is.
Rect CanvasController::pageBounds() const noexcept {
    // std::max(1.0, NaN) is 1: a page size that is not a number falls back like an empty one.
    return {0, 0, std::max(1.0, inputs_.pageSize.width), std::max(1.0, inputs_.pageSize.height)};
}

// The selection frame is asked for without a layout, so selected nodes outside a drag preview are
// measured in the inputs' layout and not in a resize preview's.
CanvasViewportPlan CanvasController::viewportPlan(Size containerSize) const {
    return CanvasViewportPlanner::plan(commandFrames(), pageBounds(), containerSize, selectionBoundingFrame(),
                                       minimumCanvasScale, maximumCanvasScale,
                                       CanvasViewportPlanner::maximumInitialScale,
                                       CanvasViewportPlanner::defaultPadding);
}

CanvasDocumentGeometry CanvasController::documentGeometry() const {
    const std::vector<Rect>& frames = commandFrames();
    return canvasDocumentGeometry(CanvasViewportPlanner::contentSize(frames, pageBounds()), frames, scale());
}

// Takes the middle of the focus rectangle and shifts it by the surface's leading margin. With a
// focus at x 100, 200 wide, and a margin of 50, the centre's x is 100 + 100 + 50 = 250.
Point CanvasController::initialCenter() const {
    const Rect focus =
        CanvasViewportPlanner::focusBounds(commandFrames(), pageBounds(), selectionBoundingFrame());
    const Point margin = documentGeometry().leadingMargin;
    return {focus.x + focus.width * 0.5 + margin.x, focus.y + focus.height * 0.5 + margin.y};
}

const LayoutLineIndex& CanvasController::layoutLines() const {
    return layoutLines_.index(inputs_.layout, inputs_.document, inputsVersion_);
}

// The reference points either into the resize preview or into inputs_, so it should not be kept
// across a gesture step or a setInputs.
const ResolvedLayout& CanvasController::displayLayout() const {
    const ResizeDocumentPreview* preview = resizeDocumentPreview();
    return preview != nullptr ? preview->layout : inputs_.layout;
}

// Hiding the edited node comes last, on top of whichever commands previewedCommands chose, so the
// node stays hidden while a preview is shown too.
const std::vector<RenderCommand>& CanvasController::displayCommands() const {
    return inlineTextEditing_.hidingEditedNode(previewedCommands(), state_, inputsVersion_);
}

// A resize preview wins outright: the crop transform is applied to the inputs' commands only,
// never to the re-laid-out ones.
const std::vector<RenderCommand>& CanvasController::previewedCommands() const {
    const ResizeDocumentPreview* preview = resizeDocumentPreview();
    return preview != nullptr ? preview->commands
                              : imageCropPreviewCommands_.commands(state_.gesture.imageCropPreview(),
                                                                   inputs_.commands, inputsVersion_);
}

std::optional<Rect> CanvasController::selectionBoundingFrame(const ResolvedLayout* displayLayout) const {
    // The zentik:: qualifier is required here and in the other forwarding methods: inside the
    // class the bare name finds the member, which hides the free function of the same name.
    return zentik::selectionBoundingFrame(inputs_.selection, state_.gesture.dragPreview(),
                                          displayLayout != nullptr ? *displayLayout : inputs_.layout);
}

std::optional<NodeID> CanvasController::activePageId(const NodeID& containing) const {
    return containingPageId(inputs_.document, containing);
}

// Gathers the facts about the current state and leaves the choice and order of layers to
// shownCanvasLayers. Frames are looked up in the displayed layout, so the selection layers agree
// with a running resize preview.
std::vector<CanvasLayer> CanvasController::layers() const {
    const std::vector<NodeID>& selected = inputs_.selection.selectedNodeIds();
    const ResolvedLayout& laidOut = displayLayout();
    CanvasLayerConditions conditions;
    conditions.scale = scale();
    // The size test must come first, as front() on an empty selection is undefined. Single and
    // group selection exclude each other, and both are false when, say, the one selected node has
    // no frame.
    conditions.hasSingleSelection = selected.size() == 1 && laidOut[selected.front()] != nullptr;
    conditions.hasGroupSelection = selected.size() >= 2 && selectionBoundingFrame(&laidOut);
    conditions.hasMarquee = state_.gesture.marquee().has_value();
    conditions.hasCreationFrame = creationPreviewFrame().has_value();
    conditions.showsCommentOverlays = inputs_.showsCommentOverlays;
    // The id is tested before it is dereferenced, and a selected comment that the document does
    // not hold shows no pin.
    conditions.showsSelectedCommentPin = inputs_.showsCommentOverlays && inputs_.selectedCommentId &&
                                         inputs_.document.comments[*inputs_.selectedCommentId] != nullptr;
    conditions.hasCommentDraft = state_.commentDraft.has_value();
    conditions.hasDropProposal = state_.gesture.dropProposal() != nullptr;
    conditions.showsPrecisionOverlays = showsPrecisionOverlays_;
    conditions.hasGesturePreview = showsMeasurementOverlay();
    conditions.hasShownInlineTextEdit = shownInlineTextEdit() != nullptr;
    conditions.hasImageCropTarget = selectedImageCropTarget(laidOut, scale()).has_value();
    return shownCanvasLayers(conditions);
}

void CanvasController::cursorMoved(Point point) {
    state_.view.cursorDocumentPoint = point;
}

void CanvasController::cursorExited() {
    state_.view.cursorDocumentPoint.reset();
}

void CanvasController::deleteSelection() const {
    if (callbacks_.onDeleteSelection) {
        callbacks_.onDeleteSelection();
    }
}

// Called for the press and for each later move. Tools that feed the reducer are stepped through
// its states; for the others the gesture is rebuilt from start and current at each call, so
// nothing accumulates.
void CanvasController::updateDrag(Point start, Point current, CanvasModifierKeys modifiers) {
    // A running text edit is committed before the gesture changes anything, so its text is handed
    // over ahead of whatever the drag leads to.
    commitInlineTextEdit();
    const EditorTool tool = inputs_.activeTool;
    if (feedsInteractionReducer(tool)) {
        const CanvasInteractionState state = state_.gesture.interactionState();
        // Idle or hovering means the reducer has not taken a press yet, so the press is sent first
        // and the move follows in the same call. Later steps find another state and send only the
        // move.
        if (holds<CanvasInteractionState::Idle>(state) || holds<CanvasInteractionState::Hovering>(state)) {
            // The state read above is a copy, so the outcome of the press has to be read from the
            // gesture again. After a refusal the state is idle, and the next step sends the press
            // once more.
            applyInteraction(CanvasInteractionEvent::pointerDown(start), modifiers);
            // A press the reducer refused leaves the canvas at rest; a move while idle would hover.
            if (holds<CanvasInteractionState::Idle>(state_.gesture.interactionState())) {
                return;
            }
        }
        applyInteraction(CanvasInteractionEvent::pointerMoved(current), modifiers);
        return;
    }
    // A tool that draws no creation preview, such as one that only acts on release, is left with
    // the gesture at rest.
    clearTransientInteraction();
    if (drawsCreationPreview(tool)) {
        state_.gesture = {TransientGesture::Creation{CreationPreview{tool, start, current, modifiers}}};
    }
}

// Ends the gesture on the road updateDrag took. The reducer road does not use start, and the
// modifiers that count for a move or duplicate are those held at release.
void CanvasController::endDrag(Point start, Point current, CanvasModifierKeys modifiers) {
    // A copy, so the text check after the callback still tests the tool the drag was made with,
    // even if the callback sets new inputs.
    const EditorTool tool = inputs_.activeTool;
    if (feedsInteractionReducer(tool)) {
        applyInteraction(CanvasInteractionEvent::pointerUp(current), modifiers);
        return;
    }
    // The preview goes before the callback runs, so the host never sees the new node together with
    // its creation preview in the gesture.
    clearTransientInteraction();
    if (tool == EditorTool::comment) {
        prepareCommentDraft(start, current);
        return;
    }
    // The callback's result is needed, so it is tested here instead of going through callIfSet.
    // Without it nothing is created, and without a returned id no text edit begins.
    if (drawsCreationPreview(tool) && callbacks_.onUseActiveTool) {
        const std::optional<NodeID> created = callbacks_.onUseActiveTool(start, current, modifiers);
        if (tool == EditorTool::text && created) {
            beginInlineTextEdit(*created, newTextNodeText);
        }
    }
}

// The step stores the new gesture in state_ and may return an action, which is performed only
// afterwards, so callbacks meet the gesture already moved on. The line index is passed as a
// function so that it is built only if the step asks for it.
void CanvasController::applyInteraction(const CanvasInteractionEvent& event, CanvasModifierKeys modifiers) {
    if (const std::optional<CanvasInteractionAction> action =
            interactions_.step(state_.gesture, inputs_, event, [this] { return &layoutLines(); })) {
        perform(*action, modifiers);
    }
}

// Selections and drag commits reach the host here; any other action is ignored. Each handled case
// first commits the running text edit, so its text is sent before the selection or position
// changes.
void CanvasController::perform(const CanvasInteractionAction& action, CanvasModifierKeys modifiers) {
    if (const auto* select = std::get_if<CanvasInteractionAction::Select>(&action.value)) {
        commitInlineTextEdit();
        callIfSet(callbacks_.onSelect, select->nodeId);
    } else if (const auto* selectMany = std::get_if<CanvasInteractionAction::SelectMany>(&action.value)) {
        commitInlineTextEdit();
        callIfSet(callbacks_.onSelectMany, selectMany->nodeIds);
    } else if (const auto* commit = std::get_if<CanvasInteractionAction::CommitDrag>(&action.value)) {
        commitInlineTextEdit();
        const DragSession& session = commit->session;
        // A drag that holds no nodes has still committed the text edit above, but moves nothing
        // and selects nothing.
        if (session.draggedNodeIds.empty()) {
            return;
        }
        const auto& move = modifiers.contains(CanvasModifierKeys::option) ? callbacks_.onDuplicateMoveNodes
                                                                          : callbacks_.onMoveNodes;
        // The host receives both pointer positions, not a ready offset: a drag from (10, 10) to
        // (30, 15) is sent as those two points.
        callIfSet(move, session.draggedNodeIds, session.startPointer, session.currentPointer);
        // Dragging one node that was not selected selects it after the move. With A selected and B
        // dragged, the host gets the move of B and then the selection of B; dragging several
        // nodes, or one already selected, leaves the selection alone.
        if (session.draggedNodeIds.size() == 1 &&
            !inputs_.selection.contains(session.draggedNodeIds.front())) {
            callIfSet(callbacks_.onSelect, std::optional<NodeID>(session.draggedNodeIds.front()));
        }
    }
}

void CanvasController::clearTransientInteraction() {
    state_.gesture = TransientGesture{};
}

std::optional<Rect> CanvasController::rawCreationPreviewFrame(const CreationPreview& preview) {
    return zentik::rawCreationPreviewFrame(preview);
}

// Snaps against the inputs' layout; the guides are in this result, while creationPreviewFrame
// keeps only its frame.
std::optional<SnapResult> CanvasController::creationPreviewSnap() const {
    return zentik::creationPreviewSnap(state_.gesture.creationPreview(), inputs_.document, inputs_.layout);
}

std::optional<Rect> CanvasController::creationPreviewFrame() const {
    const std::optional<SnapResult> snap = creationPreviewSnap();
    return snap ? std::optional(snap->frame) : std::nullopt;
}

std::optional<Point> CanvasController::inheritedDragOffset(const NodeID& id) const {
    return zentik::inheritedDragOffset(id, state_.gesture.dragPreview(), inputs_.document, inputs_.layout);
}

// Uses the inputs' layout and not the displayed one, so the press squares hold still while a
// resize preview changes the node's frame.
std::vector<ResizeHandleHitTarget> CanvasController::resizeHandleHitTargets(double displayScale) const {
    return zentik::resizeHandleHitTargets(inputs_.selection, inputs_.layout, displayScale);
}

void CanvasController::updateResize(const NodeID& id, ResizeHandle handle, Point start, Point current) {
    commitInlineTextEdit();
    stepResize(state_.gesture, inputs_, id, handle, start, current);
}

void CanvasController::endResize(const NodeID& id, ResizeHandle handle, Point start, Point end) {
    // A press on a handle released where it began is no resize: nothing is committed.
    if (start == end) {
        // Also reached when a handle was dragged away and brought back exactly to its start: the
        // gesture is rested and the frame it returns is dropped.
        finishResize(state_.gesture);
        return;
    }
    // Steps once more to the release point, so the committed frame belongs to it and not to the
    // last move received.
    updateResize(id, handle, start, end);
    const std::optional<Rect> frame = finishResize(state_.gesture);
    // Runs after finishResize, so the callback meets the gesture at rest. The frame is optional
    // and is passed on even when there is none.
    callIfSet(callbacks_.onResizeNode, id, handle, start, end, frame);
}

std::optional<ResizedNodeFrame> CanvasController::resizedNodeFrame() const {
    return zentik::resizedNodeFrame(state_.gesture);
}

const ResizeDocumentPreview* CanvasController::resizeDocumentPreview() const {
    return resizeDocumentPreview_.preview(state_.gesture, inputs_, inputsVersion_);
}

const ResolvedLayout* CanvasController::flowDropPreviewLayout() const {
    return flowDropPreview_.layout(state_.gesture.dropProposal(), inputs_, inputsVersion_);
}

std::optional<Point> CanvasController::inheritedFlowPreviewOffset(const NodeID& id) const {
    return zentik::inheritedFlowPreviewOffset(id, flowDropPreviewLayout(), state_.gesture.dropProposal(),
                                              inputs_.document, inputs_.layout);
}

// The drag offset wins whenever there is one, even if it is zero; the flow preview is asked only
// when neither the node nor an ancestor is in the drag preview.
std::optional<Point> CanvasController::previewOffset(const NodeID& id) const {
    if (std::optional<Point> dragged = inheritedDragOffset(id)) {
        return dragged;
    }
    return inheritedFlowPreviewOffset(id);
}

std::optional<Rect> CanvasController::dragBounds(const DragPreview& preview) {
    return zentik::dragBounds(preview);
}

// Works on the displayed commands and layout, so a click is matched with what is painted, resize
// preview included.
std::optional<NodeID> CanvasController::contextMenuTarget(Point point) const {
    return zentik::contextMenuTarget(point, displayCommands(), inputs_, state_.gesture.dragPreview(),
                                     displayLayout());
}

std::vector<NodeContextMenuItem> CanvasController::nodeContextMenu(const NodeID& id) {
    return zentik::nodeContextMenu(id, inputs_, callbacks_);
}

bool CanvasController::showsMeasurementOverlay() const {
    const TransientGesture& gesture = state_.gesture;
    return gesture.dragPreview() != nullptr || gesture.resizePreview() || gesture.creationPreview();
}

ResolvedLayout CanvasController::interactionMeasurementLayout(const ResolvedLayout& base) const {
    const DragPreview* drag = state_.gesture.dragPreview();
    return zentik::interactionMeasurementLayout(base, drag != nullptr ? std::optional(*drag) : std::nullopt,
                                                resizedNodeFrame());
}

// The node frames come from the given layout with the gesture's previews over it, while the line
// index is that of the inputs' layout.
std::vector<MeasurementLabel> CanvasController::measurementLabels(const ResolvedLayout& displayLayout,
                                                                  double renderScale) const {
    return zentik::measurementLabels(
        inputs_.document, inputs_.selection,
        InteractionFrames(displayLayout, state_.gesture.dragPreview(), resizedNodeFrame()), renderScale,
        &layoutLines());
}

std::vector<InteractionFeedbackLabel> CanvasController::interactionFeedbackLabels(double renderScale) const {
    GesturePreviews previews;
    previews.creationFrame = creationPreviewFrame();
    previews.resize = resizedNodeFrame();
    // The label for a drag needs its session as well as its preview, so the Drag alternative is
    // read directly; in any other gesture both stay unset.
    if (const auto* drag = std::get_if<TransientGesture::Drag>(&state_.gesture.value)) {
        previews.drag = drag->preview;
        previews.dragSession = drag->session;
    }
    return zentik::interactionFeedbackLabels(previews, renderScale);
}

void CanvasController::prepareCommentDraft(Point from, Point to) {
    zentik::prepareCommentDraft(state_.commentDraft, from, to, inputs_.document, displayLayout());
}

void CanvasController::postCommentDraft() {
    zentik::postCommentDraft(state_.commentDraft, callbacks_);
}

void CanvasController::updateCommentDraftBody(std::string body) {
    if (state_.commentDraft) {
        state_.commentDraft->body = std::move(body);
    }
}

void CanvasController::cancelCommentDraft() noexcept {
    state_.commentDraft.reset();
}

// Reads the active tool from inputs_, so it must run after the setInputs call that returned these
// changes.
void CanvasController::applyCommentReactions(const CanvasInputChanges& changes) noexcept {
    zentik::applyCommentReactions(changes, inputs_.activeTool, state_.commentDraft);
}

std::vector<CommentPinPlacement> CanvasController::commentPinPlacements() const {
    return zentik::commentPinPlacements(inputs_, state_.commentDraft, displayLayout(), scale());
}

// Places the pins afresh and tests them at the same scale they were placed with, so the hit areas
// follow the current zoom.
std::optional<CommentPinPlacement> CanvasController::commentPinAt(Point point) const {
    return zentik::commentPinAt(commentPinPlacements(), point, scale());
}

std::optional<ImageCropTarget> CanvasController::selectedImageCropTarget(const ResolvedLayout& displayLayout,
                                                                         double renderScale) const {
    return zentik::selectedImageCropTarget(inputs_, state_.gesture.imageCropPreview(), displayLayout,
                                           renderScale);
}

ImageCropHandleCallbacks CanvasController::imageCropHandleCallbacks(const ImageCropTarget& target,
                                                                    double renderScale) {
    return zentik::imageCropHandleCallbacks(target, renderScale, inputs_.document, state_.gesture,
                                            callbacks_);
}

void CanvasController::beginInlineTextEdit(Point point) {
    inlineTextEditing_.beginAt(point, state_, inputs_, callbacks_);
}

void CanvasController::beginInlineTextEdit(const NodeID& nodeId, std::string originalText) {
    inlineTextEditing_.begin(nodeId, std::move(originalText), state_, callbacks_);
}

void CanvasController::finishInlineTextEdit(InlineTextEditFinishAction action,
                                            const std::optional<std::string>& sessionId) {
    zentik::finishInlineTextEdit(action, sessionId, state_, callbacks_);
}

// Passes no session id, so it ends whichever edit is running. updateDrag, updateResize and perform
// all rely on it.
void CanvasController::commitInlineTextEdit() {
    finishInlineTextEdit(InlineTextEditFinishAction::commit);
}

void CanvasController::updateInlineTextDraft(const std::string& sessionId, std::string text) {
    zentik::updateInlineTextDraft(sessionId, std::move(text), state_);
}

void CanvasController::applyInlineTextReactions(const CanvasInputChanges& changes) {
    zentik::applyInlineTextReactions(changes, state_, callbacks_);
}

// Checks the node against the document in inputs_, so the inputs must still be those of the canvas
// that is closing.
void CanvasController::commitInlineTextEditAtTeardown() {
    zentik::commitInlineTextEditAtTeardown(state_, inputs_.document, callbacks_);
}

// Judged by the displayed layout, the same one layers() uses, so the editor and its layer appear
// and vanish together.
const InlineTextEdit* CanvasController::shownInlineTextEdit() const {
    return zentik::shownInlineTextEdit(state_, inputs_.document, displayLayout());
}

} // namespace zentik
