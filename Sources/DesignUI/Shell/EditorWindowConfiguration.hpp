#pragma once

#include <QSize>
#include <QString>

#include <string>

class QWidget;

namespace zentik {

// The smallest content an editor window may shrink to.
inline constexpr QSize editorWindowMinimumContentSize{980, 640};

// Styles an editor window: minimum content size 980 × 640 (a main window's central widget; its menu bar comes
// on top), no maximum, and no toolbar (a main window's toolbars are removed). The window manager keeps its
// decorations; the window's own title band is the top of its content. Running it again sets every value
// again. The title is the document's (editorWindowTitle), which the window's root view keeps.
void configureEditorWindow(QWidget& window);

// The window's title for the document title, as the title band shows it: on one line. A "[*]" in it stays
// text rather than Qt's placeholder for the modified mark.
QString editorWindowTitle(const std::string& documentTitle);

} // namespace zentik
