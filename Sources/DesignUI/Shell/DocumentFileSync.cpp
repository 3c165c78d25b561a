#include "DesignUI/Shell/DocumentFileSync.hpp"

#include "DesignUI/Services/DroppedError.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <optional>

namespace zentik {

DocumentFileSync::DocumentFileSync(EditorSession& session) : session_(session) {
    externalChangePoll_.setTimerType(Qt::PreciseTimer);
    externalChangePoll_.setInterval(std::chrono::seconds(2));
    QObject::connect(&externalChangePoll_, &QTimer::timeout, &externalChangePoll_,
                     [this] { pollExternalDocumentChange(); });
}

void DocumentFileSync::pollExternalDocumentChange() {
    // A save that could not write (the disk, a run holding the lock) is tried again; its banner tells why.
    runDroppingError("Saving the document", [this] { session_.persistPendingDocumentChanges(); });
    if (pendingReload_) {
        reload(*pendingReload_);
        return;
    }
    runDroppingError("Reloading the document changed on disk", [this] {
        if (!session_.detectActiveDocumentExternalChange()) {
            missingDocumentReported_ = false;
            return;
        }
        // Local edits are never discarded unasked: the banner lets the person choose.
        if (session_.hasUnpersistedDocumentChanges()) {
            return;
        }
        // A file that is gone has nothing to reload: its failed reload is reported once, and the file's
        // return is the next change.
        const bool missing = !session_.activeDocumentFileState()->detectedModificationDate;
        if (missing && missingDocumentReported_) {
            return;
        }
        missingDocumentReported_ = missing;
        session_.reloadActiveWorkspaceDocumentIfNeeded(false);
    });
}

void DocumentFileSync::reload(bool discardingLocalChanges) {
    pendingReload_.reset();
    // A reload waits for the session's own writes to land; a closing window's save may wait long for the
    // lock.
    if (session_.isWritingDocument()) {
        pendingReload_ = discardingLocalChanges;
        return;
    }
    try {
        session_.reloadActiveWorkspaceDocumentIfNeeded(discardingLocalChanges);
    } catch (const ZentikWorkspaceError& error) {
        if (error.errorCase() == ZentikWorkspaceErrorKind::workspaceBusy) {
            pendingReload_ = discardingLocalChanges;
        }
    } catch (const Error&) {
        // The session keeps the failure's text in its reload error, which the banner shows.
    }
}

bool DocumentFileSync::keepUnsavedEditsBeforeClosing() {
    return runDroppingError("Keeping the unsaved edits", [this] {
        // The program is ending: only its output can still say where the edits went.
        if (const std::optional<std::filesystem::path> copy = session_.keepUnsavedEditsBeforeClosing()) {
            std::cerr << "The unsaved edits were kept as " << copy->native() << '\n';
        }
    });
}

} // namespace zentik
