#pragma once

#include "DesignFoundation/Identifiers.hpp"

#include <optional>
#include <vector>

namespace zentik {

// The selected nodes in the order they were selected; the last one is the primary node. No id occurs twice.
class SelectionState {
  public:
    SelectionState() = default;
    // Repeats are dropped: each id stays at its first place.
    explicit SelectionState(const std::vector<NodeID>& selectedNodeIds);

    const std::vector<NodeID>& selectedNodeIds() const noexcept { return selectedNodeIds_; }
    // The last selected id; none when nothing is selected.
    std::optional<NodeID> primaryNodeId() const;
    bool isEmpty() const noexcept { return selectedNodeIds_.empty(); }
    bool contains(const NodeID& id) const;

    // The selection becomes this one id.
    void select(const NodeID& id);
    // Appends an id not yet selected; a selected id keeps its place.
    void add(const NodeID& id);
    // Removes the id if selected; the others keep their order.
    void remove(const NodeID& id);
    // Removes a selected id, otherwise appends it as the primary node.
    void toggle(const NodeID& id);
    void clear() noexcept { selectedNodeIds_.clear(); }

    friend bool operator==(const SelectionState&, const SelectionState&) = default;

  private:
    std::vector<NodeID> selectedNodeIds_;
};

} // namespace zentik
