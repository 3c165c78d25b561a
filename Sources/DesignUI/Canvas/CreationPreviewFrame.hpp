#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignInteraction/SnapEngine.hpp"
#include "DesignLayout/ResolvedLayout.hpp"
#include "DesignUI/Canvas/CreationPreview.hpp"

#include <optional>

namespace zentik {

// The tools whose gesture draws a shape preview and ends in onUseActiveTool.
bool drawsCreationPreview(EditorTool tool) noexcept;

// The frame a creation preview spans, unsnapped; none for a click or a jitter.
std::optional<Rect> rawCreationPreviewFrame(const CreationPreview& preview);

// The creation preview's frame snapped to the other nodes, with the guides of that snap; none without a
// preview of a creation tool or without a raw frame.
std::optional<SnapResult> creationPreviewSnap(const std::optional<CreationPreview>& preview,
                                              const DesignDocument& document, const ResolvedLayout& layout);

} // namespace zentik
