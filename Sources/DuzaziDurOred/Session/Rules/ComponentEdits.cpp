/*
 * Builds the edits that place a component instance and that detach one, returning them as
 * transactions without touching the document. The instance markers link the two: placing hands
 * them to the cloning step, and detaching removes them from the subtree.
 */
#include "DuzaziDurOred/Session/Rules/ComponentEdits.hpp"

#include "DesignCommands/NodeLifecycleCommands.hpp"
#include "DesignCommands/NodePropertyCommands.hpp"
#include "DuzaziDurOred/Session/Rules/DuplicationEdits.hpp"
#include "DuzaziDurOred/Session/Rules/SubtreeNodes.hpp"

#include <utility>
#include <vector>

namespace zentik {

EditorEdit componentInstanceEdit(const DesignDocument& document, const ComponentDefinition& definition,
                                 const NodeID& parentId, const ComponentInstanceMarkers& markers,
                                 std::optional<Point> at, PositioningMode positioning) {
    // The root goes in first because the front of the cloned list is taken as the new root below.
    std::vector<DesignNode> sources{definition.rootNode};
    sources.insert(sources.end(), definition.descendants.begin(), definition.descendants.end());
    std::vector<DesignNode> copies = clonedNodes(document, sources, markers);
    DesignNode root = std::move(copies.front());
    copies.erase(copies.begin());
    // Without a point the copy keeps the position it was cloned with, and `positioning` goes
    // unused.
    if (at) {
        root.authored.layout.x = at->x;
        root.authored.layout.y = at->y;
        root.authored.layout.positioning = positioning;
    }
    // Read before the root is moved into the command, as the selection needs it afterwards.
    const NodeID rootId = root.id;
    std::vector<AnyEditorCommand> commands;
    commands.emplace_back(CreateNodeCommand(std::move(root), parentId, std::nullopt, std::move(copies)));
    return EditorEdit{Transaction("Duplicate node", std::move(commands)), std::vector<NodeID>{rootId},
                      std::nullopt};
}

std::optional<EditorEdit> detachComponentInstanceEdit(const DesignDocument& document, const NodeID& id) {
    const DesignNode* node = document.find(id);
    if (node == nullptr ||
        node->metadata.userInfo.find(CanonicalText(ComponentInstanceMarkers::instanceIdKey)) == nullptr) {
        return std::nullopt;
    }
    std::vector<AnyEditorCommand> commands;
    // Members get a command whether marked or not, and an instance nested in the subtree loses its
    // markers too.
    for (const NodeID& memberId : subtreeNodeIds(id, document)) {
        // The command carries the whole metadata, so a copy is edited to keep the other entries.
        NodeMetadata metadata = document.find(memberId)->metadata;
        metadata.userInfo.erase(CanonicalText(ComponentInstanceMarkers::definitionIdKey));
        metadata.userInfo.erase(CanonicalText(ComponentInstanceMarkers::instanceIdKey));
        commands.emplace_back(UpdateMetadataCommand(memberId, std::move(metadata)));
    }
    return EditorEdit{Transaction("Detach component instance", std::move(commands)), std::nullopt,
                      std::nullopt};
}

} // namespace zentik
