#pragma once

#include "DesignInteraction/DragSession.hpp"
#include "DesignLayout/ResolvedLayout.hpp"
#include "DesignRendering/RenderCommand.hpp"
#include "DesignUI/Canvas/CanvasCallbacks.hpp"
#include "DesignUI/Canvas/CanvasInputs.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zentik {

// One entry of a drawn node's context menu: a title and what choosing it does; a separator has neither.
struct NodeContextMenuItem {
    std::string title;
    std::function<void()> choose;

    bool isSeparator() const noexcept { return title.empty(); }
};

// The node a secondary click at the page point is about: the topmost of the drawn commands whose frame, with
// its drag offset, holds the point; a page's background in `displayLayout` gives the page.
std::optional<NodeID> contextMenuTarget(Point point, const std::vector<RenderCommand>& drawn,
                                        const CanvasInputs& inputs, const DragPreview* dragPreview,
                                        const ResolvedLayout& displayLayout);

// The node's menu: the four reorderings, a separator and "Delete". Each item reads the selection and calls
// the callbacks when chosen, so `inputs` and `callbacks` must outlive the items.
std::vector<NodeContextMenuItem> nodeContextMenu(const NodeID& id, const CanvasInputs& inputs,
                                                 const CanvasCallbacks& callbacks);

} // namespace zentik
