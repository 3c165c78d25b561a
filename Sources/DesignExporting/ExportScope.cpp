#include "DesignExporting/ExportScope.hpp"

#include "DesignExporting/ExportTargets.hpp"
#include "DesignExporting/ZentikExportError.hpp"
#include "Platform/EnumText.hpp"

#include <algorithm>
#include <optional>
#include <type_traits>
#include <variant>

namespace zentik {

namespace {

bool hasNoVectorGeometry(NodeType type) noexcept {
    return type == NodeType::path || type == NodeType::icon || type == NodeType::svg;
}

std::string vectorGeometryWarning(const NodeID& id, NodeType type) {
    return "node '" + id.rawValue() + "' has type " + std::string(toText(type)) +
           ", which has no persisted vector geometry to export yet.";
}

Rect unionOf(const Rect& lhs, const Rect& rhs) {
    const double left = std::min(lhs.minX(), rhs.minX());
    const double top = std::min(lhs.minY(), rhs.minY());
    const double right = std::max(lhs.maxX(), rhs.maxX());
    const double bottom = std::max(lhs.maxY(), rhs.maxY());
    return {left, top, right - left, bottom - top};
}

// The frame a node adds to a `nodes` union, if any.
std::optional<Rect> unionFrame(const DesignNode& node, const NodeID& id, const ResolvedLayout& layout) {
    const ResolvedNodeLayout* entry = layout[id];
    if (node.authored.isHidden || !entry) {
        return std::nullopt;
    }
    const Rect& frame = entry->globalFrame;
    if (!(frame.width > 0 && frame.height > 0)) {
        return std::nullopt;
    }
    return frame;
}

std::vector<NodeID> resolvedTargets(const DesignDocument& document, const ZentikExportScope& scope) {
    return std::visit(
        [&document](const auto& targets) {
            std::vector<NodeID> resolved;
            if constexpr (std::is_same_v<std::decay_t<decltype(targets)>, ZentikExportScope::Nodes>) {
                for (const NodeID& target : targets.ids) {
                    resolved.push_back(resolvedExportTarget(document, target));
                }
            } else {
                resolved.push_back(resolvedExportTarget(document, targets.id));
            }
            return resolved;
        },
        scope.value);
}

} // namespace

std::vector<NodeID> exportSubtree(const DesignDocument& document, const NodeID& root) {
    std::vector<NodeID> subtree;
    std::unordered_set<NodeID> visited;
    std::vector<NodeID> pending{root};
    while (!pending.empty()) {
        NodeID id = std::move(pending.back());
        pending.pop_back();
        const DesignNode* node = document.find(id);
        if (!node || !visited.insert(id).second) {
            continue;
        }
        pending.insert(pending.end(), node->children.rbegin(), node->children.rend());
        subtree.push_back(std::move(id));
    }
    return subtree;
}

ExportSelection selectExportScope(const DesignDocument& document, const ResolvedLayout& layout,
                                  const ZentikExportScope& scope) {
    const bool isNodes = std::holds_alternative<ZentikExportScope::Nodes>(scope.value);
    const std::vector<NodeID> targets = resolvedTargets(document, scope);
    ExportSelection selection;
    if (!isNodes) {
        const ResolvedNodeLayout* entry = layout[targets.front()];
        if (!entry) {
            throw ZentikExportError::missingLayout(targets.front());
        }
        selection.area = entry->globalFrame;
    }
    if (targets.empty()) {
        throw ZentikExportError::emptyScope();
    }
    std::optional<Rect> united;
    for (const NodeID& target : targets) {
        for (NodeID& id : exportSubtree(document, target)) {
            const DesignNode& node = *document.find(id);
            if (hasNoVectorGeometry(node.type)) {
                selection.warnings.push_back(vectorGeometryWarning(id, node.type));
            }
            if (isNodes) {
                if (const std::optional<Rect> frame = unionFrame(node, id, layout)) {
                    united = united ? unionOf(*united, *frame) : *frame;
                }
            }
            selection.includedNodes.insert(std::move(id));
        }
    }
    if (isNodes) {
        if (!united) {
            throw ZentikExportError::emptyScope();
        }
        selection.area = *united;
    }
    if (!(selection.area.width > 0 && selection.area.height > 0)) {
        throw ZentikExportError::emptyScope();
    }
    return selection;
}

} // namespace zentik
