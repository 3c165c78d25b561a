/*
 * Finds the node under a point for the context menu and builds the menu's items. The search takes
 * drawn commands from the topmost down and falls back to page backgrounds. The items carry
 * closures that act on the selection when the node is part of it, and otherwise select the node
 * and act on it alone.
 */
#include "DesignUI/Canvas/CanvasController.hpp"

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

std::optional<NodeID> CanvasController::contextMenuTarget(Point point) const {
    const std::vector<RenderCommand>& commands = displayCommands();
    // Later commands are painted over earlier ones, so the reverse walk meets the topmost node
    // first.
    for (auto command = commands.rbegin(); command != commands.rend(); ++command) {
        const NodeID& id = commandNodeId(*command);
        Rect frame = commandFrame(*command);
        // A drag preview does not change the commands, so their frames still lie where the drag
        // began. The offset moves the tested frame to where the node is shown.
        if (const std::optional<Point> offset = inheritedDragOffset(id)) {
            frame.x += offset->x;
            frame.y += offset->y;
        }
        if (frame.contains(point)) {
            return id;
        }
    }
    // A page that draws nothing of its own still owns its background.
    const std::vector<NodeID>& pages = inputs_.document.pages;
    for (auto page = pages.rbegin(); page != pages.rend(); ++page) {
        const ResolvedNodeLayout* laidOut = displayLayout()[*page];
        if (laidOut != nullptr && laidOut->globalFrame.contains(point)) {
            return *page;
        }
    }
    return std::nullopt;
}

std::vector<NodeContextMenuItem> CanvasController::nodeContextMenu(const NodeID& id) {
    std::vector<NodeContextMenuItem> items;
    for (const ReorderItem& item : reorderItems) {
        // The closure holds its own copy of the id but a bare pointer to the controller, which
        // must outlive the menu. The selection is looked up when the item is chosen, so a
        // selection changed while the menu is open counts.
        items.push_back({std::string(item.title), [this, id, action = item.action] {
                             if (inputs_.selection.contains(id)) {
                                 callIfSet(callbacks_.onReorderSelection, action);
                                 return;
                             }
                             callIfSet(callbacks_.onSelect, std::optional<NodeID>(id));
                             callIfSet(callbacks_.onReorderNode, id, action);
                         }});
    }
    items.push_back({});
    items.push_back({std::string(deleteItemTitle), [this, id] {
                         if (inputs_.selection.contains(id)) {
                             callIfSet(callbacks_.onDeleteSelection);
                             return;
                         }
                         callIfSet(callbacks_.onSelect, std::optional<NodeID>(id));
                         // The session never deletes a page as a node; selected alone, it goes as a page.
                         const DesignNode* node = inputs_.document.find(id);
                         // Deleting the selection here relies on the onSelect call above having
                         // made the page the selection.
                         if (node != nullptr && node->type == NodeType::page) {
                             callIfSet(callbacks_.onDeleteSelection);
                         } else {
                             callIfSet(callbacks_.onDeleteNode, id);
                         }
                     }});
    return items;
}

} // namespace zentik
