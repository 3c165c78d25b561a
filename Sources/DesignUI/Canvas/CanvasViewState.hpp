#pragma once

#include "DesignFoundation/Geometry.hpp"
#include "DesignUI/Canvas/CommentDraft.hpp"
#include "DesignUI/Canvas/InlineTextEdit.hpp"
#include "DesignUI/Canvas/TransientGesture.hpp"

#include <optional>

namespace zentik {

// The view values that outlive every gesture.
struct CanvasViewValues {
    // The zoom asked for; the canvas draws at canvasScale() of it.
    double viewportScale = 1;
    // The last pointer position, in page points.
    std::optional<Point> cursorDocumentPoint;

    friend bool operator==(const CanvasViewValues&, const CanvasViewValues&) = default;
};

// What the canvas keeps of its own between inputs: the gesture in progress, the view values, and the two
// lasting modes a gesture leaves running, the inline text edit and the comment draft. It lives as long as the
// canvas and starts at these values.
struct CanvasViewState {
    TransientGesture gesture;
    CanvasViewValues view;
    std::optional<InlineTextEdit> inlineTextEdit;
    // Set when the text tool's new node starts its edit: the change of tool that follows leaves it running.
    bool preserveInlineTextEditOnNextToolChange = false;
    // The comment the comment tool is writing, while there is one.
    std::optional<CommentDraft> commentDraft;

    friend bool operator==(const CanvasViewState&, const CanvasViewState&) = default;
};

} // namespace zentik
