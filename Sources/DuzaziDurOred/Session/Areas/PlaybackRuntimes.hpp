#pragma once

#include "DesignFoundation/Identifiers.hpp"
#include "DuzaziDurOred/Session/State/ObservedEditorState.hpp"

// The presentation and the prototype preview over the editor's state.

namespace zentik {

// Builds the runtime from the title, document, layout, draw list and animations (or prototype flows),
// starting on the active page. A failed start throws and keeps the runtime as it was.
void startPresentation(ObservedEditorState& state);
void exitPresentation(
    ObservedEditorState& state); // the page shown becomes the active page; nothing else changes
// The driving operations do nothing without a running presentation or preview; else they change the
// runtime in place and report it changed, without copying or comparing it.
void showNextPresentationSlide(ObservedEditorState& state); // the next reveal; with none left, the next slide
void advancePresentation(ObservedEditorState& state, double seconds);
void showPreviousPresentationSlide(ObservedEditorState& state);
void restartPresentation(ObservedEditorState& state);
void startPrototypePreview(ObservedEditorState& state);
void exitPrototypePreview(ObservedEditorState& state);
void tapPrototypePreview(ObservedEditorState& state, const NodeID& nodeId);
void goBackInPrototypePreview(ObservedEditorState& state);
void restartPrototypePreview(ObservedEditorState& state);

} // namespace zentik
