#pragma once

#include "DesignFoundation/Geometry.hpp"
#include "DesignInteraction/CanvasModifierKeys.hpp"
#include "DuzaziDurOred/Session/State/EditorTools.hpp"

namespace zentik {

// The shape being drawn with a creation tool, from the press to the latest drag step, in page points.
struct CreationPreview {
    EditorTool tool = EditorTool::rect;
    Point start;
    Point current;
    // The keys held at the latest drag step.
    CanvasModifierKeys modifiers;

    friend bool operator==(const CreationPreview&, const CreationPreview&) = default;
};

} // namespace zentik
