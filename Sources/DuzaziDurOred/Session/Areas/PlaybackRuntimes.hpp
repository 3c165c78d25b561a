#pragma once

#include "DesignFoundation/Identifiers.hpp"
#include "DuzaziDurOred/Session/Road/EditorStateWriter.hpp"

// The presentation and the prototype preview over the editor's state.

namespace zentik {

using PlaybackWriter = EditorStateWriter<EditorStatePart::playback>;
// Leaving a presentation or preview makes the page it shows the active one.
using PlaybackExitWriter = EditorStateWriter<EditorStatePart::focus, EditorStatePart::playback>;

// Builds the runtime from the title, document, layout, draw list and animations (or prototype flows),
// starting on the active page. A failed start throws and keeps the runtime as it was.
void startPresentation(PlaybackWriter state);
void exitPresentation(
    PlaybackExitWriter state); // the page shown becomes the active page; nothing else changes
// The driving operations do nothing without a running presentation or preview; else they change the
// runtime in place and report it changed, without copying or comparing it.
void showNextPresentationSlide(PlaybackWriter state); // the next reveal; with none left, the next slide
void advancePresentation(PlaybackWriter state, double seconds);
void showPreviousPresentationSlide(PlaybackWriter state);
void restartPresentation(PlaybackWriter state);
void startPrototypePreview(PlaybackWriter state);
void exitPrototypePreview(PlaybackExitWriter state);
void tapPrototypePreview(PlaybackWriter state, const NodeID& nodeId);
void goBackInPrototypePreview(PlaybackWriter state);
void restartPrototypePreview(PlaybackWriter state);

} // namespace zentik
