/*
 * Turns a creation gesture's two points and held keys into the frame to preview: first the raw
 * rectangle, then that rectangle snapped within the document's layout. An empty result means there
 * is nothing to show.
 */
#include "DesignUI/Canvas/CreationPreviewFrame.hpp"

#include "DuzaziDurOred/Session/Rules/CanvasMoveRules.hpp"

namespace zentik {

bool drawsCreationPreview(EditorTool tool) noexcept {
    switch (tool) {
    case EditorTool::frame:
    case EditorTool::rect:
    case EditorTool::ellipse:
    case EditorTool::text:
    case EditorTool::image:
        return true;
    case EditorTool::select:
    case EditorTool::move:
    case EditorTool::comment:
    case EditorTool::pan:
        break;
    }
    return false;
}

std::optional<Rect> rawCreationPreviewFrame(const CreationPreview& preview) {
    return creationGestureRect(preview.start, preview.current, preview.modifiers);
}

std::optional<SnapResult> creationPreviewSnap(const std::optional<CreationPreview>& preview,
                                              const DesignDocument& document, const ResolvedLayout& layout) {
    // The tool is checked here because rawCreationPreviewFrame does not look at it and could give
    // a frame for a select or pan drag.
    if (!preview || !drawsCreationPreview(preview->tool)) {
        return std::nullopt;
    }
    const std::optional<Rect> raw = rawCreationPreviewFrame(*preview);
    if (!raw) {
        return std::nullopt;
    }
    return snappedCreationRect(*raw, document, layout);
}

} // namespace zentik
