#pragma once

#include <QSize>

class QWidget;

namespace zentik {

// Styles an editor window. The window manager keeps its decorations; the window's own title band is the top
// of its content. Running it again sets every value again.
class EditorMacWindowConfigurator {
  public:
    static constexpr QSize minimumContentSize{980, 640};

    // Minimum content size 980 × 640, no maximum, an empty title, and no toolbar (a main window's toolbars
    // are removed).
    static void configure(QWidget& window);
};

} // namespace zentik
