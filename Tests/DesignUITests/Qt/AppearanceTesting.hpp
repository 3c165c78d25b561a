#pragma once

#include "DesignUI/Inspector/InspectorAppearanceSection.hpp"
#include "DesignUI/Inspector/RightInspector.hpp"
#include "DesignUITests/Qt/InspectorTesting.hpp"

#include <utility>

namespace zentik::test_support {

// The inspector on the panel workspace with one node selected, its style set first, in an active window
// tall enough for the whole Appearance section.
class AppearanceOnPanelWorkspace : public InspectorOnPanelWorkspace {
  public:
    explicit AppearanceOnPanelWorkspace(const char* id, std::optional<StyleProperties> style = std::nullopt) {
        host.resize(300, 1400);
        select({id});
        if (style) {
            session().updateSelectedStyle(*style);
            settle();
        }
    }

    InspectorAppearanceSection& section() const {
        return static_cast<InspectorAppearanceSection&>(*inspector->section(InspectorSlot::appearance));
    }
    StyleProperties style() { return session().selectedNode()->authored.style; }
};

// A style with no paints and no shadow, the defaults otherwise.
inline StyleProperties plainStyle(std::optional<Paint> fill = std::nullopt,
                                  std::optional<Paint> stroke = std::nullopt) {
    StyleProperties style;
    style.fill = std::move(fill);
    style.stroke = std::move(stroke);
    return style;
}

} // namespace zentik::test_support
