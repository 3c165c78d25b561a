#pragma once

#include "DesignFoundation/Geometry.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "DesignLayout/ResolvedLayout.hpp"
#include "DesignRendering/RenderCommand.hpp"

#include <vector>

namespace zentik {

// The document as a running resize would leave it: laid out and drawn from a copy with the resize applied,
// so that the nodes whose layout depends on the resized one move with it.
struct ResizeDocumentPreview {
    ResolvedLayout layout;
    std::vector<RenderCommand> commands;
};

// The node a running resize changes and the frame it would get, in page points.
struct ResizedNodeFrame {
    NodeID nodeId;
    Rect frame;

    friend bool operator==(const ResizedNodeFrame&, const ResizedNodeFrame&) = default;
};

} // namespace zentik
