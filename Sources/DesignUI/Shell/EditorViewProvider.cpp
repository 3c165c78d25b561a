#include "DesignUI/Shell/EditorViewProvider.hpp"

#include "DesignUI/Panels/WorkPanelContent.hpp"
#include "DesignUI/Panels/WorkPanelTitlebar.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"

#include <QPainter>

namespace zentik {

PlainColumnSurface::PlainColumnSurface(ThemeRole role, const DesignEditorTheme& theme, QWidget* parent)
    : QWidget(parent), role_(role), theme_(theme) {}

void PlainColumnSurface::setTheme(const DesignEditorTheme& theme) {
    theme_ = theme;
    update();
}

void PlainColumnSurface::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(theme_.color(role_)));
}

QWidget* PlainEditorViewProvider::makeLeftSidebar(EditorSession& /*session*/, SessionBridge& /*bridge*/,
                                                  const DesignEditorTheme& theme, QWidget* parent) const {
    return new PlainColumnSurface(ThemeRole::leftColumnSurface, theme, parent);
}

QWidget* PlainEditorViewProvider::makeCanvasStage(EditorSession& /*session*/, SessionBridge& /*bridge*/,
                                                  const DesignEditorTheme& theme,
                                                  CanvasStageCallbacks /*callbacks*/, QWidget* parent) const {
    return new PlainColumnSurface(ThemeRole::canvasBackground, theme, parent);
}

QWidget* PlainEditorViewProvider::makeWorkPanelTitlebar(EditorSession& /*session*/, SessionBridge& bridge,
                                                        const DesignEditorTheme& theme,
                                                        QWidget* parent) const {
    return new WorkPanelTitlebar(bridge, theme, parent);
}

QWidget* PlainEditorViewProvider::makeWorkPanelContent(EditorSession& /*session*/, SessionBridge& bridge,
                                                       const DesignEditorTheme& theme,
                                                       QWidget* parent) const {
    return new WorkPanelContent(bridge, theme, parent);
}

} // namespace zentik
