/*
 * Replaces the session's project and keeps everything that depends on the document in line with
 * it. A load moves the project into the observed state piece by piece, starts a command bus on the
 * new document and then refreshes. The refresh takes the document from the bus, renews layout,
 * render commands and undo flags, and then repairs selection, comment focus, active page, runtimes
 * and the chosen animation where they name something that is gone. These repairs read the view, so
 * the view must be updated first.
 */
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "DuzaziDurOred/Session/EditorStateQueries.hpp"
#include "DuzaziDurOred/Session/EditorStateWrites.hpp"

#include <algorithm>

namespace zentik {

namespace {

// The page a runtime shows; none for an index outside its list.
template <class Entry>
const NodeID* shownPageId(const std::vector<Entry>& entries, std::int64_t currentIndex) {
    // The range is tested before the index becomes unsigned. With three entries, index 2 passes
    // while 3 and -1 give null; an empty list gives null for every index.
    if (currentIndex < 0 || currentIndex >= static_cast<std::int64_t>(entries.size())) {
        return nullptr;
    }
    // Points into the caller's list, so the pointer lasts only until that list changes.
    return &entries[static_cast<std::size_t>(currentIndex)].pageId;
}

} // namespace

// Checks the tree before the state is touched, so when the check throws, the open project stays as
// it was.
void EditorSession::load(ZentikProject project) {
    project.document.validateTreeIntegrity();
    loadChecked(std::move(project), std::nullopt);
}

// Expects a document whose tree has already been checked. The project is taken apart by moves, and
// the order counts: later steps read the document, the active page and the bus set by earlier
// ones.
void EditorSession::loadChecked(ZentikProject project, std::optional<KeptLayoutMemory::Derived> derived) {
    state_.applyView(edited(state_->view, [&project](EditorDocumentView& view) {
        // The title is copied out before the metadata that holds it is moved away.
        view.title = project.metadata.title;
        view.activeProjectMetadata = std::move(project.metadata);
    }));
    state_.applyView(edited(state_->view, [&project, this](EditorDocumentView& view) {
        view.document = std::move(project.document);
        // Measured on the new document, which has just been moved in. The size from before the
        // load fills in for what its first page does not fix.
        view.viewportSize = viewportSizeFor(*state_, view.document);
    }));
    state_.applyFocus(edited(state_->focus, [](EditorFocus& focus) { focus.selection.clear(); }),
                      EditorSessionField::selection);
    state_.applyChrome(edited(state_->chrome, [](EditorChrome& chrome) {
        chrome.activeTool = EditorTool::select;
        chrome.workspaceMode = EditorWorkspaceMode::design;
    }));
    // Needs the new document in the view, and must come before the timeline below copies the
    // active page.
    state_.applyFocus(edited(
        state_->focus, [&](EditorFocus& focus) { focus.activePageId = firstPageOf(state_->view.document); }));
    state_.applyPlayback(EditorPlayback{});
    state_.applySideStores(EditorSideStores{std::move(project.animations), std::move(project.prototypes),
                                            std::move(project.components)});
    state_.applyTimeline(AnimationTimelineState{.activePageId = state_->focus.activePageId});
    histories_.clear(state_);
    timeline_.clear();
    state_.applyGallery(
        edited(state_->gallery, [](EditorGallery& gallery) { gallery.isWelcomeGalleryPresented = false; }));
    state_.applyConnection(edited(state_->connection, [&](EditorWorkspaceConnection& connection) {
        connection.activeDocumentReloadError = std::nullopt;
    }));
    // The bus must be replaced before the refresh, which takes the document from it; the old bus
    // would bring the previous document back.
    replaceCommandBus(std::make_unique<CommandBus>(state_->view.document));
    refreshDerivedState(std::move(derived));
    state_.applyConnection(edited(state_->connection, [&](EditorWorkspaceConnection& connection) {
        connection.hasUnpersistedDocumentChanges = false;
    }));
    state_.applyConnection(edited(state_->connection, [&](EditorWorkspaceConnection& connection) {
        connection.activeDocumentSaveError = std::nullopt;
    }));
}

// Each side falls back by itself. A first page with a fixed width of 390 and no fixed height,
// under a viewport of 1440 by 900, gives 390 by 900.
Size viewportSizeFor(const EditorState& state, const DesignDocument& document) {
    const std::optional<NodeID> firstPage = firstPageOf(document);
    const DesignNode* page = firstPage ? document.find(*firstPage) : nullptr;
    if (page == nullptr) {
        return state.view.viewportSize;
    }
    const LayoutProperties& layout = page->authored.layout;
    return Size{layout.fixedWidth().value_or(state.view.viewportSize.width),
                layout.fixedHeight().value_or(state.view.viewportSize.height)};
}

void EditorSession::refreshDerivedState() {
    refreshDerivedState(std::nullopt);
}

void EditorSession::refreshDerivedState(std::optional<KeptLayoutMemory::Derived> derived) {
    // These handles outlast the view edit, so the values it replaces can still be passed to
    // layoutMemory_ afterwards.
    SharedValue<ResolvedLayout> shownLayout = state_->view.resolvedLayout;
    SharedValue<std::vector<RenderCommand>> shownCommands = state_->view.renderCommands;
    state_.applyView(edited(state_->view, [&](EditorDocumentView& view) {
        view.document = commandBus_->document();
        // A loader's layout is of this very document; it is shown as it is unless the viewport moved since.
        if (derived && derived->viewportSize == view.viewportSize) {
            view.resolvedLayout = std::move(derived->layout);
            view.renderCommands = std::move(derived->commands);
            return;
        }
        // The render commands are built from the layout just stored, so the layout comes first.
        view.resolvedLayout = layoutMemory_.layoutOrEmpty(view.document, view.viewportSize);
        view.renderCommands = layoutMemory_.renderCommandsOrEmpty(view.document, *view.resolvedLayout);
    }));
    layoutMemory_.reclaim(std::move(shownLayout));
    layoutMemory_.reclaim(std::move(shownCommands));
    refreshHistoryFlags();
    // From here on, ids are compared with the new document. Selection and active page are repaired
    // before the animation choice, which is derived from both.
    dropMissingSelectedIds(state_);
    if (state_->focus.selectedCommentId &&
        state_->view.document.comments[*state_->focus.selectedCommentId] == nullptr) {
        state_.applyFocus(
            edited(state_->focus, [&](EditorFocus& focus) { focus.selectedCommentId = std::nullopt; }));
    }
    // An active page that is still listed is kept, so a refresh does not send the user back to the
    // first page.
    if (!state_->focus.activePageId || !listsPage(state_->view.document, *state_->focus.activePageId)) {
        state_.applyFocus(edited(state_->focus, [&](EditorFocus& focus) {
            focus.activePageId = firstPageOf(state_->view.document);
        }));
    }
    endRuntimesOnMissingPages(state_);
    normalizeAnimationSelection(state_);
}

void EditorSession::refreshHistoryFlags() {
    state_.applyView(edited(state_->view, [&](EditorDocumentView& view) {
        // Both the bus and histories_ can hold steps, and one of them is enough to enable the
        // action.
        view.canUndo = commandBus_->canUndo() || histories_.canUndo();
        view.canRedo = commandBus_->canRedo() || histories_.canRedo();
    }));
}

// A missing primary id clears the whole selection; with the primary present, only the other ids that name
// no node leave it, so a later drag of the selection never meets a node that is gone.
void dropMissingSelectedIds(ObservedEditorState& state) {
    const std::optional<NodeID> primary = state->focus.selection.primaryNodeId();
    if (!primary) {
        return;
    }
    if (!state->view.document.contains(*primary)) {
        state.applyFocus(edited(state->focus, [](EditorFocus& focus) { focus.selection.clear(); }),
                         EditorSessionField::selection);
        return;
    }
    const std::vector<NodeID>& selected = state->focus.selection.selectedNodeIds();
    // findEach fills one slot for each selected id, with null where no node exists, so the buffer
    // must be as long as the id list.
    std::vector<const DesignNode*> found(selected.size());
    state->view.document.findEach(selected, found.data());
    if (std::find(found.begin(), found.end(), nullptr) == found.end()) {
        return; // nothing to drop, so a large selection is not copied to find that out
    }
    state.applyFocus(edited(state->focus, [&state](EditorFocus& focus) {
        std::vector<NodeID> kept;
        for (const NodeID& id : focus.selection.selectedNodeIds()) {
            if (state->view.document.contains(id)) {
                kept.push_back(id);
            }
        }
        focus.selection = SelectionState(kept);
    }));
}

// A runtime ends when the page it shows now is no longer listed or its index points nowhere. A
// missing page elsewhere in its slides or screens does not end it.
void endRuntimesOnMissingPages(ObservedEditorState& state) {
    const auto showsListedPage = [&state](const NodeID* pageId) {
        return pageId != nullptr && listsPage(state->view.document, *pageId);
    };
    if (state->playback.presentationRuntime &&
        !showsListedPage(shownPageId(state->playback.presentationRuntime->slides,
                                     state->playback.presentationRuntime->currentIndex))) {
        state.applyPlayback(edited(
            state->playback, [&](EditorPlayback& playback) { playback.presentationRuntime = std::nullopt; }));
    }
    if (state->playback.prototypePreviewRuntime &&
        !showsListedPage(shownPageId(state->playback.prototypePreviewRuntime->screens,
                                     state->playback.prototypePreviewRuntime->currentIndex))) {
        state.applyPlayback(edited(state->playback, [&](EditorPlayback& playback) {
            playback.prototypePreviewRuntime = std::nullopt;
        }));
    }
}

void normalizeAnimationSelection(ObservedEditorState& state) {
    const std::optional<AnimationID>& selected = state->animationTimeline.selectedAnimationId;
    if (selected && findAnimation(*state, *selected) == nullptr) {
        state.applyTimeline(
            edited(state->animationTimeline,
                   [](AnimationTimelineState& timeline) { timeline.selectedAnimationId.reset(); }),
            EditorSessionField::animationTimeline);
    }
    // Runs even when nothing was cleared above, since the selection or the active page may have
    // changed as well.
    syncSelectedAnimationWithSelection(state);
}

} // namespace zentik
