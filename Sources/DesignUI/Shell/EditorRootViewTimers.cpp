#include "DesignUI/Services/DroppedError.hpp"
#include "DesignUI/Shell/EditorRootView.hpp"
#include "DesignUI/Shell/FrameTickCadence.hpp"

namespace zentik {

void EditorRootView::pollExternalDocumentChange() {
    runDroppingError("Reloading the document changed on disk", [this] {
        if (!session_.detectActiveDocumentExternalChange()) {
            return;
        }
        // Local edits are never discarded unasked: the banner lets the person choose.
        if (session_.hasUnpersistedDocumentChanges()) {
            return;
        }
        session_.reloadActiveWorkspaceDocumentIfNeeded(false);
    });
}

void EditorRootView::advanceAnimationPreviewTick() {
    session_.advanceAnimationPreview(frameTickSeconds);
}

} // namespace zentik
