#include "DesignUI/Shell/DocumentFileSync.hpp"

#include "DesignUI/Services/DroppedError.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"

#include <chrono>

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

bool DocumentFileSync::keepUnsavedEditsBeforeClosing() {
    return runDroppingError("Keeping the unsaved edits",
                            [this] { session_.keepUnsavedEditsBeforeClosing(); });
}

} // namespace zentik
