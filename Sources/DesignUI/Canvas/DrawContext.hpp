#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DuzaziDurOred/Playback/AnimationPlayback.hpp"

#include <QColor>

#include <filesystem>
#include <optional>

namespace zentik {

class RenderCaches;

// What drawing one command needs besides the command, which arrives already scaled to the drawing space.
struct DrawContext {
    // The document the commands were built from: its assets, and which texts hug their width. Must outlive
    // the drawing.
    const DesignDocument& document;
    // The open workspace's root folder, against which relative local image paths resolve.
    std::optional<std::filesystem::path> workspaceRoot;
    // Device pixels per drawing point: scratch images and text are made at this resolution.
    double deviceScale = 1;
    // The node's animation state, if any.
    std::optional<EditorResolvedAnimationPreview> animationPreview;
    // Drawing points per page point: what the commands were scaled by, and what radial gradients and the
    // animation shift follow (the players that scale a whole page pass 1).
    double renderScale = 1;
    // What is kept between frames; must outlive the drawing.
    RenderCaches& caches;
};

} // namespace zentik
