/*
 * Starts, drives and ends the presentation and the prototype preview, each an optional runtime in
 * the playback state. A start builds a runtime from the view, the matching side store and the
 * active page, then stores it. Steps run on it through driveRuntime. An exit first copies the
 * shown page into the focus and then drops the runtime.
 */
#include "DuzaziDurOred/Session/Areas/PlaybackRuntimes.hpp"

#include "DuzaziDurOred/Session/Road/ObservedEditorState.hpp"

#include <utility>

namespace zentik {

void startPresentation(PlaybackWriter state) {
    // Built as a local first, so an exception from build leaves the function before applyPlayback
    // runs. Starting again while a presentation runs replaces its runtime with the new one.
    PresentationRuntime runtime = PresentationRuntime::build(
        state->view.title, state->view.document, *state->view.resolvedLayout, *state->view.renderCommands,
        state->stores.animations, state->focus.activePageId);
    state.applyPlayback(edited(state->playback, [&runtime](EditorPlayback& playback) {
        playback.presentationRuntime = std::move(runtime);
    }));
}

void exitPresentation(PlaybackExitWriter state) {
    if (state->playback.presentationRuntime) {
        // The page can be read only while the runtime exists, so the focus is written before the
        // reset below. With no runtime the focus is not written.
        state.applyFocus(edited(state->focus, [&state](EditorFocus& focus) {
            focus.activePageId = state->playback.presentationRuntime->currentSlide().pageId;
        }));
    }
    state.applyPlayback(
        edited(state->playback, [](EditorPlayback& playback) { playback.presentationRuntime.reset(); }));
}

void showNextPresentationSlide(PlaybackWriter state) {
    state.driveRuntime(&EditorPlayback::presentationRuntime, EditorSessionField::presentationRuntime,
                       [](PresentationRuntime& runtime) {
                           // One call makes one step: the slide changes only when
                           // advancePresentationStep returns false. With two reveals left on a
                           // slide, two calls show them and the third moves to the next slide.
                           if (!runtime.advancePresentationStep()) {
                               runtime.goToNextSlide();
                           }
                       });
}

void advancePresentation(PlaybackWriter state, double seconds) {
    state.driveRuntime(&EditorPlayback::presentationRuntime, EditorSessionField::presentationRuntime,
                       [seconds](PresentationRuntime& runtime) { runtime.advance(seconds); });
}

void showPreviousPresentationSlide(PlaybackWriter state) {
    state.driveRuntime(&EditorPlayback::presentationRuntime, EditorSessionField::presentationRuntime,
                       [](PresentationRuntime& runtime) { runtime.goToPreviousSlide(); });
}

void restartPresentation(PlaybackWriter state) {
    state.driveRuntime(&EditorPlayback::presentationRuntime, EditorSessionField::presentationRuntime,
                       [](PresentationRuntime& runtime) { runtime.restart(); });
}

void startPrototypePreview(PlaybackWriter state) {
    PrototypeRuntime runtime = PrototypeRuntime::build(
        state->view.title, state->view.document, *state->view.resolvedLayout, *state->view.renderCommands,
        state->stores.prototypes, state->focus.activePageId);
    // Reached only after a successful build, so a failed start leaves a preview that is already
    // running in place.
    state.applyPlayback(edited(state->playback, [&runtime](EditorPlayback& playback) {
        playback.prototypePreviewRuntime = std::move(runtime);
    }));
}

void exitPrototypePreview(PlaybackExitWriter state) {
    if (state->playback.prototypePreviewRuntime) {
        // As in exitPresentation, the screen's page is taken before the reset destroys the runtime
        // that knows it.
        state.applyFocus(edited(state->focus, [&state](EditorFocus& focus) {
            focus.activePageId = state->playback.prototypePreviewRuntime->currentScreen().pageId;
        }));
    }
    state.applyPlayback(
        edited(state->playback, [](EditorPlayback& playback) { playback.prototypePreviewRuntime.reset(); }));
}

void tapPrototypePreview(PlaybackWriter state, const NodeID& nodeId) {
    // The tap goes to the runtime alone; the editor's selection is not written.
    state.driveRuntime(&EditorPlayback::prototypePreviewRuntime, EditorSessionField::prototypePreviewRuntime,
                       [&nodeId](PrototypeRuntime& runtime) { runtime.tap(nodeId); });
}

void goBackInPrototypePreview(PlaybackWriter state) {
    state.driveRuntime(&EditorPlayback::prototypePreviewRuntime, EditorSessionField::prototypePreviewRuntime,
                       [](PrototypeRuntime& runtime) { runtime.goBack(); });
}

void restartPrototypePreview(PlaybackWriter state) {
    state.driveRuntime(&EditorPlayback::prototypePreviewRuntime, EditorSessionField::prototypePreviewRuntime,
                       [](PrototypeRuntime& runtime) { runtime.restart(); });
}

} // namespace zentik
