/*
 * Runs the slide presentation and the prototype preview, each as a runtime held in the playback
 * state. A start builds the runtime from the current title, document, layout, render commands and
 * active page, then stores it. Each later step goes through driveRuntime, which is given the
 * runtime's member and the field that goes with it. An exit makes the page last shown the active
 * one and drops the runtime. Since a build reads the layout and commands as they stand, they must
 * be up to date before a start.
 */
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "DuzaziDurOred/Session/EditorStateQueries.hpp"
#include "DuzaziDurOred/Session/EditorStateWrites.hpp"

#include <utility>

namespace zentik {

void EditorSession::startPresentation() {
    // Built before playback is edited, so if the build throws, a presentation already running
    // stays in place.
    PresentationRuntime runtime = PresentationRuntime::build(
        state_->view.title, state_->view.document, *state_->view.resolvedLayout, *state_->view.renderCommands,
        state_->stores.animations, state_->focus.activePageId);
    state_.applyPlayback(edited(state_->playback, [&runtime](EditorPlayback& playback) {
        playback.presentationRuntime = std::move(runtime);
    }));
}

void EditorSession::exitPresentation() {
    if (state_->playback.presentationRuntime) {
        // The page is read from the runtime, so this must come before the reset below. Without a
        // runtime the active page stays as it is.
        state_.applyFocus(edited(state_->focus, [this](EditorFocus& focus) {
            focus.activePageId = state_->playback.presentationRuntime->currentSlide().pageId;
        }));
    }
    state_.applyPlayback(
        edited(state_->playback, [](EditorPlayback& playback) { playback.presentationRuntime.reset(); }));
}

void EditorSession::showNextPresentationSlide() {
    state_.driveRuntime(&EditorPlayback::presentationRuntime, EditorSessionField::presentationRuntime,
                        [](PresentationRuntime& runtime) {
                            // Steps within the slide come first, and the slide changes only when
                            // no step was taken. If the call reports true twice and then false,
                            // two calls stay on the slide and the third leaves it.
                            if (!runtime.advancePresentationStep()) {
                                runtime.goToNextSlide();
                            }
                        });
}

void EditorSession::advancePresentation(double seconds) {
    state_.driveRuntime(&EditorPlayback::presentationRuntime, EditorSessionField::presentationRuntime,
                        [seconds](PresentationRuntime& runtime) { runtime.advance(seconds); });
}

// Unlike the forward call, this does not try a step within the slide first.
void EditorSession::showPreviousPresentationSlide() {
    state_.driveRuntime(&EditorPlayback::presentationRuntime, EditorSessionField::presentationRuntime,
                        [](PresentationRuntime& runtime) { runtime.goToPreviousSlide(); });
}

void EditorSession::restartPresentation() {
    state_.driveRuntime(&EditorPlayback::presentationRuntime, EditorSessionField::presentationRuntime,
                        [](PresentationRuntime& runtime) { runtime.restart(); });
}

// A call during a running preview replaces its runtime with a new one. The build takes the
// prototypes where the presentation takes the animations.
void EditorSession::startPrototypePreview() {
    PrototypeRuntime runtime = PrototypeRuntime::build(
        state_->view.title, state_->view.document, *state_->view.resolvedLayout, *state_->view.renderCommands,
        state_->stores.prototypes, state_->focus.activePageId);
    state_.applyPlayback(edited(state_->playback, [&runtime](EditorPlayback& playback) {
        playback.prototypePreviewRuntime = std::move(runtime);
    }));
}

void EditorSession::exitPrototypePreview() {
    if (state_->playback.prototypePreviewRuntime) {
        // The page of the current screen becomes active while the runtime still exists, so editing
        // goes on where the preview ended.
        state_.applyFocus(edited(state_->focus, [this](EditorFocus& focus) {
            focus.activePageId = state_->playback.prototypePreviewRuntime->currentScreen().pageId;
        }));
    }
    state_.applyPlayback(
        edited(state_->playback, [](EditorPlayback& playback) { playback.prototypePreviewRuntime.reset(); }));
}

void EditorSession::tapPrototypePreview(const NodeID& nodeId) {
    state_.driveRuntime(&EditorPlayback::prototypePreviewRuntime, EditorSessionField::prototypePreviewRuntime,
                        [&nodeId](PrototypeRuntime& runtime) { runtime.tap(nodeId); });
}

void EditorSession::goBackInPrototypePreview() {
    state_.driveRuntime(&EditorPlayback::prototypePreviewRuntime, EditorSessionField::prototypePreviewRuntime,
                        [](PrototypeRuntime& runtime) { runtime.goBack(); });
}

void EditorSession::restartPrototypePreview() {
    state_.driveRuntime(&EditorPlayback::prototypePreviewRuntime, EditorSessionField::prototypePreviewRuntime,
                        [](PrototypeRuntime& runtime) { runtime.restart(); });
}

} // namespace zentik
