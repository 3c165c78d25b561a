/*
 * Builds the inspector's section list from the selection and the workspace mode.
 */
#include "DesignUI/Inspector/InspectorSlots.hpp"

namespace zentik {

std::vector<InspectorSlot> shownInspectorSlots(std::size_t selectedIdCount, NodeType primaryType,
                                               EditorWorkspaceMode mode) {
    std::vector<InspectorSlot> slots;
    if (selectedIdCount >= 2) {
        slots.push_back(InspectorSlot::arrange);
    }
    // Push order is display order, so a new slot belongs at its place in this sequence. Two ids,
    // an image primary and prototype mode give arrange, these four, image, prototype.
    slots.insert(slots.end(), {InspectorSlot::node, InspectorSlot::components, InspectorSlot::layout,
                               InspectorSlot::appearance});
    if (primaryType == NodeType::image) {
        slots.push_back(InspectorSlot::image);
    }
    if (mode == EditorWorkspaceMode::prototype) {
        slots.push_back(InspectorSlot::prototype);
    }
    if (mode == EditorWorkspaceMode::animate) {
        slots.push_back(InspectorSlot::animation);
    }
    return slots;
}

} // namespace zentik
