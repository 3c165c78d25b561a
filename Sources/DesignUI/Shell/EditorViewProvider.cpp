#include "DesignUI/Shell/EditorViewProvider.hpp"

#include "DesignUI/Canvas/CanvasPrecisionOverlaysPreference.hpp"
#include "DesignUI/Canvas/CanvasStage.hpp"
#include "DesignUI/Canvas/RemoteImages.hpp"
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

PlainEditorViewProvider::PlainEditorViewProvider()
    : precisionOverlays_(
          std::make_shared<CanvasPrecisionOverlaysPreference>(DefaultsStore(DefaultsStore::userFolder()))) {}

QWidget* PlainEditorViewProvider::makeLeftSidebar(EditorSession& /*session*/, SessionBridge& /*bridge*/,
                                                  const DesignEditorTheme& theme, QWidget* parent) const {
    return new PlainColumnSurface(ThemeRole::leftColumnSurface, theme, parent);
}

QWidget* PlainEditorViewProvider::makeCanvasStage(EditorSession& /*session*/, SessionBridge& bridge,
                                                  const DesignEditorTheme& theme,
                                                  CanvasStageCallbacks callbacks, QWidget* parent) const {
    // Until the timeline panel is there, its row shows a plain surface.
    TimelinePanelFactory timelinePanel = [](EditorSession& /*session*/, const DesignEditorTheme& rowTheme,
                                            QWidget* rowParent) -> QWidget* {
        return new PlainColumnSurface(ThemeRole::rightColumnSurface, rowTheme, rowParent);
    };
    return new CanvasStage(bridge, theme, std::move(callbacks), precisionOverlays_, std::move(timelinePanel),
                           std::make_unique<NetworkImageFetcher>(), parent);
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
