/*
 * Turns the text of an export target into a node id by trying the id itself, then names in the
 * trees below the pages, then names in the whole table. The first hit wins, so a node stored under
 * that id hides any node merely named so. Names are compared as CanonicalText, not as raw strings.
 */
#include "DesignExporting/ExportTargets.hpp"

#include "DesignExporting/ZentikExportError.hpp"
#include "Platform/Text.hpp"

#include <optional>
#include <unordered_set>
#include <vector>

namespace zentik {

namespace {

bool hasName(const DesignNode& node, const CanonicalText& name) {
    return CanonicalText(node.name) == name;
}

// Iterative, and each id is entered once, so repeated or cyclic children lists end.
std::optional<NodeID> firstNamedInTrees(const DesignDocument& document, const CanonicalText& name) {
    std::unordered_set<NodeID> visited;
    std::vector<NodeID> pending(document.pages.rbegin(), document.pages.rend());
    while (!pending.empty()) {
        NodeID id = std::move(pending.back());
        pending.pop_back();
        const DesignNode* node = document.find(id);
        if (!node || !visited.insert(id).second) {
            continue;
        }
        if (hasName(*node, name)) {
            return id;
        }
        // Reversed, like the pages above, so that the first child is popped next and the first
        // match is the first in pre-order.
        pending.insert(pending.end(), node->children.rbegin(), node->children.rend());
    }
    return std::nullopt;
}

// Runs only after the trees gave no match, so a hit here is a node that the walk from the pages
// did not reach.
std::optional<NodeID> firstNamedInTable(const DesignDocument& document, const CanonicalText& name) {
    for (const auto& entry : document.nodesById) {
        if (hasName(*entry.value, name)) {
            return entry.key;
        }
    }
    return std::nullopt;
}

} // namespace

NodeID resolvedExportTarget(const DesignDocument& document, const NodeID& target) {
    if (document.contains(target)) {
        return target;
    }
    if (std::optional<NodeID> named = firstNamedInTrees(document, target.text())) {
        return *named;
    }
    if (std::optional<NodeID> named = firstNamedInTable(document, target.text())) {
        return *named;
    }
    throw ZentikExportError::missingNode(target);
}

} // namespace zentik
