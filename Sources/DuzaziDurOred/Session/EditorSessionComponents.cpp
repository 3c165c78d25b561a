/*
 * Builds component definitions from a selected subtree, inserts instances of them into the
 * document, and detaches those instances again. Definitions sit in the side stores, so creating
 * one records a side-store edit and starts the save itself, while inserting and detaching go
 * through dispatch, which does both for document edits. The link from a node to its definition is
 * text in the node's userInfo; the selection queries and the search for a free instance id both
 * read it there. The id helpers look only at the current state, so an id they return is free only
 * until the state changes.
 */
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "DuzaziDurOred/Session/EditorStateQueries.hpp"
#include "DuzaziDurOred/Session/EditorStateWrites.hpp"

#include "DesignCommands/CommandChecks.hpp"
#include "DesignCommands/EditorCommand.hpp"
#include "DesignCommands/NodeLifecycleCommands.hpp"
#include "DuzaziDurOred/Session/CanvasMoveRules.hpp"
#include "DuzaziDurOred/Session/ComponentEdits.hpp"
#include "DuzaziDurOred/Session/NewNodeEdits.hpp"
#include "DuzaziDurOred/Session/SubtreeNodes.hpp"
#include "Platform/FirstFreeNumberedText.hpp"

#include <iterator>
#include <set>
#include <string>

namespace zentik {

namespace {

// What a slug of nothing becomes, as for image assets.
constexpr std::string_view componentSlugFallback = "image";

// Null when the node lacks the key. The callers in this file copy the text out at once rather than
// keep the pointer.
const std::string* componentMarkerOf(const DesignNode& node, std::string_view key) {
    return node.metadata.userInfo.find(CanonicalText(key));
}

// The marker `key` of the selection's primary node; none without one.
std::optional<std::string> componentMarkerOfPrimary(const SelectionState& selection,
                                                    const DesignDocument& document, std::string_view key) {
    // Each step can come up empty: nothing selected, a primary id the document does not hold, or a
    // node without the marker. All three give none.
    const std::optional<NodeID> primary = selection.primaryNodeId();
    const DesignNode* node = primary ? document.find(*primary) : nullptr;
    const std::string* marker = node ? componentMarkerOf(*node, key) : nullptr;
    return marker ? std::optional<std::string>(*marker) : std::nullopt;
}

} // namespace

// Copies only id and name, so a list of components can be shown without copying the stored
// subtrees.
std::vector<EditorComponentSummary> EditorSession::componentSummaries() const {
    std::vector<EditorComponentSummary> summaries;
    summaries.reserve(state_->stores.components.definitions.size());
    for (const ComponentDefinition& definition : state_->stores.components.definitions) {
        summaries.push_back(EditorComponentSummary{.id = definition.id, .name = definition.name});
    }
    return summaries;
}

std::optional<std::string> EditorSession::selectedComponentDefinitionId() const {
    return componentMarkerOfPrimary(state_->focus.selection, state_->view.document,
                                    ComponentInstanceMarkers::definitionIdKey);
}

std::optional<std::string> EditorSession::selectedComponentInstanceId() const {
    return componentMarkerOfPrimary(state_->focus.selection, state_->view.document,
                                    ComponentInstanceMarkers::instanceIdKey);
}

// Needs exactly one selected node that is not a page; otherwise it returns none and changes
// nothing. The new definition is a copy, and the selected node itself stays in the document as it
// was.
std::optional<EditorComponentSummary>
EditorSession::createComponentFromSelection(const std::optional<std::string>& name) {
    const std::vector<NodeID>& selected = state_->focus.selection.selectedNodeIds();
    const DesignNode* node = selected.size() == 1 ? state_->view.document.find(selected.front()) : nullptr;
    if (node == nullptr || node->type == NodeType::page) {
        return std::nullopt;
    }
    // Checked before any state is touched, so a refused name leaves the stores unchanged.
    if (name) {
        requireUTF8Text(*name, node->id);
    }

    std::vector<DesignNode> nodes = componentSubtree(*state_, node->id);
    const std::string givenName = name ? trimmed(*name) : std::string();
    // The id comes from the slug of the given name or, without one, of the node's name; "
    // Component" goes into the display name only. For an unnamed component made from a node
    // "Card", the name is "Card Component" and the id starts from the slug of "Card". The first
    // node of the subtree becomes the root and the rest become descendants.
    ComponentDefinition definition{
        .id = uniqueComponentDefinitionID(
            *state_, ZentikWorkspaceService::slug(name ? *name : node->name, componentSlugFallback)),
        .name = givenName.empty() ? node->name + " Component" : givenName,
        .rootNode = std::move(nodes.front()),
        .descendants = std::vector<DesignNode>(std::make_move_iterator(nodes.begin() + 1),
                                               std::make_move_iterator(nodes.end())),
    };
    // Copied now because the definition is moved into the store below.
    EditorComponentSummary summary{.id = definition.id, .name = definition.name};

    // Taken before the push: the history entry needs the stores as they were.
    const EditorSideStores before = state_->stores;
    state_.editSideStore(&EditorSideStores::components, [&definition](ComponentStore& store) {
        store.definitions.push_back(std::move(definition));
    });
    changes_.recordSideStoreEdit(before);
    // No document command runs here, so finishDocumentChange is not reached and the unsaved flag
    // has to be raised by hand before the save.
    state_.applyConnection(edited(state_->connection, [&](EditorWorkspaceConnection& connection) {
        connection.hasUnpersistedDocumentChanges = true;
    }));
    changes_.persistActiveDocumentIfAvailable();
    return summary;
}

std::optional<NodeID> EditorSession::insertComponentInstance(const CanonicalText& definitionId,
                                                             std::optional<Point> at) {
    const ComponentDefinition* definition = state_->stores.components[definitionId];
    // A point that is no number would reach the file, and every later save would fail.
    if (definition == nullptr || (at && !at->isFinite())) {
        return std::nullopt;
    }
    // Without any page the command refuses the literal parent, so nothing is dispatched.
    const NodeID parentId =
        state_->focus.activePageId.value_or(firstPageOf(state_->view.document).value_or(NodeID("page")));
    const EditorEdit edit = componentInstanceEdit(
        state_->view.document, *definition, parentId,
        ComponentInstanceMarkers{.definitionId = definition->id.raw(),
                                 .instanceId = uniqueComponentInstanceID(*state_, definition->id.raw())},
        at, positioningMode(state_->view.document, parentId));
    // The first id in the edit's selection is the root of the new instance. It is copied, then
    // selected only after the dispatch, once the document holds that node.
    const NodeID rootId = edit.selection->front();
    dispatch(edit.change);
    state_.applyFocus(
        edited(state_->focus, [&rootId](EditorFocus& focus) { focus.selection.select(rootId); }));
    return rootId;
}

void EditorSession::detachSelectedComponentInstance() {
    // Does nothing without a primary node; other selected instances are left alone.
    if (const std::optional<NodeID> primary = state_->focus.selection.primaryNodeId()) {
        detachComponentInstance(*primary);
    }
}

void EditorSession::detachComponentInstance(const NodeID& id) {
    // No edit means nothing to detach, so neither the history nor the unsaved flag changes.
    if (const std::optional<EditorEdit> edit = detachComponentInstanceEdit(state_->view.document, id)) {
        dispatch(edit->change);
    }
}

// Candidates are compared as CanonicalText, the same form the store is looked up by, so an id
// counted as free here is also not found by a lookup.
CanonicalText uniqueComponentDefinitionID(const EditorState& state, std::string_view base) {
    return CanonicalText(firstFreeNumberedText(base, [&state](const std::string& candidate) {
        return state.stores.components[CanonicalText(candidate)] != nullptr;
    }));
}

std::string uniqueComponentInstanceID(const EditorState& state, std::string_view definitionId) {
    // Collected in one pass, so each candidate is tested against the set instead of walking all
    // nodes again. Nodes with the same marker collapse into one entry. For a definition "card" the
    // numbering starts from "card-instance".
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
    // These are copies, so clearing the parent below does not move the node in the document. The
    // root's parent lies outside the copied subtree, and keeping its id would leave a link to a
    // node the definition does not contain.
    std::vector<DesignNode> nodes = subtreeNodes(rootId, state.view.document);
    if (!nodes.empty()) {
        nodes.front().parentId.reset();
    }
    return nodes;
}

} // namespace zentik
