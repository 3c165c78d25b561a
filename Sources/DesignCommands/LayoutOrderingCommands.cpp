/*
 * Changes a node's layout and its place among siblings, pages or parents. Each apply runs validate
 * again on the document it is given, since an index or parent link that held in one document may
 * not hold in another. Edits to a single node go through a helper that closes with the integrity
 * check; page order is changed in the document's own list, and a move between parents is handed to
 * the document. The inverses look up the old layout, order or place in `before`, so they need the
 * document as it was ahead of apply.
 */
#include "DesignCommands/LayoutOrderingCommands.hpp"

#include "DesignCommands/CommandChecks.hpp"
#include "DesignCommands/CommandErrors.hpp"
#include "DesignCommands/PropertyRules.hpp"
#include "DesignCommands/TreeMoves.hpp"

#include <optional>
#include <string>
#include <unordered_set>
#include <utility>

namespace zentik {

namespace {

bool lists(const std::vector<NodeID>& ids, const NodeID& id) {
    return firstIndexOf(ids, id).has_value();
}

// A page given a fixed length of 0 or less would have no area to draw, and every workspace check would fail
// on it from then on.
bool leavesPageWithoutArea(const DesignNode& node, const LayoutValues& changed) {
    // A width or height that is not being changed is empty in `changed`, so a stored length does
    // not block edits to other fields. Other node types are not held to this rule.
    return node.type == NodeType::page && ((changed.width && !isPositivePageLength(*changed.width)) ||
                                           (changed.height && !isPositivePageLength(*changed.height)));
}

// An in-flow node inside a row or column is placed by its parent, so it may not carry a position of its own.
bool hasPositionInFlow(const DesignDocument& document, const DesignNode& node,
                       const LayoutProperties& layout) {
    if (layout.positioning != PositioningMode::inFlow || !node.parentId) {
        return false;
    }
    // A parent id that leads to no node counts as no conflict here.
    const DesignNode* parent = document.find(*node.parentId);
    return parent != nullptr && isRowOrColumn(parent->authored.layout.direction) && (layout.x || layout.y);
}

std::unordered_set<NodeID> idSet(const std::vector<NodeID>& ids) {
    return std::unordered_set<NodeID>(ids.begin(), ids.end());
}

} // namespace

void UpdateLayoutCommand::validate(const DesignDocument& document) const {
    const DesignNode& node = existingNode(document, nodeId);
    if (hasPositionInFlow(document, node, layout)) {
        throw CommandError::invalidNodeType(nodeId);
    }
    // Only what changes is judged: a stored value outside the rules may stay while other fields are edited.
    const LayoutValues changed = changedLayoutValues(layout, node.authored.layout);
    // A negative or NaN gap or padding side keeps the command's own refusal, ahead of the general checks.
    if (layoutValuesProblem(spacingValues(changed))) {
        throw CommandError::invalidNodeType(nodeId);
    }
    // Looks at the full new layout, unlike the checks on either side, which see only the changed
    // values.
    requireFiniteNumbers(layout.isFinite(), nodeId);
    // Has to precede the general check to keep its own error: a page whose width goes from 400 to
    // 0 is reported as pageSizeNotPositive, not as invalidLayout.
    if (leavesPageWithoutArea(node, changed)) {
        throw CommandError::pageSizeNotPositive(nodeId);
    }
    if (std::optional<std::string> problem = layoutValuesProblem(changed)) {
        throw CommandError::invalidLayout(nodeId, std::move(*problem));
    }
}

void UpdateLayoutCommand::apply(DesignDocument& document) const {
    validate(document);
    editNodeThenCheck(document, nodeId, [this](DesignNode& node) { node.authored.layout = layout; });
}

AnyEditorCommand UpdateLayoutCommand::inverse(const DesignDocument& before, const DesignDocument&) const {
    const DesignNode* node = before.find(nodeId);
    if (node == nullptr) {
        throw CommandError::staleCommand(label());
    }
    return UpdateLayoutCommand(nodeId, node->authored.layout);
}

void ReorderNodeCommand::validate(const DesignDocument& document) const {
    const DesignNode& node = existingNode(document, nodeId);
    const DesignNode& parent = existingParent(document, parentId);
    // Both directions of the link must agree: the node names this parent, and the parent lists the
    // node.
    if (!node.parentId || !(*node.parentId == parentId) || !lists(parent.children, nodeId)) {
        throw CommandError::invalidParent(parentId);
    }
    // The count still includes the node itself. With A, B, C, D the valid places are 0 to 3;
    // moving A to 3 first leaves B, C, D, and place 3 is then the end of that list.
    if (!isPlaceIndex(toIndex, parent.children.size())) {
        throw CommandError::invalidIndex(toIndex);
    }
}

void ReorderNodeCommand::apply(DesignDocument& document) const {
    validate(document);
    // Only the parent's list is edited; the node keeps the same parent, so its own link stays
    // right.
    editNodeThenCheck(document, parentId,
                      [this](DesignNode& parent) { moveToPlace(parent.children, nodeId, toIndex); });
}

AnyEditorCommand ReorderNodeCommand::inverse(const DesignDocument& before, const DesignDocument&) const {
    const DesignNode* parent = before.find(parentId);
    // The old index can be used unshifted because toIndex means the final place. If B moved from 1
    // to 2 in A, B, C, giving A, C, B, then taking B out and putting it at 1 gives A, B, C again.
    const auto place = parent != nullptr ? firstIndexOf(parent->children, nodeId) : std::nullopt;
    if (!place) {
        throw CommandError::staleCommand(label());
    }
    return ReorderNodeCommand(nodeId, parentId, *place);
}

void ReorderSiblingsCommand::validate(const DesignDocument& document) const {
    const DesignNode& parent = existingParent(document, parentId);
    // Neither test is enough alone. A, A, B has the length of A, B, C but a different set, while
    // A, B, B has the set of A, B but a different length.
    if (children.size() != parent.children.size() || idSet(children) != idSet(parent.children)) {
        throw CommandError::invalidParent(parentId);
    }
}

void ReorderSiblingsCommand::apply(DesignDocument& document) const {
    validate(document);
    editNodeThenCheck(document, parentId, [this](DesignNode& parent) { parent.children = children; });
}

AnyEditorCommand ReorderSiblingsCommand::inverse(const DesignDocument& before, const DesignDocument&) const {
    const DesignNode* parent = before.find(parentId);
    if (parent == nullptr) {
        throw CommandError::staleCommand(label());
    }
    return ReorderSiblingsCommand(parentId, parent->children);
}

void ReorderPageCommand::validate(const DesignDocument& document) const {
    const DesignNode& page = existingNode(document, pageId);
    if (page.type != NodeType::page || !lists(document.pages, pageId)) {
        throw CommandError::invalidNodeType(pageId);
    }
    if (!isPlaceIndex(toIndex, document.pages.size())) {
        throw CommandError::invalidIndex(toIndex);
    }
}

void ReorderPageCommand::apply(DesignDocument& document) const {
    validate(document);
    moveToPlace(document.pages, pageId, toIndex);
    // The page list belongs to the document and not to a node, so the node helper does not fit and
    // the check is called directly.
    document.validateTreeIntegrity();
}

AnyEditorCommand ReorderPageCommand::inverse(const DesignDocument& before, const DesignDocument&) const {
    const auto place = firstIndexOf(before.pages, pageId);
    if (!place) {
        throw CommandError::staleCommand(label());
    }
    return ReorderPageCommand(pageId, *place);
}

void ReparentNodeCommand::validate(const DesignDocument& document) const {
    const DesignNode& node = existingNode(document, nodeId);
    const DesignNode& target = existingParent(document, toParentId);
    if (node.type == NodeType::page) {
        throw CommandError::invalidNodeType(nodeId);
    }
    // The target is tested as the possible descendant of the moved node; a node put below its own
    // descendant would form a loop cut off from the rest of the tree.
    if (target.type == NodeType::text || isDescendant(toParentId, nodeId, document)) {
        throw CommandError::invalidParent(toParentId);
    }
    // Within the same parent the node's own entry is not a place of its own.
    const bool sameParent = node.parentId && *node.parentId == toParentId;
    // For a target with 3 children the highest index is 3 when the node comes from elsewhere, and
    // 2 when it is already one of them. The subtraction is signed, so an empty list would give -1
    // and not wrap round to a huge number.
    const std::int64_t limit = static_cast<std::int64_t>(target.children.size()) - (sameParent ? 1 : 0);
    if (!isWithinLimit(index, limit)) {
        throw CommandError::invalidIndex(index);
    }
}

void ReparentNodeCommand::apply(DesignDocument& document) const {
    validate(document);
    const DesignNode* node = document.find(nodeId);
    // validate does not ask for a parent, so a node without one is refused here, before anything
    // is moved.
    if (node == nullptr || !node->parentId) {
        throw CommandError::invalidNodeType(nodeId);
    }
    document.moveNode(nodeId, toParentId, index);
}

AnyEditorCommand ReparentNodeCommand::inverse(const DesignDocument& before, const DesignDocument&) const {
    const DesignNode* node = before.find(nodeId);
    // The old parent is read from `before`, as the command itself stores only the new one.
    const DesignNode* parent = node != nullptr && node->parentId ? before.find(*node->parentId) : nullptr;
    const auto place = parent != nullptr ? firstIndexOf(parent->children, nodeId) : std::nullopt;
    if (!place) {
        throw CommandError::staleCommand(label());
    }
    // A value in `place` implies that the node, its parent id and the parent were all found, so
    // both dereferences rely on the throw above.
    return ReparentNodeCommand(nodeId, *node->parentId, *place);
}

} // namespace zentik
