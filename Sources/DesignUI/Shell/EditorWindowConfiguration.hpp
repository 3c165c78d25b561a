#pragma once

#include <QSize>

class QWidget;

namespace zentik {

// The smallest content an editor window may shrink to.
inline constexpr QSize editorWindowMinimumContentSize{980, 640};

// Styles an editor window: minimum content size 980 × 640, no maximum, an empty title, and no toolbar (a main
// window's toolbars are removed). The window manager keeps its decorations; the window's own title band is
// the top of its content. Running it again sets every value again.
void configureEditorWindow(QWidget& window);

} // namespace zentik
