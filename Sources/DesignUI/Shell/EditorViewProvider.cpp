#include "DesignUI/Shell/EditorViewProvider.hpp"

#include "DesignUI/Canvas/CanvasPrecisionOverlaysPreference.hpp"
#include "DesignUI/Canvas/CanvasStage.hpp"
#include "DesignUI/Canvas/RemoteImages.hpp"
#include "DesignUI/Inspector/RightInspector.hpp"
#include "DesignUI/Panels/Terminal/WorkTerminalPlaceholder.hpp"
#include "DesignUI/Panels/WorkPanelContent.hpp"
#include "DesignUI/Panels/WorkPanelTitlebar.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"

#include <QKeyEvent>
#include <QPainter>

#include <utility>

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

QWidget* EditorViewProvider::makePresentationPlayer(EditorSession& /*session*/, SessionBridge& /*bridge*/,
                                                    const DesignEditorTheme& theme,
                                                    PresentationPlayerInputs inputs, QWidget* parent) const {
    return new PlainPlayerSurface(theme, std::move(inputs.onExit), parent);
}

QWidget* EditorViewProvider::makePrototypePlayer(EditorSession& /*session*/, SessionBridge& /*bridge*/,
                                                 const DesignEditorTheme& theme, PrototypePlayerInputs inputs,
                                                 QWidget* parent) const {
    return new PlainPlayerSurface(theme, std::move(inputs.onExit), parent);
}

PlainPlayerSurface::PlainPlayerSurface(const DesignEditorTheme& theme, std::function<void()> onExit,
                                       QWidget* parent)
    : QWidget(parent), theme_(theme), onExit_(std::move(onExit)) {
    setFocusPolicy(Qt::StrongFocus);
}

void PlainPlayerSurface::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(theme_.canvasBackground()));
}

void PlainPlayerSurface::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && onExit_) {
        event->accept();
        onExit_();
        return;
    }
    QWidget::keyPressEvent(event);
}

PlainEditorViewProvider::PlainEditorViewProvider(TerminalPTYRegistry& terminals)
    : precisionOverlays_(
          std::make_shared<CanvasPrecisionOverlaysPreference>(DefaultsStore(DefaultsStore::userFolder()))),
      terminals_(&terminals) {}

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
    auto* content = new WorkPanelContent(bridge, theme, parent);
    content->setDesignPage(new RightInspector(bridge));
    content->setTerminalPage(new WorkTerminalPlaceholder(bridge, *terminals_, theme));
    return content;
}

} // namespace zentik
