#pragma once

#include "DesignUI/Inspector/InspectorAnimationSection.hpp"
#include "DesignUITests/Qt/InspectorTesting.hpp"

#include <QScrollArea>

#include <string>
#include <vector>

namespace zentik::test_support {

// The inspector on the panel workspace in the animate workspace, shown in an active window.
class AnimationInspector : public InspectorOnPanelWorkspace {
  public:
    AnimationInspector() {
        session().switchWorkspace(EditorWorkspaceMode::animate);
        host.resize(320, 900);
    }

    InspectorAnimationSection& section() const {
        return static_cast<InspectorAnimationSection&>(*inspector->section(InspectorSlot::animation));
    }
    // The selected animation, none when there is none.
    std::optional<EditorAnimationSummary> selected() { return session().selectedAnimationSummary(); }
    // Scrolls the inspector so that the widget is on screen, where pointer events reach it.
    void reveal(QWidget& widget) {
        inspector->scrollArea().ensureWidgetVisible(&widget, 0, 0);
        settle();
    }
    // Removes an animation of the fixture, so a page starts without page-enter animations.
    void removeAnimation(const char* id) {
        session().selectAnimation(AnimationID(id));
        session().deleteSelectedAnimation();
        settle();
    }
};

} // namespace zentik::test_support
