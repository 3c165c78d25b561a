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
    PresentationRuntime runtime = PresentationRuntime::build(
        state_.view.title, state_.view.document, state_.view.resolvedLayout, state_.view.renderCommands,
        state_.stores.animations, state_.focus.activePageId);
    assign(state_.playback.presentationRuntime, std::move(runtime), EditorSessionField::presentationRuntime);
}

void EditorSession::exitPresentation() {
    if (state_.playback.presentationRuntime) {
        assign(state_.focus.activePageId, state_.playback.presentationRuntime->currentSlide().pageId,
               EditorSessionField::activePageId);
    }
    assign(state_.playback.presentationRuntime, std::nullopt, EditorSessionField::presentationRuntime);
}

void EditorSession::showNextPresentationSlide() {
    driveRuntime(state_.playback.presentationRuntime, EditorSessionField::presentationRuntime,
                 [](PresentationRuntime& runtime) {
                     if (!runtime.advancePresentationStep()) {
                         runtime.goToNextSlide();
                     }
                 });
}

void EditorSession::advancePresentation(double seconds) {
    driveRuntime(state_.playback.presentationRuntime, EditorSessionField::presentationRuntime,
                 [seconds](PresentationRuntime& runtime) { runtime.advance(seconds); });
}

void EditorSession::showPreviousPresentationSlide() {
    driveRuntime(state_.playback.presentationRuntime, EditorSessionField::presentationRuntime,
                 [](PresentationRuntime& runtime) { runtime.goToPreviousSlide(); });
}

void EditorSession::restartPresentation() {
    driveRuntime(state_.playback.presentationRuntime, EditorSessionField::presentationRuntime,
                 [](PresentationRuntime& runtime) { runtime.restart(); });
}

void EditorSession::startPrototypePreview() {
    PrototypeRuntime runtime = PrototypeRuntime::build(state_.view.title, state_.view.document,
                                                       state_.view.resolvedLayout, state_.view.renderCommands,
                                                       state_.stores.prototypes, state_.focus.activePageId);
    assign(state_.playback.prototypePreviewRuntime, std::move(runtime),
           EditorSessionField::prototypePreviewRuntime);
}

void EditorSession::exitPrototypePreview() {
    if (state_.playback.prototypePreviewRuntime) {
        assign(state_.focus.activePageId, state_.playback.prototypePreviewRuntime->currentScreen().pageId,
               EditorSessionField::activePageId);
    }
    assign(state_.playback.prototypePreviewRuntime, std::nullopt,
           EditorSessionField::prototypePreviewRuntime);
}

void EditorSession::tapPrototypePreview(const NodeID& nodeId) {
    driveRuntime(state_.playback.prototypePreviewRuntime, EditorSessionField::prototypePreviewRuntime,
                 [&nodeId](PrototypeRuntime& runtime) { runtime.tap(nodeId); });
}

void EditorSession::goBackInPrototypePreview() {
    driveRuntime(state_.playback.prototypePreviewRuntime, EditorSessionField::prototypePreviewRuntime,
                 [](PrototypeRuntime& runtime) { runtime.goBack(); });
}

void EditorSession::restartPrototypePreview() {
    driveRuntime(state_.playback.prototypePreviewRuntime, EditorSessionField::prototypePreviewRuntime,
                 [](PrototypeRuntime& runtime) { runtime.restart(); });
}

} // namespace zentik
