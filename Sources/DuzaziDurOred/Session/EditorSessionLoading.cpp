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

    state_.applyView(edited(state_->view, [&project](EditorDocumentView& view) {
        view.title = project.metadata.title;
        view.activeProjectMetadata = std::move(project.metadata);
    }));
    state_.applyView(edited(state_->view, [&project, this](EditorDocumentView& view) {
        view.document = std::move(project.document);
        view.viewportSize = viewportSizeFor(view.document);
    }));
    state_.applyFocus(edited(state_->focus, [](EditorFocus& focus) { focus.selection.clear(); }),
                      EditorSessionField::selection);
    state_.applyChrome(edited(state_->chrome, [](EditorChrome& chrome) {
        chrome.activeTool = EditorTool::select;
        chrome.workspaceMode = EditorWorkspaceMode::design;
    }));
    state_.applyFocus(edited(
        state_->focus, [&](EditorFocus& focus) { focus.activePageId = firstPageOf(state_->view.document); }));
    state_.applyPlayback(EditorPlayback{});
    state_.applySideStores(EditorSideStores{std::move(project.animations), std::move(project.prototypes),
                                            std::move(project.components)});
    state_.applyTimeline(AnimationTimelineState{.activePageId = state_->focus.activePageId});
    clearSideHistories();
    state_.applyGallery(
        edited(state_->gallery, [](EditorGallery& gallery) { gallery.isWelcomeGalleryPresented = false; }));
    state_.applyConnection(edited(state_->connection, [&](EditorWorkspaceConnection& connection) {
        connection.activeDocumentReloadError = std::nullopt;
    }));
    replaceCommandBus(std::make_unique<CommandBus>(state_->view.document));
    refreshDerivedState();
    state_.applyConnection(edited(state_->connection, [&](EditorWorkspaceConnection& connection) {
        connection.hasUnpersistedDocumentChanges = false;
    }));
}

Size EditorSession::viewportSizeFor(const DesignDocument& document) const {
    const std::optional<NodeID> firstPage = firstPageOf(document);
    const DesignNode* page = firstPage ? document.find(*firstPage) : nullptr;
    if (page == nullptr) {
        return state_->view.viewportSize;
    }
    const LayoutProperties& layout = page->authored.layout;
    return Size{layout.fixedWidth().value_or(state_->view.viewportSize.width),
                layout.fixedHeight().value_or(state_->view.viewportSize.height)};
}

void EditorSession::refreshDerivedState() {
    state_.applyView(edited(state_->view, [this](EditorDocumentView& view) {
        view.document = commandBus_->document();
        view.resolvedLayout = layoutOrEmpty(view.document, view.viewportSize);
        view.renderCommands = renderCommandsOrEmpty(view.document, *view.resolvedLayout);
    }));
    refreshHistoryFlags();
    dropMissingSelectedIds();
    if (state_->focus.selectedCommentId &&
        state_->view.document.comments[*state_->focus.selectedCommentId] == nullptr) {
        state_.applyFocus(
            edited(state_->focus, [&](EditorFocus& focus) { focus.selectedCommentId = std::nullopt; }));
    }
    if (!state_->focus.activePageId || !listsPage(state_->view.document, *state_->focus.activePageId)) {
        state_.applyFocus(edited(state_->focus, [&](EditorFocus& focus) {
            focus.activePageId = firstPageOf(state_->view.document);
        }));
    }
    endRuntimesOnMissingPages();
    normalizeAnimationSelection();
}

void EditorSession::refreshHistoryFlags() {
    state_.applyView(edited(state_->view, [&](EditorDocumentView& view) {
        view.canUndo = commandBus_->canUndo() || animationHistory_.canUndo() || prototypeHistory_.canUndo() ||
                       componentHistory_.canUndo();
        view.canRedo = commandBus_->canRedo() || animationHistory_.canRedo() || prototypeHistory_.canRedo() ||
                       componentHistory_.canRedo();
    }));
}

// A missing primary id clears the whole selection; with the primary present, only the other ids that name
// no node leave it, so a later drag of the selection never meets a node that is gone.
void EditorSession::dropMissingSelectedIds() {
    const std::optional<NodeID> primary = state_->focus.selection.primaryNodeId();
    if (!primary) {
        return;
    }
    if (!state_->view.document.contains(*primary)) {
        state_.applyFocus(edited(state_->focus, [](EditorFocus& focus) { focus.selection.clear(); }),
                          EditorSessionField::selection);
        return;
    }
    state_.applyFocus(edited(state_->focus, [this](EditorFocus& focus) {
        std::vector<NodeID> kept;
        for (const NodeID& id : focus.selection.selectedNodeIds()) {
            if (state_->view.document.contains(id)) {
                kept.push_back(id);
            }
        }
        focus.selection = SelectionState(kept);
    }));
}

void EditorSession::endRuntimesOnMissingPages() {
    const auto showsListedPage = [this](const NodeID* pageId) {
        return pageId != nullptr && listsPage(state_->view.document, *pageId);
    };
    if (state_->playback.presentationRuntime &&
        !showsListedPage(shownPageId(state_->playback.presentationRuntime->slides,
                                     state_->playback.presentationRuntime->currentIndex))) {
        state_.applyPlayback(edited(state_->playback, [&](EditorPlayback& playback) {
            playback.presentationRuntime = std::nullopt;
        }));
    }
    if (state_->playback.prototypePreviewRuntime &&
        !showsListedPage(shownPageId(state_->playback.prototypePreviewRuntime->screens,
                                     state_->playback.prototypePreviewRuntime->currentIndex))) {
        state_.applyPlayback(edited(state_->playback, [&](EditorPlayback& playback) {
            playback.prototypePreviewRuntime = std::nullopt;
        }));
    }
}

void EditorSession::normalizeAnimationSelection() {
    const std::optional<AnimationID>& selected = state_->animationTimeline.selectedAnimationId;
    if (selected && findAnimation(*selected) == nullptr) {
        state_.applyTimeline(
            edited(state_->animationTimeline,
                   [](AnimationTimelineState& timeline) { timeline.selectedAnimationId.reset(); }),
            EditorSessionField::animationTimeline);
    }
    syncSelectedAnimationWithSelection();
}

} // namespace zentik
