#include "DesignUI/Controls/FrameTickCadence.hpp"
#include "DesignUI/Services/DroppedError.hpp"
#include "DesignUI/Shell/EditorRootView.hpp"

namespace zentik {

void EditorRootView::pollExternalDocumentChange() {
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

bool EditorRootView::keepUnsavedEditsBeforeClosing() {
    return runDroppingError("Keeping the unsaved edits",
                            [this] { session_.keepUnsavedEditsBeforeClosing(); });
}

void EditorRootView::advanceAnimationPreviewTick() {
    session_.advanceAnimationPreview(frameTickSeconds);
}

} // namespace zentik
