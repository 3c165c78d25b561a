#pragma once

#include "DesignDocument/Comments.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignUI/Canvas/CanvasLayers.hpp"

#include <optional>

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

} // namespace zentik
