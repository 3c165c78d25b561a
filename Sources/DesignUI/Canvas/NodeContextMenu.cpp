/*
 * Works out which node a secondary click is about and builds the menu for it. The search goes
 * through the drawn commands from last to first, then through the pages from last to first, so
 * what is painted later wins. The menu is a list of titles with closures, and each closure splits
 * at the moment of choosing: a node inside the selection acts for the whole selection, while any
 * other node is selected first and then acted on alone.
 */
#include "DesignUI/Canvas/NodeContextMenu.hpp"

#include "DesignUI/Canvas/PreviewOffsets.hpp"

#include <array>
#include <string_view>

namespace zentik {

namespace {

struct ReorderItem {
    std::string_view title;
    LayerOrderAction action;
};

constexpr std::array<ReorderItem, 4> reorderItems{{
    {"Bring to Front", LayerOrderAction::bringToFront},
    {"Bring Forward", LayerOrderAction::bringForward},
    {"Send Backward", LayerOrderAction::sendBackward},
    {"Send to Back", LayerOrderAction::sendToBack},
}};

constexpr std::string_view deleteItemTitle = "Delete";

} // namespace

std::optional<NodeID> contextMenuTarget(Point point, const std::vector<RenderCommand>& drawn,
                                        const CanvasInputs& inputs, const DragPreview* dragPreview,
                                        const ResolvedLayout& displayLayout) {
    for (auto command = drawn.rbegin(); command != drawn.rend(); ++command) {
        const NodeID& id = commandNodeId(*command);
        Rect frame = commandFrame(*command);
        // The command's frame does not include a running drag. A node drawn at x 100 and dragged
        // 30 to the right is therefore tested at x 130, where the user sees it.
        if (const std::optional<Point> offset =
                inheritedDragOffset(id, dragPreview, inputs.document, inputs.layout)) {
            frame.x += offset->x;
            frame.y += offset->y;
        }
        if (frame.contains(point)) {
            return id;
        }
    }
    // A page that draws nothing of its own still owns its background.
    const std::vector<NodeID>& pages = inputs.document.pages;
    for (auto page = pages.rbegin(); page != pages.rend(); ++page) {
        // A page without an entry in the layout gives null and is passed over.
        const ResolvedNodeLayout* laidOut = displayLayout[*page];
        if (laidOut != nullptr && laidOut->globalFrame.contains(point)) {
            return *page;
        }
    }
    return std::nullopt;
}

std::vector<NodeContextMenuItem> nodeContextMenu(const NodeID& id, const CanvasInputs& inputs,
                                                 const CanvasCallbacks& callbacks) {
    std::vector<NodeContextMenuItem> items;
    for (const ReorderItem& item : reorderItems) {
        // The id is copied into the closure, as the caller's reference may be gone by the time the
        // item is chosen.
        items.push_back({std::string(item.title), [&inputs, &callbacks, id, action = item.action] {
                             if (inputs.selection.contains(id)) {
                                 callIfSet(callbacks.onReorderSelection, action);
                                 return;
                             }
                             callIfSet(callbacks.onSelect, std::optional<NodeID>(id));
                             callIfSet(callbacks.onReorderNode, id, action);
                         }});
    }
    // The empty title is what isSeparator looks for. The entry's `choose` is empty too, and
    // calling it would throw, so callers must test for the separator first.
    items.push_back({});
    items.push_back({std::string(deleteItemTitle), [&inputs, &callbacks, id] {
                         if (inputs.selection.contains(id)) {
                             callIfSet(callbacks.onDeleteSelection);
                             return;
                         }
                         callIfSet(callbacks.onSelect, std::optional<NodeID>(id));
                         // The session never deletes a page as a node; selected alone, it goes as a page.
                         const DesignNode* node = inputs.document.find(id);
                         // The lookup runs when the item is chosen, so it sees the document of
                         // that moment. An id that is not found takes the node path.
                         if (node != nullptr && node->type == NodeType::page) {
                             callIfSet(callbacks.onDeleteSelection);
                         } else {
                             callIfSet(callbacks.onDeleteNode, id);
                         }
                     }});
    return items;
}

} // namespace zentik
