/*
 * Answers questions about component definitions and instances from the editor's stores, selection
 * and document, without changing them. Instance membership is read from the text markers in a
 * node's metadata, both for the selection and when a free instance id is sought. New ids are
 * tested against what is already there and numbered upwards until one is free.
 */
#include "DuzaziDurOred/Session/Rules/ComponentQueries.hpp"

#include "DuzaziDurOred/Session/Rules/ComponentInstanceMarkers.hpp"
#include "DuzaziDurOred/Session/Rules/SubtreeNodes.hpp"
#include "DuzaziDurOred/Session/State/EditorState.hpp"
#include "Platform/FirstFreeNumberedText.hpp"

#include <set>

namespace zentik {

namespace {

const std::string* componentMarkerOf(const DesignNode& node, std::string_view key) {
    return node.metadata.userInfo.find(CanonicalText(key));
}

// The marker `key` of the selection's primary node; none without one.
std::optional<std::string> componentMarkerOfPrimary(const SelectionState& selection,
                                                    const DesignDocument& document, std::string_view key) {
    // A missing selection, node or marker each passes a null down the chain and ends as no value.
    const std::optional<NodeID> primary = selection.primaryNodeId();
    const DesignNode* node = primary ? document.find(*primary) : nullptr;
    const std::string* marker = node ? componentMarkerOf(*node, key) : nullptr;
    return marker ? std::optional<std::string>(*marker) : std::nullopt;
}

} // namespace

std::vector<EditorComponentSummary> componentSummaries(const EditorState& state) {
    std::vector<EditorComponentSummary> summaries;
    summaries.reserve(state.stores.components.definitions.size());
    // The summaries keep the store's order.
    for (const ComponentDefinition& definition : state.stores.components.definitions) {
        summaries.push_back(EditorComponentSummary{.id = definition.id, .name = definition.name});
    }
    return summaries;
}

std::optional<std::string> selectedComponentDefinitionId(const EditorState& state) {
    return componentMarkerOfPrimary(state.focus.selection, state.view.document,
                                    ComponentInstanceMarkers::definitionIdKey);
}

std::optional<std::string> selectedComponentInstanceId(const EditorState& state) {
    return componentMarkerOfPrimary(state.focus.selection, state.view.document,
                                    ComponentInstanceMarkers::instanceIdKey);
}

CanonicalText uniqueComponentDefinitionID(const EditorState& state, std::string_view base) {
    return CanonicalText(firstFreeNumberedText(base, [&state](const std::string& candidate) {
        // Only stored definitions count as taken here; markers in the document are not looked at.
        return state.stores.components[CanonicalText(candidate)] != nullptr;
    }));
}

std::string uniqueComponentInstanceID(const EditorState& state, std::string_view definitionId) {
    // Collected once so that each candidate needs only a set lookup. The nodes of one instance
    // share a marker, which the set folds into one entry. With card-instance and card-instance-2
    // present, the definition card gets card-instance-3.
    std::set<CanonicalText> taken;
    for (const auto& entry : state.view.document.nodesById) {
        if (const std::string* marker =
                componentMarkerOf(*entry.value, ComponentInstanceMarkers::instanceIdKey)) {
            taken.insert(CanonicalText(*marker));
        }
    }
    return firstFreeNumberedText(
        std::string(definitionId) + "-instance",
        [&taken](const std::string& candidate) { return taken.contains(CanonicalText(candidate)); });
}

std::vector<DesignNode> componentSubtree(const EditorState& state, const NodeID& rootId) {
    std::vector<DesignNode> nodes = subtreeNodes(rootId, state.view.document);
    if (!nodes.empty()) {
        // Only the front node loses its parent, since it becomes the top of a detached tree; the
        // others keep theirs, which point inside the list.
        nodes.front().parentId.reset();
    }
    return nodes;
}

} // namespace zentik
