/*
 * Stores a selected node and its subtree as a component definition, and places or detaches
 * instances of such definitions. Definitions live in the side stores rather than the document, so
 * creating one hands the road the stores as they were and asks for the save itself. Instances are
 * document nodes and go through ordinary dispatched commands. Placing one finds its definition by
 * id, so the definition has to be in the store first.
 */
#include "DuzaziDurOred/Session/Areas/ComponentActions.hpp"

#include "DesignCommands/CommandChecks.hpp"
#include "DesignCommands/EditorCommand.hpp"
#include "DesignCommands/NodeLifecycleCommands.hpp"
#include "DuzaziDurOred/Session/Road/ObservedEditorState.hpp"
#include "DuzaziDurOred/Session/Rules/ComponentEdits.hpp"
#include "DuzaziDurOred/Session/Rules/ComponentQueries.hpp"
#include "DuzaziDurOred/Session/Rules/CreationToolEdits.hpp"
#include "DuzaziDurOred/Session/Rules/DocumentPages.hpp"
#include "DuzaziDurOred/ZentikWorkspaceService.hpp"

#include <iterator>
#include <string>

namespace zentik {

namespace {

// What a slug of nothing becomes, as for image assets.
constexpr std::string_view componentSlugFallback = "image";

} // namespace

std::optional<EditorComponentSummary> createComponentFromSelection(ComponentStoreWriter state,
                                                                   EditRoad changes,
                                                                   const std::optional<std::string>& name) {
    const std::vector<NodeID>& selected = state->focus.selection.selectedNodeIds();
    // Exactly one node must be selected: none or several give a null pointer and no component, and
    // neither does a page.
    const DesignNode* node = selected.size() == 1 ? state->view.document.find(selected.front()) : nullptr;
    if (node == nullptr || node->type == NodeType::page) {
        return std::nullopt;
    }
    if (name) {
        // Checked before any store is touched, so a refused name leaves nothing half made.
        requireUTF8Text(*name, node->id);
    }

    // The subtree's root comes first: a frame with two children gives the frame as root node and
    // the two children as descendants.
    std::vector<DesignNode> nodes = componentSubtree(*state, node->id);
    const std::string givenName = name ? trimmed(*name) : std::string();
    // Without a name, a node called "Card" gives the name "Card Component" and an id built from
    // the slug of "Card". The descendants start at the second element because the first has
    // already been moved out.
    ComponentDefinition definition{
        .id = uniqueComponentDefinitionID(
            *state, ZentikWorkspaceService::slug(name ? *name : node->name, componentSlugFallback)),
        .name = givenName.empty() ? node->name + " Component" : givenName,
        .rootNode = std::move(nodes.front()),
        .descendants = std::vector<DesignNode>(std::make_move_iterator(nodes.begin() + 1),
                                               std::make_move_iterator(nodes.end())),
    };
    // Taken now, because the definition is moved into the store below.
    EditorComponentSummary summary{.id = definition.id, .name = definition.name};

    // A copy, since the edit that follows changes the live stores and the road needs the earlier
    // ones to record the change.
    const EditorSideStores before = state->stores;
    state.editSideStore(&EditorSideStores::components, [&definition](ComponentStore& store) {
        store.definitions.push_back(std::move(definition));
    });
    changes.recordSideStoreEdit(before);
    // No command is dispatched here, so the project is marked unsaved by hand, ahead of the
    // request to persist it.
    state.applyConnection(edited(state->connection, [&](EditorWorkspaceConnection& connection) {
        connection.hasUnpersistedDocumentChanges = true;
    }));
    changes.persistActiveDocumentIfAvailable();
    return summary;
}

std::optional<NodeID> insertComponentInstance(ComponentPlacementWriter state, EditRoad changes,
                                              const CanonicalText& definitionId, std::optional<Point> at) {
    // Points into the component store, so it is read only up to the dispatch.
    const ComponentDefinition* definition = state->stores.components[definitionId];
    // A point that is no number would reach the file, and every later save would fail.
    if (definition == nullptr || (at && !at->isFinite())) {
        return std::nullopt;
    }
    // Without any page the command refuses the literal parent, so nothing is dispatched.
    const NodeID parentId =
        state->focus.activePageId.value_or(firstPageOf(state->view.document).value_or(NodeID("page")));
    const EditorEdit edit = componentInstanceEdit(
        state->view.document, *definition, parentId,
        ComponentInstanceMarkers{.definitionId = definition->id.raw(),
                                 .instanceId = uniqueComponentInstanceID(*state, definition->id.raw())},
        at, positioningMode(state->view.document, parentId));
    // The edit lists the instance's root first. It is selected only after the dispatch, once the
    // node is in the document.
    const NodeID rootId = edit.selection->front();
    changes.dispatch(edit.change);
    state.applyFocus(edited(state->focus, [&rootId](EditorFocus& focus) { focus.selection.select(rootId); }));
    return rootId;
}

void detachSelectedComponentInstance(const EditorState& state, EditRoad changes) {
    // Only the primary node is detached, even when several are selected.
    if (const std::optional<NodeID> primary = state.focus.selection.primaryNodeId()) {
        detachComponentInstance(state, changes, *primary);
    }
}

void detachComponentInstance(const EditorState& state, EditRoad changes, const NodeID& id) {
    // No edit means there is nothing to detach, and the document gets no undo step.
    if (const std::optional<EditorEdit> edit = detachComponentInstanceEdit(state.view.document, id)) {
        changes.dispatch(edit->change);
    }
}

} // namespace zentik
