#include "DesignUI/Services/DroppedError.hpp"
#include "DesignUI/Shell/EditorRootView.hpp"
#include "DesignUI/Shell/FrameTickCadence.hpp"

namespace zentik {

void EditorRootView::pollExternalDocumentChange() {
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

void EditorRootView::advanceAnimationPreviewTick() {
    session_.advanceAnimationPreview(frameTickSeconds);
}

} // namespace zentik
