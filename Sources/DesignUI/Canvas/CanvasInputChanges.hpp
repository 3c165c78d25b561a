#pragma once

namespace zentik {

// What a new set of inputs changed that the canvas reacts to.
struct CanvasInputChanges {
    // The active tool differs from the previous inputs' (never on the first inputs).
    bool toolChanged = false;
    // Comment overlays were shown and are not any more.
    bool commentOverlaysTurnedOff = false;
    // The document comes from another file than the previous inputs' (never on the first inputs).
    bool documentSwitched = false;

    friend bool operator==(const CanvasInputChanges&, const CanvasInputChanges&) = default;
};

} // namespace zentik
