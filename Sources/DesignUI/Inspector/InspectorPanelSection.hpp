#pragma once

#include "DesignDocument/DesignNode.hpp"
#include "DesignUI/Inspector/InspectorFormSection.hpp"

#include <optional>

namespace zentik {

// A section the inspector frame places in one of its slots. The frame keeps it made while hidden and, while
// it is shown, hands it the primary selected node at every change of the document, the selection or the
// workspace mode. Local state of a section (an import error, a picked page) lives as long as the section
// stays on screen: the frame calls `leaveScreen` when it hides the section, which resets it.
class InspectorPanelSection : public InspectorFormSection {
    Q_OBJECT

  public:
    using InspectorFormSection::InspectorFormSection;

    // Shows the section's rows for `node` and refreshes every control in it; when `node` is another node than
    // the one shown before, edits not yet committed are dropped.
    void showNode(const DesignNode& node);
    // The one reset hook, called before the section hides: drops edits not yet committed, forgets the shown
    // node and calls `resetLocalState`.
    void leaveScreen();

  protected:
    // Shows or hides the rows that depend on the node (the Text row of a text node, say).
    virtual void arrangeRows(const DesignNode& node);
    // Puts the section's local state back to its initial value; sections without local state keep none.
    virtual void resetLocalState();

  private:
    std::optional<NodeID> shownId_;
};

} // namespace zentik
