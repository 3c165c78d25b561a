/*
 * Settles an export's area, node set and warnings before drawing. The scope's targets are resolved
 * to ids, then one SubtreeWalks object walks each target's subtree while the visitor gathers
 * warnings and, for a `nodes` scope, the union of frames. The walks add to one set of included
 * flags, which moves into the returned IncludedNodes, but each walk keeps its own record of what
 * it has entered. The flags are indexed by the node table's entry numbers, so the numbering
 * travels with them.
 */
#include "DesignExporting/ExportScope.hpp"

#include "DesignExporting/ExportTargets.hpp"
#include "DesignExporting/ZentikExportError.hpp"
#include "Platform/EnumText.hpp"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <type_traits>
#include <utility>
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
    // Only the node's own flag counts: the walk goes on below hidden nodes, so a visible child of
    // a hidden parent still adds its frame.
    if (node.authored.isHidden || !entry) {
        return std::nullopt;
    }
    const Rect& frame = entry->globalFrame;
    // Negated so that a NaN side is refused too; testing for `<= 0` would let it into the union.
    if (!(frame.width > 0 && frame.height > 0)) {
        return std::nullopt;
    }
    return frame;
}

// Keeps the order and any duplicates. A `nodes` scope without ids gives an empty list; the other
// kinds give exactly one target or throw.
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

// Pre-order walks of subtrees over the node table's entry numbers. Each walk enters every entry once (at its
// first place), so repeated or cyclic children lists end; equal ids find the same entry, so the entry stands
// for the id. Every entry entered by any walk is included.
class SubtreeWalks {
  public:
    explicit SubtreeWalks(const NodeTable& table)
        : numbering_(table), included_(table.size(), false), enteredInWalk_(table.size(), 0) {}

    // Hands each id found, as its parent lists it, and its node to `visit`. An id that names no node is left
    // out and ends the walk there.
    template <class Visit> void walk(const NodeID& root, Visit&& visit) {
        // A new number makes every entry count as not yet entered without clearing the vector. The
        // entries start at 0, which no walk uses.
        ++walkNumber_;
        // Holds pointers to `root` and into the children lists instead of copied ids, so `visit`
        // must not change those lists.
        std::vector<const NodeID*> pending{&root};
        while (!pending.empty()) {
            const NodeID& id = *pending.back();
            pending.pop_back();
            const NodeTable::Numbering::Found found = numbering_.find(id);
            // Tested when an id is popped, not when it is pushed. With root's children a, x and
            // a's child x, the x below a is popped first and visited there; the one pushed earlier
            // by root is then skipped.
            if (found.entry == nullptr || enteredInWalk_[found.number] == walkNumber_) {
                continue;
            }
            enteredInWalk_[found.number] = walkNumber_;
            included_[found.number] = true;
            const DesignNode& node = *found.entry->value;
            // Pushed last to first, so that the first child is on top of the stack and its whole
            // subtree comes before the second child.
            for (auto child = node.children.rbegin(); child != node.children.rend(); ++child) {
                pending.push_back(&*child);
            }
            visit(id, node);
        }
    }

    // Moves the flags out, so it can be called only on an expiring object, after the last walk.
    IncludedNodes includedNodes() && { return IncludedNodes(numbering_, std::move(included_)); }

  private:
    NodeTable::Numbering numbering_;
    std::vector<bool> included_;
    // The number of the last walk that entered each entry; walks are numbered from 1.
    std::vector<std::size_t> enteredInWalk_;
    std::size_t walkNumber_ = 0;
};

} // namespace

// The flags must have been filled by the entry numbers of this same numbering, because `contains`
// uses a found number directly as their index.
IncludedNodes::IncludedNodes(NodeTable::Numbering numbering, std::vector<bool> included)
    : numbering_(numbering), included_(std::move(included)) {}

bool IncludedNodes::contains(const NodeID& id) const {
    const NodeTable::Numbering::Found found = numbering_.find(id);
    return found.entry != nullptr && included_[found.number];
}

std::vector<NodeID> exportSubtree(const DesignDocument& document, const NodeID& root) {
    std::vector<NodeID> subtree;
    SubtreeWalks(document.nodesById).walk(root, [&subtree](const NodeID& id, const DesignNode&) {
        subtree.push_back(id);
    });
    return subtree;
}

ExportSelection selectExportScope(const DesignDocument& document, const ResolvedLayout& layout,
                                  const ZentikExportScope& scope) {
    const bool isNodes = std::holds_alternative<ZentikExportScope::Nodes>(scope.value);
    const std::vector<NodeID> targets = resolvedTargets(document, scope);
    Rect area;
    // A `page` or `node` scope always has one target here, so front() is valid; the emptiness test
    // below can fail only for `nodes`.
    if (!isNodes) {
        const ResolvedNodeLayout* entry = layout[targets.front()];
        if (!entry) {
            throw ZentikExportError::missingLayout(targets.front());
        }
        area = entry->globalFrame;
    }
    if (targets.empty()) {
        throw ZentikExportError::emptyScope();
    }
    std::vector<std::string> warnings;
    std::optional<Rect> united;
    // Shared by all targets so that their flags add up. A node below two targets is visited by
    // both walks, which repeats its warning but leaves the union as it was.
    SubtreeWalks walks(document.nodesById);
    for (const NodeID& target : targets) {
        walks.walk(target, [&](const NodeID& id, const DesignNode& node) {
            if (hasNoVectorGeometry(node.type)) {
                warnings.push_back(vectorGeometryWarning(id, node.type));
            }
            if (isNodes) {
                if (const std::optional<Rect> frame = unionFrame(node, id, layout)) {
                    united = united ? unionOf(*united, *frame) : *frame;
                }
            }
        });
    }
    if (isNodes) {
        if (!united) {
            throw ZentikExportError::emptyScope();
        }
        area = *united;
    }
    // Matters for a single target, whose frame has not been checked yet; a NaN side fails here as
    // well.
    if (!(area.width > 0 && area.height > 0)) {
        throw ZentikExportError::emptyScope();
    }
    return ExportSelection{area, std::move(walks).includedNodes(), std::move(warnings)};
}

} // namespace zentik
