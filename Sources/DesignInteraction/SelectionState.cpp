#include "DesignInteraction/SelectionState.hpp"

#include "DesignDocument/PointedIDSet.hpp"

#include <algorithm>
#include <cstddef>

namespace zentik {

namespace {

// How many ids ahead the set is asked for the slot of the next.
constexpr std::size_t idLookAhead = 8;

} // namespace

// A set keeps a select-all of a large page linear.
SelectionState::SelectionState(const std::vector<NodeID>& selectedNodeIds) {
    // The ids are looked up where they lie, not copied.
    PointedIDSet seen;
    seen.reserve(selectedNodeIds.size());
    selectedNodeIds_.reserve(selectedNodeIds.size());
    for (std::size_t index = 0; index < selectedNodeIds.size(); ++index) {
        if (index + idLookAhead < selectedNodeIds.size()) {
            seen.prefetch(selectedNodeIds[index + idLookAhead]);
        }
        const NodeID& id = selectedNodeIds[index];
        if (seen.insert(&id).second) {
            selectedNodeIds_.push_back(id);
        }
    }
}

std::optional<NodeID> SelectionState::primaryNodeId() const {
    if (selectedNodeIds_.empty()) {
        return std::nullopt;
    }
    return selectedNodeIds_.back();
}

bool SelectionState::contains(const NodeID& id) const {
    return std::find(selectedNodeIds_.begin(), selectedNodeIds_.end(), id) != selectedNodeIds_.end();
}

void SelectionState::select(const NodeID& id) {
    selectedNodeIds_.assign(1, id);
}

void SelectionState::add(const NodeID& id) {
    if (!contains(id)) {
        selectedNodeIds_.push_back(id);
    }
}

void SelectionState::remove(const NodeID& id) {
    const auto found = std::find(selectedNodeIds_.begin(), selectedNodeIds_.end(), id);
    if (found != selectedNodeIds_.end()) {
        selectedNodeIds_.erase(found);
    }
}

void SelectionState::toggle(const NodeID& id) {
    const auto found = std::find(selectedNodeIds_.begin(), selectedNodeIds_.end(), id);
    if (found == selectedNodeIds_.end()) {
        selectedNodeIds_.push_back(id);
    } else {
        selectedNodeIds_.erase(found);
    }
}

} // namespace zentik
