#include "DesignUI/Inspector/InspectorPanelSection.hpp"

namespace zentik {

void InspectorPanelSection::showNode(const DesignNode& node) {
    const bool subjectChanged = shownId_ != node.id;
    shownId_ = node.id;
    arrangeRows(node);
    refreshControls(subjectChanged);
}

void InspectorPanelSection::leaveScreen() {
    shownId_.reset();
    // Before the section hides: hiding moves the focus, and a field losing it would commit its edit to the
    // node now selected.
    refreshControls(true);
    resetLocalState();
}

void InspectorPanelSection::arrangeRows(const DesignNode& /*node*/) {}

void InspectorPanelSection::resetLocalState() {}

} // namespace zentik
