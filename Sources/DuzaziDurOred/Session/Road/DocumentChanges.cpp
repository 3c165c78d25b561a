/*
 * Carries every edit, history step and project load through one sequence: change the command bus
 * or a side store, rebuild what the view shows, then mark and save. The bus owns the document, and
 * the view's copy is taken from it at each refresh. Saves read the view, so a refresh has to come
 * before them. Save results, whether immediate or collected later, are applied through one method
 * that updates the state and can rethrow one request's failure.
 */
#include "DuzaziDurOred/Session/Road/DocumentChanges.hpp"
#include "DuzaziDurOred/Session/Road/DocumentAutosave.hpp"
#include "DuzaziDurOred/Session/Road/DocumentFileAccess.hpp"
#include "DuzaziDurOred/Session/Road/FocusRepair.hpp"
#include "DuzaziDurOred/Session/Road/HistoryStepChooser.hpp"
#include "DuzaziDurOred/Session/Road/ObservedEditorState.hpp"
#include "DuzaziDurOred/Session/Road/WorkspaceFiles.hpp"
#include "DuzaziDurOred/Session/Rules/DocumentPages.hpp"

#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "Platform/Error.hpp"

#include <exception>
#include <utility>

namespace zentik {

DocumentChanges::DocumentChanges(ObservedEditorState& state, DesignDocument document,
                                 const ZentikWorkspaceService& workspaceService)
    : state_(state), workspaceService_(workspaceService),
      commandBus_(std::make_unique<CommandBus>(std::move(document))) {}

// If the bus throws, the timeline gets no entry and nothing is refreshed or saved.
void DocumentChanges::dispatch(const EditorCommand& command) {
    commandBus_->dispatch(command);
    timeline_.recorded(HistoryStore::document);
    finishDocumentChange();
}

void DocumentChanges::dispatch(const Transaction& transaction) {
    commandBus_->dispatch(transaction);
    timeline_.recorded(HistoryStore::document);
    finishDocumentChange();
}

// The order matters: the refresh copies the bus's document into the view, from which the save
// builds its project. The flag is set before saving so that a successful write can clear it and a
// failed one leaves it set.
void DocumentChanges::finishDocumentChange() {
    refreshDerivedState();
    state_.applyConnection(edited(state_->connection, [&](EditorWorkspaceConnection& connection) {
        connection.hasUnpersistedDocumentChanges = true;
    }));
    persistActiveDocumentIfAvailable();
}

void DocumentChanges::stepHistory(HistoryDirection direction) {
    // The choice comes before any history moves, so when the chooser throws, the histories, the
    // timeline and the shown document stay as they were.
    const HistoryStore chosen =
        chooseHistoryStep(direction, {currentProject(*state_), histories_.components, histories_.prototypes,
                                      histories_.animations, *commandBus_, timeline_.order(direction)});
    if (chosen != HistoryStore::document) {
        histories_.step(chosen, direction, state_);
    } else if (direction == HistoryDirection::undo) {
        commandBus_->undo();
    } else {
        commandBus_->redo();
    }
    // The timeline follows only after the store has stepped; a step that throws leaves it unmoved.
    timeline_.stepped(chosen, direction);
    if (chosen == HistoryStore::animations) {
        normalizeAnimationSelection(state_);
    }
    finishDocumentChange();
}

void DocumentChanges::recordSideStoreEdit(const EditorSideStores& before) {
    // One call can yield several timeline entries, one for each store that record returns. The
    // unsaved flag is not touched here.
    for (const HistoryStore store : histories_.record(before, state_)) {
        timeline_.recorded(store);
    }
    refreshHistoryFlags();
}

void DocumentChanges::load(ZentikProject project) {
    project.document.validateTreeIntegrity();
    loadChecked(std::move(project), std::nullopt);
}

// Replaces the whole session content. The project is moved out piece by piece, so no part may be
// read after its move. Focus, tool, playback and histories are reset because they refer to the
// previous project, and no save is started.
void DocumentChanges::loadChecked(ZentikProject project, std::optional<KeptLayoutMemory::Derived> derived) {
    state_.applyView(edited(state_->view, [&project](EditorDocumentView& view) {
        // The title is copied first, since the next line moves the metadata away.
        view.title = project.metadata.title;
        view.activeProjectMetadata = std::move(project.metadata);
    }));
    // The document goes into the view before the page and the bus are set up, because both are
    // taken from the view's copy.
    state_.applyView(edited(state_->view, [&project, this](EditorDocumentView& view) {
        view.document = std::move(project.document);
        view.viewportSize = viewportSizeFor(*state_, view.document);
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
    // Steps of the previous project must not be applied to this one, so the side histories and the
    // timeline across them are emptied together.
    histories_.clear(state_);
    timeline_.clear();
    state_.applyGallery(
        edited(state_->gallery, [](EditorGallery& gallery) { gallery.isWelcomeGalleryPresented = false; }));
    state_.applyConnection(edited(state_->connection, [&](EditorWorkspaceConnection& connection) {
        connection.activeDocumentReloadError = std::nullopt;
    }));
    // The new bus has to be in place before the refresh, which copies the bus's document into the
    // view; with the old bus, the previous document would come back.
    replaceCommandBus(std::make_unique<CommandBus>(state_->view.document));
    refreshDerivedState(std::move(derived));
    state_.applyConnection(edited(state_->connection, [&](EditorWorkspaceConnection& connection) {
        connection.hasUnpersistedDocumentChanges = false;
    }));
    state_.applyConnection(edited(state_->connection, [&](EditorWorkspaceConnection& connection) {
        connection.activeDocumentSaveError = std::nullopt;
    }));
}

void DocumentChanges::replaceCommandBus(std::unique_ptr<CommandBus> commandBus) {
    commandBus_ = std::move(commandBus);
    state_.report(EditorSessionField::commandBus);
}

// Brings the view in line with the bus, then repairs what may point at things the new document
// lacks: selected ids, the selected comment, the active page, runtimes and the animation
// selection. It neither sets the unsaved flag nor saves.
void DocumentChanges::refreshDerivedState(std::optional<KeptLayoutMemory::Derived> derived) {
    // These handles keep the old layout and commands alive while the view is replaced, so their
    // memory can be handed back for reuse below instead of being freed.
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
        KeptLayoutMemory::Derived shown =
            layoutMemory_.layoutAndCommandsOrEmpty(view.document, view.viewportSize);
        view.resolvedLayout = std::move(shown.layout);
        view.renderCommands = std::move(shown.commands);
    }));
    // Reclaiming waits until the view has let go of the old values, as a table still held by a
    // copy of the state is not taken back.
    layoutMemory_.reclaim(std::move(shownLayout));
    layoutMemory_.reclaim(std::move(shownCommands));
    refreshHistoryFlags();
    dropMissingSelectedIds(state_);
    // An undo can remove the comment that is selected; its id is then cleared.
    if (state_->focus.selectedCommentId &&
        state_->view.document.comments[*state_->focus.selectedCommentId] == nullptr) {
        state_.applyFocus(
            edited(state_->focus, [&](EditorFocus& focus) { focus.selectedCommentId = std::nullopt; }));
    }
    // An active page that still exists is kept; a missing or unset one gives way to the document's
    // first page.
    if (!state_->focus.activePageId || !listsPage(state_->view.document, *state_->focus.activePageId)) {
        state_.applyFocus(edited(state_->focus, [&](EditorFocus& focus) {
            focus.activePageId = firstPageOf(state_->view.document);
        }));
    }
    endRuntimesOnMissingPages(state_);
    normalizeAnimationSelection(state_);
}

void DocumentChanges::refreshHistoryFlags() {
    state_.applyView(edited(state_->view, [&](EditorDocumentView& view) {
        // With an empty bus and one step in a side history, canUndo is still true, as stepHistory
        // reaches all four stores.
        view.canUndo = commandBus_->canUndo() || histories_.canUndo();
        view.canRedo = commandBus_->canRedo() || histories_.canRedo();
    }));
}

void DocumentChanges::persistActiveDocumentIfAvailable(std::chrono::milliseconds lockWait) {
    if (state_->connection.activeDocumentURL() == nullptr) {
        return;
    }
    // Runs first because it may edit the connection; the path is read afterwards.
    completeGitTracking();
    // Copied, since activeDocumentURL points into the connection, which applying a save result
    // replaces.
    const std::filesystem::path documentURL = *state_->connection.activeDocumentURL();
    std::filesystem::path lockRoot;
    try {
        // Without a lock root no request is handed over, so the failure is applied as a result of
        // its own, to leave its text in the state, and then passed on to the caller.
        lockRoot = workspaceTracking_.lockRoots().root(documentURL);
    } catch (const std::exception& error) {
        applySaveResult(state_, DocumentSaveResult::failed(error), true);
        throw;
    }
    DocumentSaveRequest request =
        documentSaveRequest(*state_, documentURL, lockRoot, workspaceService_.clock());
    // Replaces the default wait set by documentSaveRequest with the caller's.
    request.lockWait = lockWait;
    const std::uint64_t sequence = autosave_.hand(std::move(request));
    // A writer that wrote at once answers here, and its failure reaches the caller as it always did.
    applyDocumentWrites(autosave_.takeFinished(), sequence);
}

// Every result is applied before anything is thrown, so one failed write does not keep the others
// from reaching the state. With 4 and 5 in the list and rethrowingFor 5, an error of 4 is only
// recorded, while an error of 5 is thrown at the end.
void DocumentChanges::applyDocumentWrites(const std::vector<DocumentSaveResult>& results,
                                          std::optional<std::uint64_t> rethrowingFor) {
    std::exception_ptr error;
    for (const DocumentSaveResult& result : results) {
        if (applySaveResult(state_, result, autosave_.isNewest(result))) {
            refreshWorkspaceFiles(state_, workspaceService_);
        }
        // An empty rethrowingFor equals no number, so callers passing nullopt get failures through
        // the state alone.
        if (rethrowingFor == result.sequence) {
            error = result.error;
        }
    }
    if (error) {
        std::rethrow_exception(error);
    }
}

void DocumentChanges::useDocumentWriter(std::unique_ptr<DocumentWriter> writer) {
    // Results of the previous writer are applied here; they would be lost with it otherwise.
    applyDocumentWrites(autosave_.useWriter(std::move(writer)), std::nullopt);
}

void DocumentChanges::applyFinishedDocumentWrites() {
    applyDocumentWrites(autosave_.takeFinished(), std::nullopt);
}

void DocumentChanges::finishDocumentWrites() {
    applyDocumentWrites(autosave_.waitForAll(), std::nullopt);
}

void DocumentChanges::persistPendingDocumentChanges() {
    // Finished results go in first, since they may clear the unsaved flag, mark an external change
    // or end the running write, and the tests below depend on all three.
    applyFinishedDocumentWrites();
    const auto& fileState = state_->connection.activeDocumentFileState;
    // A change on disk waits for the person's choice in its banner; saving again would only be refused. A
    // write still running carries the newest edits already.
    if (!state_->connection.hasUnpersistedDocumentChanges || (fileState && fileState->hasExternalChanges) ||
        autosave_.isWriting()) {
        return;
    }
    persistActiveDocumentIfAvailable();
}

void DocumentChanges::saveBeforeClosing(std::chrono::milliseconds lockWait) {
    // A write that has already finished may have cleared the flag, which makes another save
    // needless.
    applyFinishedDocumentWrites();
    if (!state_->connection.hasUnpersistedDocumentChanges ||
        state_->connection.activeDocumentURL() == nullptr) {
        return;
    }
    try {
        persistActiveDocumentIfAvailable(lockWait);
    } catch (const Error&) {
        // The result stays in the state: the unsaved flag and the save's text.
    }
}

// Returns a path only when the edits had to be kept elsewhere; nullopt means nothing was unsaved,
// no workspace document was active, or the save went through.
std::optional<std::filesystem::path> DocumentChanges::keepUnsavedEditsBeforeClosing() {
    finishDocumentWrites();
    if (!state_->connection.hasUnpersistedDocumentChanges ||
        state_->connection.activeDocumentURL() == nullptr) {
        return std::nullopt;
    }
    try {
        persistActiveDocumentIfAvailable();
        // A writer that answers at once has already thrown its failure in the call above. For one
        // that answers later, waiting and rethrowing for the last number brings its failure to the
        // same catch.
        const std::uint64_t sequence = autosave_.lastHanded();
        applyDocumentWrites(autosave_.waitForAll(), sequence);
        return std::nullopt;
    } catch (const Error&) {
        // Kept beside the recovery copies instead, as "Discard & Reload" keeps them.
    }
    return keepUnsavedProject(state_->connection, currentProject(*state_), workspaceService_.clock().now());
}

void DocumentChanges::keepUnsavedEditsAt(const std::filesystem::path& fileURL) {
    // Bypasses the autosave: no request number, no external-change check, and the unsaved flag
    // stays as it was.
    ZentikProjectCodec().write(currentProject(*state_), fileURL);
}

void DocumentChanges::completeGitTracking() {
    // On the caller's thread, which never waits for the lock: a run holding it leaves the start for later.
    if (const std::optional<std::filesystem::path> root = takePendingGitTracking()) {
        applyGitTrackingStart(*root, workspaceService_.prepareGitTrackingUnderLock(*root, editorLockTry));
    }
}

std::optional<std::filesystem::path> DocumentChanges::takePendingGitTracking() {
    // Also the root of an opening whose document failed to open: its start is tried all the same, and its
    // issue shown while the root is the open workspace's.
    return workspaceTracking_.takePendingGitTracking();
}

void DocumentChanges::applyGitTrackingStart(const std::filesystem::path& rootURL,
                                            std::optional<ZentikGitTrackingIssue> issue) {
    // Another workspace opened meanwhile has its own issue, which this one must not replace.
    if (!state_->connection.workspace || state_->connection.workspace->rootURL != rootURL) {
        return;
    }
    state_.applyConnection(edited(state_->connection, [&](EditorWorkspaceConnection& connection) {
        // An empty issue is stored too, which clears one shown earlier for this workspace.
        connection.gitTrackingIssue = std::move(issue);
    }));
}

} // namespace zentik
