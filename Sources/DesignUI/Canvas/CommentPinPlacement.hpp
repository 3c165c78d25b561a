#pragma once

#include "DesignDocument/Comments.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignLayout/ResolvedLayout.hpp"
#include "DesignUI/Canvas/CanvasInputs.hpp"
#include "DesignUI/Canvas/CanvasLayers.hpp"
#include "DesignUI/Canvas/CommentDraft.hpp"

#include <optional>
#include <vector>

namespace zentik {

// One pin the canvas shows: the draft's (no comment) or a comment's, the layer it is painted in, and its
// centre in view points from the page's origin.
struct CommentPinPlacement {
    CanvasLayer layer = CanvasLayer::commentPins;
    std::optional<CommentID> commentId;
    CommentStatus status = CommentStatus::open;
    Point center;

    bool isDraft() const noexcept { return !commentId.has_value(); }

    friend bool operator==(const CommentPinPlacement&, const CommentPinPlacement&) = default;
};

// The pins shown, in paint order (back to front): the inputs' comments and the draft, placed on `layout` at
// the render scale; none while the comment overlays are off.
std::vector<CommentPinPlacement> commentPinPlacements(const CanvasInputs& inputs,
                                                      const std::optional<CommentDraft>& draft,
                                                      const ResolvedLayout& layout, double renderScale);

// The topmost of the pins whose circle holds the page point.
std::optional<CommentPinPlacement> commentPinAt(const std::vector<CommentPinPlacement>& pins, Point point,
                                                double renderScale);

} // namespace zentik
