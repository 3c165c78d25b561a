#pragma once

#include "DuzaziDurOred/Session/State/EditorActions.hpp"
#include "DuzaziDurOred/Session/State/LayerTreeItem.hpp"

#include <cstdint>
#include <functional>
#include <string>

namespace zentik {

// What the rows ask of their placement; the rows change nothing themselves. An action left empty does
// nothing, and an empty drop question refuses every drop.
struct LayerRowActions {
    std::function<void(const NodeID&)> onSelect;
    std::function<void(const NodeID&)> onToggleSelection;
    std::function<void(const NodeID&, bool)> onToggleHidden;
    std::function<void(const NodeID&, bool)> onToggleLocked;
    std::function<void(const NodeID&, const std::string&)> onRename;
    std::function<void(const NodeID&, std::int64_t)> onMoveLayer;
    std::function<void(const NodeID&, LayerOrderAction)> onReorderLayer;
    std::function<void(const NodeID&)> onDeleteLayer;
    std::function<void(const NodeID&)> onDuplicateLayer;
    std::function<void(const NodeID&)> onCreateComponent;
    std::function<bool(const NodeID&, const NodeID&, LayerDropPlacement)> onCanDropLayer;
    std::function<void(const NodeID&, const NodeID&, LayerDropPlacement)> onDropLayer;
};

// Calls the action when the placement gave one.
template <class Action, class... Arguments>
void callAction(const Action& action, const Arguments&... arguments) {
    if (action) {
        action(arguments...);
    }
}

} // namespace zentik
