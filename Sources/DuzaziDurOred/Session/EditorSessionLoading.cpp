#include "DuzaziDurOred/Session/EditorSession.hpp"

#include <algorithm>

namespace zentik {

namespace {

// The page a runtime shows; none for an index outside its list.
template <class Entry>
const NodeID* shownPageId(const std::vector<Entry>& entries, std::int64_t currentIndex) {
    if (currentIndex < 0 || currentIndex >= static_cast<std::int64_t>(entries.size())) {
        return nullptr;
    }
    return &entries[static_cast<std::size_t>(currentIndex)].pageId;
}

} // namespace

void EditorSession::load(ZentikProject project) {
    project.document.validateTreeIntegrity();

    assign(title_, project.metadata.title, EditorSessionField::title);
    assign(activeProjectMetadata_, std::move(project.metadata), EditorSessionField::activeProjectMetadata);
    assign(document_, std::move(project.document), EditorSessionField::document);
    assign(viewportSize_, viewportSizeFor(document_), EditorSessionField::viewportSize);
    editInPlace(selection_, EditorSessionField::selection,
                [](SelectionState& selection) { selection.clear(); });
    assign(activeTool_, EditorTool::select, EditorSessionField::activeTool);
    assign(workspaceMode_, EditorWorkspaceMode::design, EditorSessionField::workspaceMode);
    assign(activePageId_, firstPageOf(document_), EditorSessionField::activePageId);
    assign(presentationRuntime_, std::nullopt, EditorSessionField::presentationRuntime);
    assign(prototypePreviewRuntime_, std::nullopt, EditorSessionField::prototypePreviewRuntime);
    assign(animations_, std::move(project.animations), EditorSessionField::animations);
    assign(prototypes_, std::move(project.prototypes), EditorSessionField::prototypes);
    assign(components_, std::move(project.components), EditorSessionField::components);
    assign(animationTimeline_, AnimationTimelineState{.activePageId = activePageId_},
           EditorSessionField::animationTimeline);
    clearSideHistories();
    assign(isWelcomeGalleryPresented_, false, EditorSessionField::isWelcomeGalleryPresented);
    assign(connection_.activeDocumentReloadError, std::nullopt,
           EditorSessionField::activeDocumentReloadError);
    replaceCommandBus(std::make_unique<CommandBus>(document_));
    refreshDerivedState();
    assign(connection_.hasUnpersistedDocumentChanges, false,
           EditorSessionField::hasUnpersistedDocumentChanges);
}

Size EditorSession::viewportSizeFor(const DesignDocument& document) const {
    const std::optional<NodeID> firstPage = firstPageOf(document);
    const DesignNode* page = firstPage ? document.find(*firstPage) : nullptr;
    if (page == nullptr) {
        return viewportSize_;
    }
    const LayoutProperties& layout = page->authored.layout;
    return Size{layout.fixedWidth().value_or(viewportSize_.width),
                layout.fixedHeight().value_or(viewportSize_.height)};
}

void EditorSession::refreshDerivedState() {
    assign(document_, commandBus_->document(), EditorSessionField::document);
    assign(resolvedLayout_, layoutOrEmpty(document_, viewportSize_), EditorSessionField::resolvedLayout);
    assign(renderCommands_, renderCommandsOrEmpty(document_, resolvedLayout_),
           EditorSessionField::renderCommands);
    refreshHistoryFlags();
    dropMissingSelectedIds();
    if (selectedCommentId_ && document_.comments[*selectedCommentId_] == nullptr) {
        assign(selectedCommentId_, std::nullopt, EditorSessionField::selectedCommentId);
    }
    if (!activePageId_ || !listsPage(document_, *activePageId_)) {
        assign(activePageId_, firstPageOf(document_), EditorSessionField::activePageId);
    }
    endRuntimesOnMissingPages();
    normalizeAnimationSelection();
}

void EditorSession::refreshHistoryFlags() {
    assign(canUndo_,
           commandBus_->canUndo() || animationHistory_.canUndo() || prototypeHistory_.canUndo() ||
               componentHistory_.canUndo(),
           EditorSessionField::canUndo);
    assign(canRedo_,
           commandBus_->canRedo() || animationHistory_.canRedo() || prototypeHistory_.canRedo() ||
               componentHistory_.canRedo(),
           EditorSessionField::canRedo);
}

// A missing primary id clears the whole selection; with the primary present, only the other ids that name
// no node leave it, so a later drag of the selection never meets a node that is gone.
void EditorSession::dropMissingSelectedIds() {
    const std::optional<NodeID> primary = selection_.primaryNodeId();
    if (!primary) {
        return;
    }
    if (!document_.contains(*primary)) {
        editInPlace(selection_, EditorSessionField::selection,
                    [](SelectionState& selection) { selection.clear(); });
        return;
    }
    assignEdited(selection_, EditorSessionField::selection, [this](SelectionState& selection) {
        std::vector<NodeID> kept;
        for (const NodeID& id : selection.selectedNodeIds()) {
            if (document_.contains(id)) {
                kept.push_back(id);
            }
        }
        selection = SelectionState(kept);
    });
}

void EditorSession::endRuntimesOnMissingPages() {
    const auto showsListedPage = [this](const NodeID* pageId) {
        return pageId != nullptr && listsPage(document_, *pageId);
    };
    if (presentationRuntime_ &&
        !showsListedPage(shownPageId(presentationRuntime_->slides, presentationRuntime_->currentIndex))) {
        assign(presentationRuntime_, std::nullopt, EditorSessionField::presentationRuntime);
    }
    if (prototypePreviewRuntime_ && !showsListedPage(shownPageId(prototypePreviewRuntime_->screens,
                                                                 prototypePreviewRuntime_->currentIndex))) {
        assign(prototypePreviewRuntime_, std::nullopt, EditorSessionField::prototypePreviewRuntime);
    }
}

void EditorSession::normalizeAnimationSelection() {
    const std::optional<AnimationID>& selected = animationTimeline_.selectedAnimationId;
    if (selected && findAnimation(*selected) == nullptr) {
        editInPlace(animationTimeline_, EditorSessionField::animationTimeline,
                    [](AnimationTimelineState& timeline) { timeline.selectedAnimationId.reset(); });
    }
    syncSelectedAnimationWithSelection();
}

} // namespace zentik
