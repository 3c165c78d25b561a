#include "DuzaziDurOred/Session/EditorSession.hpp"

#include <utility>

namespace zentik {

template <class Runtime, class Step>
void EditorSession::driveRuntime(std::optional<Runtime>& runtime, EditorSessionField which, Step&& step) {
    if (!runtime) {
        return;
    }
    // A running presentation holds every page's draw list: it is moved on in place at every tick, never
    // copied or compared.
    editInPlace(runtime, which,
                [&step](std::optional<Runtime>& running) { std::forward<Step>(step)(*running); });
}

void EditorSession::startPresentation() {
    PresentationRuntime runtime = PresentationRuntime::build(title_, document_, resolvedLayout_,
                                                             renderCommands_, animations_, activePageId_);
    assign(presentationRuntime_, std::move(runtime), EditorSessionField::presentationRuntime);
}

void EditorSession::exitPresentation() {
    if (presentationRuntime_) {
        assign(activePageId_, presentationRuntime_->currentSlide().pageId, EditorSessionField::activePageId);
    }
    assign(presentationRuntime_, std::nullopt, EditorSessionField::presentationRuntime);
}

void EditorSession::showNextPresentationSlide() {
    driveRuntime(presentationRuntime_, EditorSessionField::presentationRuntime,
                 [](PresentationRuntime& runtime) {
                     if (!runtime.advancePresentationStep()) {
                         runtime.goToNextSlide();
                     }
                 });
}

void EditorSession::advancePresentation(double seconds) {
    driveRuntime(presentationRuntime_, EditorSessionField::presentationRuntime,
                 [seconds](PresentationRuntime& runtime) { runtime.advance(seconds); });
}

void EditorSession::showPreviousPresentationSlide() {
    driveRuntime(presentationRuntime_, EditorSessionField::presentationRuntime,
                 [](PresentationRuntime& runtime) { runtime.goToPreviousSlide(); });
}

void EditorSession::restartPresentation() {
    driveRuntime(presentationRuntime_, EditorSessionField::presentationRuntime,
                 [](PresentationRuntime& runtime) { runtime.restart(); });
}

void EditorSession::startPrototypePreview() {
    PrototypeRuntime runtime = PrototypeRuntime::build(title_, document_, resolvedLayout_, renderCommands_,
                                                       prototypes_, activePageId_);
    assign(prototypePreviewRuntime_, std::move(runtime), EditorSessionField::prototypePreviewRuntime);
}

void EditorSession::exitPrototypePreview() {
    if (prototypePreviewRuntime_) {
        assign(activePageId_, prototypePreviewRuntime_->currentScreen().pageId,
               EditorSessionField::activePageId);
    }
    assign(prototypePreviewRuntime_, std::nullopt, EditorSessionField::prototypePreviewRuntime);
}

void EditorSession::tapPrototypePreview(const NodeID& nodeId) {
    driveRuntime(prototypePreviewRuntime_, EditorSessionField::prototypePreviewRuntime,
                 [&nodeId](PrototypeRuntime& runtime) { runtime.tap(nodeId); });
}

void EditorSession::goBackInPrototypePreview() {
    driveRuntime(prototypePreviewRuntime_, EditorSessionField::prototypePreviewRuntime,
                 [](PrototypeRuntime& runtime) { runtime.goBack(); });
}

void EditorSession::restartPrototypePreview() {
    driveRuntime(prototypePreviewRuntime_, EditorSessionField::prototypePreviewRuntime,
                 [](PrototypeRuntime& runtime) { runtime.restart(); });
}

} // namespace zentik
