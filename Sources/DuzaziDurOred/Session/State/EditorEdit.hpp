#pragma once

#include "DesignCommands/CommandBus.hpp"
#include "DesignFoundation/Identifiers.hpp"

#include <optional>
#include <utility>
#include <vector>

namespace zentik {

// What an edit builder hands the session: the change to dispatch as one undo step, then the focus the session
// sets once the change stands. Builders read plain values and never the session, so they are tested alone.
struct EditorEdit {
    Transaction change;
    // The nodes to select afterwards, in order; none leaves the selection to the operation's own rule.
    std::optional<std::vector<NodeID>> selection;
    // The page to make active afterwards; none keeps the active page.
    std::optional<NodeID> activePageId;
};

// One command under its own label, as the bus would dispatch it alone.
inline EditorEdit singleCommandEdit(AnyEditorCommand command) {
    std::string label = command->label();
    std::vector<AnyEditorCommand> commands;
    commands.push_back(std::move(command));
    return EditorEdit{Transaction(std::move(label), std::move(commands)), std::nullopt, std::nullopt};
}

} // namespace zentik
