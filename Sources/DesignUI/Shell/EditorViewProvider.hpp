#pragma once

#include "DesignUI/Shell/ChromePrimitives.hpp"
#include "DesignUI/Theme/DesignEditorTheme.hpp"

#include <QWidget>

#include <functional>
#include <memory>

namespace zentik {

class CanvasPrecisionOverlaysPreference;
class EditorSession;
class SessionBridge;

// What the canvas stage may ask of the window besides its own work.
struct CanvasStageCallbacks {
    ChromeActionHandler onChromeAction;
    std::function<void()> onShowExamples;
};

// Makes the views that fill the shell's columns, one factory per slot. The panels and the canvas provide
// their own; the shell and its tests stand without them. Each view is made once, as a child of `parent`.
class EditorViewProvider {
  public:
    virtual ~EditorViewProvider() = default;

    virtual QWidget* makeLeftSidebar(EditorSession& session, SessionBridge& bridge,
                                     const DesignEditorTheme& theme, QWidget* parent) const = 0;
    virtual QWidget* makeCanvasStage(EditorSession& session, SessionBridge& bridge,
                                     const DesignEditorTheme& theme, CanvasStageCallbacks callbacks,
                                     QWidget* parent) const = 0;
    virtual QWidget* makeWorkPanelTitlebar(EditorSession& session, SessionBridge& bridge,
                                           const DesignEditorTheme& theme, QWidget* parent) const = 0;
    virtual QWidget* makeWorkPanelContent(EditorSession& session, SessionBridge& bridge,
                                          const DesignEditorTheme& theme, QWidget* parent) const = 0;
};

// A plain surface in one colour role of the window's theme.
class PlainColumnSurface final : public QWidget {
    Q_OBJECT

  public:
    PlainColumnSurface(ThemeRole role, const DesignEditorTheme& theme, QWidget* parent);

    ThemeRole role() const noexcept { return role_; }
    void setTheme(const DesignEditorTheme& theme);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    ThemeRole role_;
    DesignEditorTheme theme_;
};

// The canvas stage and the work column's title band and panel; until the project column's panels are there,
// its slot is a plain surface in its role.
class PlainEditorViewProvider final : public EditorViewProvider {
  public:
    PlainEditorViewProvider();

    QWidget* makeLeftSidebar(EditorSession& session, SessionBridge& bridge, const DesignEditorTheme& theme,
                             QWidget* parent) const override;
    QWidget* makeCanvasStage(EditorSession& session, SessionBridge& bridge, const DesignEditorTheme& theme,
                             CanvasStageCallbacks callbacks, QWidget* parent) const override;
    QWidget* makeWorkPanelTitlebar(EditorSession& session, SessionBridge& bridge,
                                   const DesignEditorTheme& theme, QWidget* parent) const override;
    QWidget* makeWorkPanelContent(EditorSession& session, SessionBridge& bridge,
                                  const DesignEditorTheme& theme, QWidget* parent) const override;

  private:
    // The stored choice of precision overlays, shared by every canvas this provider makes.
    std::shared_ptr<CanvasPrecisionOverlaysPreference> precisionOverlays_;
};

} // namespace zentik
