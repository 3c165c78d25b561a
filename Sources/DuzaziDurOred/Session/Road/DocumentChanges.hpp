#pragma once

#include "DesignCommands/CommandBus.hpp"
#include "DuzaziDurOred/Session/Road/DocumentAutosave.hpp"
#include "DuzaziDurOred/Session/Road/DocumentSaveResult.hpp"
#include "DuzaziDurOred/Session/Road/EditorSideHistories.hpp"
#include "DuzaziDurOred/Session/Road/HistoryStepChooser.hpp"
#include "DuzaziDurOred/Session/Road/HistoryTimeline.hpp"
#include "DuzaziDurOred/Session/Road/KeptLayoutMemory.hpp"
#include "DuzaziDurOred/Session/Road/ObservedEditorState.hpp"
#include "DuzaziDurOred/Session/Road/WorkspaceTracking.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceWriteLock.hpp"
#include "DuzaziDurOred/ZentikWorkspaceService.hpp"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace zentik {

struct EditorSessionTestAccess;

// The road every change of the document and its side stores takes: the command bus and the three side
// histories with the timeline across them; then what derives from the document laid out and drawn again, the
// unsaved flag set and the project handed to the autosave. It works on the session's observed state and
// workspace service, which outlive it, and keeps the workspace's lock roots and pending Git tracking, which
// the writes need.
class DocumentChanges {
  public:
    DocumentChanges(ObservedEditorState& state, DesignDocument document,
                    const ZentikWorkspaceService& workspaceService);
    DocumentChanges(const DocumentChanges&) = delete;
    DocumentChanges& operator=(const DocumentChanges&) = delete;

    // One undo step on the bus, then finishDocumentChange.
    void dispatch(const EditorCommand& command);
    void dispatch(const Transaction& transaction);
    // The chooser's step of the four histories, finished as a document change.
    void stepHistory(HistoryDirection direction);
    // One undo step of each side store that differs from `before`, made by the editing operations that change
    // it without the bus; canUndo and canRedo follow. The caller then autosaves.
    void recordSideStoreEdit(const EditorSideStores& before);
    void finishDocumentChange(); // refresh, unsaved flag, autosave: how every document change ends

    // EditorSession::load: the tree checked first.
    void load(ZentikProject project);
    // load once the tree is known sound; `derived`, the project's document laid out and drawn by the caller,
    // is shown instead of being made again.
    void loadChecked(ZentikProject project, std::optional<KeptLayoutMemory::Derived> derived);
    void replaceCommandBus(std::unique_ptr<CommandBus> commandBus); // by identity: always a change
    // Every change of content ends here: the bus's document, laid out and drawn, and the focus repaired.
    void refreshDerivedState(std::optional<KeptLayoutMemory::Derived> derived = std::nullopt);
    void refreshHistoryFlags(); // canUndo and canRedo from the bus and the three side histories

    // The autosave: the project, stamped with title and clock time, handed to the writer for the active
    // workspace document if any. The write refuses a file another program changed since the session read or
    // wrote it (localChangesPending, the change kept in the file state); failed or refused, the unsaved flag
    // stays. A writer that writes at once throws its failure here.
    // `lockWait`: how long the write waits for a run holding the lock.
    void persistActiveDocumentIfAvailable(std::chrono::milliseconds lockWait = editorSaveLockWait);
    // EditorSession's operations of the same names.
    void persistPendingDocumentChanges();
    void saveBeforeClosing(std::chrono::milliseconds lockWait);
    std::optional<std::filesystem::path> keepUnsavedEditsBeforeClosing();
    void keepUnsavedEditsAt(const std::filesystem::path& fileURL);
    void useDocumentWriter(std::unique_ptr<DocumentWriter> writer);
    void applyFinishedDocumentWrites();
    void finishDocumentWrites();
    bool isWriting() const noexcept { return autosave_.isWriting(); }
    // Prepares the Git tracking an opening left for later and reports its issue; nothing when none waits.
    void completeGitTracking();
    // The root whose tracking an opening left for later, even when its document failed to open; it no longer
    // waits. Its start may then run elsewhere, and applyGitTrackingStart shows what it met.
    std::optional<std::filesystem::path> takePendingGitTracking();
    // The issue a start of the root's tracking met, shown while the root is still the open workspace's.
    void applyGitTrackingStart(const std::filesystem::path& rootURL,
                               std::optional<ZentikGitTrackingIssue> issue);

    const CommandBus& commandBus() const noexcept { return *commandBus_; }
    WorkspaceTracking& workspaceTracking() noexcept { return workspaceTracking_; }
    const WorkspaceTracking& workspaceTracking() const noexcept { return workspaceTracking_; }
    KeptLayoutMemory& layoutMemory() noexcept { return layoutMemory_; }

  private:
    friend struct EditorSessionTestAccess;

    // The autosaves' outcomes in order (applySaveResult), the tree refreshed after each write; rethrows the
    // error of the request numbered `rethrowingFor`.
    void applyDocumentWrites(const std::vector<DocumentSaveResult>& results,
                             std::optional<std::uint64_t> rethrowingFor);

    ObservedEditorState& state_;
    const ZentikWorkspaceService& workspaceService_;
    std::unique_ptr<CommandBus> commandBus_; // neither copied nor moved, so a loaded project gets a new one
    EditorSideHistories histories_;
    // Which store each step of the four histories lies in, in the order they were made and undone.
    HistoryTimeline timeline_;
    // The layout's buffers, kept from one refresh to the next.
    KeptLayoutMemory layoutMemory_;
    // The lock roots and the Git tracking an opening left for later.
    WorkspaceTracking workspaceTracking_;
    DocumentAutosave autosave_;
};

} // namespace zentik
