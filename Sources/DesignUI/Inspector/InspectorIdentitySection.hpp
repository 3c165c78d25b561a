#pragma once

#include "DesignUI/Inspector/InspectorPanelSection.hpp"

namespace zentik {

class EditorSession;
class InspectorTextField;

// "Node": the primary node's name, renamed at every keystroke, and for a text node its text, written at every
// keystroke. Each accepted keystroke is one undo step; a refused one (an empty or blank name) is dropped and
// the node keeps its last accepted name.
class InspectorIdentitySection final : public InspectorPanelSection {
    Q_OBJECT

  public:
    explicit InspectorIdentitySection(EditorSession& session, QWidget* parent = nullptr);

    InspectorTextField& nameField() const noexcept { return *name_; }
    InspectorTextField& textField() const noexcept { return *text_; }

  protected:
    void arrangeRows(const DesignNode& node) override;

  private:
    EditorSession& session_;
    InspectorTextField* name_;
    InspectorTextField* text_;
};

} // namespace zentik
