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

    assign(state_.view.title, project.metadata.title, EditorSessionField::title);
    assign(state_.view.activeProjectMetadata, std::move(project.metadata),
           EditorSessionField::activeProjectMetadata);
    assign(state_.view.document, std::move(project.document), EditorSessionField::document);
    assign(state_.view.viewportSize, viewportSizeFor(state_.view.document), EditorSessionField::viewportSize);
    editInPlace(state_.focus.selection, EditorSessionField::selection,
                [](SelectionState& selection) { selection.clear(); });
    EditorChrome chrome = state_.chrome;
    chrome.activeTool = EditorTool::select;
    chrome.workspaceMode = EditorWorkspaceMode::design;
    applyChrome(std::move(chrome));
    assign(state_.focus.activePageId, firstPageOf(state_.view.document), EditorSessionField::activePageId);
    assign(state_.playback.presentationRuntime, std::nullopt, EditorSessionField::presentationRuntime);
    assign(state_.playback.prototypePreviewRuntime, std::nullopt,
           EditorSessionField::prototypePreviewRuntime);
    applySideStores(EditorSideStores{std::move(project.animations), std::move(project.prototypes),
                                     std::move(project.components)});
    assign(state_.animationTimeline, AnimationTimelineState{.activePageId = state_.focus.activePageId},
           EditorSessionField::animationTimeline);
    clearSideHistories();
    EditorGallery gallery = state_.gallery;
    gallery.isWelcomeGalleryPresented = false;
    applyGallery(std::move(gallery));
    assign(state_.connection.activeDocumentReloadError, std::nullopt,
           EditorSessionField::activeDocumentReloadError);
    replaceCommandBus(std::make_unique<CommandBus>(state_.view.document));
    refreshDerivedState();
    assign(state_.connection.hasUnpersistedDocumentChanges, false,
           EditorSessionField::hasUnpersistedDocumentChanges);
}

Size EditorSession::viewportSizeFor(const DesignDocument& document) const {
    const std::optional<NodeID> firstPage = firstPageOf(document);
    const DesignNode* page = firstPage ? document.find(*firstPage) : nullptr;
    if (page == nullptr) {
        return state_.view.viewportSize;
    }
    const LayoutProperties& layout = page->authored.layout;
    return Size{layout.fixedWidth().value_or(state_.view.viewportSize.width),
                layout.fixedHeight().value_or(state_.view.viewportSize.height)};
}

void EditorSession::refreshDerivedState() {
    assign(state_.view.document, commandBus_->document(), EditorSessionField::document);
    assign(state_.view.resolvedLayout, layoutOrEmpty(state_.view.document, state_.view.viewportSize),
           EditorSessionField::resolvedLayout);
    assign(state_.view.renderCommands,
           renderCommandsOrEmpty(state_.view.document, state_.view.resolvedLayout),
           EditorSessionField::renderCommands);
    refreshHistoryFlags();
    dropMissingSelectedIds();
    if (state_.focus.selectedCommentId &&
        state_.view.document.comments[*state_.focus.selectedCommentId] == nullptr) {
        assign(state_.focus.selectedCommentId, std::nullopt, EditorSessionField::selectedCommentId);
    }
    if (!state_.focus.activePageId || !listsPage(state_.view.document, *state_.focus.activePageId)) {
        assign(state_.focus.activePageId, firstPageOf(state_.view.document),
               EditorSessionField::activePageId);
    }
    endRuntimesOnMissingPages();
    normalizeAnimationSelection();
}

void EditorSession::refreshHistoryFlags() {
    assign(state_.view.canUndo,
           commandBus_->canUndo() || animationHistory_.canUndo() || prototypeHistory_.canUndo() ||
               componentHistory_.canUndo(),
           EditorSessionField::canUndo);
    assign(state_.view.canRedo,
           commandBus_->canRedo() || animationHistory_.canRedo() || prototypeHistory_.canRedo() ||
               componentHistory_.canRedo(),
           EditorSessionField::canRedo);
}

// A missing primary id clears the whole selection; with the primary present, only the other ids that name
// no node leave it, so a later drag of the selection never meets a node that is gone.
void EditorSession::dropMissingSelectedIds() {
    const std::optional<NodeID> primary = state_.focus.selection.primaryNodeId();
    if (!primary) {
        return;
    }
    if (!state_.view.document.contains(*primary)) {
        editInPlace(state_.focus.selection, EditorSessionField::selection,
                    [](SelectionState& selection) { selection.clear(); });
        return;
    }
    assignEdited(state_.focus.selection, EditorSessionField::selection, [this](SelectionState& selection) {
        std::vector<NodeID> kept;
        for (const NodeID& id : selection.selectedNodeIds()) {
            if (state_.view.document.contains(id)) {
                kept.push_back(id);
            }
        }
        selection = SelectionState(kept);
    });
}

void EditorSession::endRuntimesOnMissingPages() {
    const auto showsListedPage = [this](const NodeID* pageId) {
        return pageId != nullptr && listsPage(state_.view.document, *pageId);
    };
    if (state_.playback.presentationRuntime &&
        !showsListedPage(shownPageId(state_.playback.presentationRuntime->slides,
                                     state_.playback.presentationRuntime->currentIndex))) {
        assign(state_.playback.presentationRuntime, std::nullopt, EditorSessionField::presentationRuntime);
    }
    if (state_.playback.prototypePreviewRuntime &&
        !showsListedPage(shownPageId(state_.playback.prototypePreviewRuntime->screens,
                                     state_.playback.prototypePreviewRuntime->currentIndex))) {
        assign(state_.playback.prototypePreviewRuntime, std::nullopt,
               EditorSessionField::prototypePreviewRuntime);
    }
}

void EditorSession::normalizeAnimationSelection() {
    const std::optional<AnimationID>& selected = state_.animationTimeline.selectedAnimationId;
    if (selected && findAnimation(*selected) == nullptr) {
        editInPlace(state_.animationTimeline, EditorSessionField::animationTimeline,
                    [](AnimationTimelineState& timeline) { timeline.selectedAnimationId.reset(); });
    }
    syncSelectedAnimationWithSelection();
}

} // namespace zentik
