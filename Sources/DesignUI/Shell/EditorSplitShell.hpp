#pragma once

#include "DesignUI/Shell/CenterTitlebarSegment.hpp"
#include "DesignUI/Shell/EditorViewProvider.hpp"
#include "DesignUI/Theme/DesignEditorTheme.hpp"
#include "DuzaziDurOred/Session/State/EditorPanelLayout.hpp"

#include <QVariantAnimation>
#include <QWidget>

#include <optional>

class QGraphicsOpacityEffect;

namespace zentik {

class EditorSession;
class LeftTitlebarSegment;
class PanelResizeHitArea;
class PanelToggleButton;
class SessionBridge;
class SidebarColumnSurface;

// The working surface of an editor window: the project column, the centre column with the title band's
// toolbar over the canvas stage, and the work column, side by side, with the panel toggles and page arrows
// floating over the title band. Widths come from the session's panel layout; a divider drag shows widths
// of its own and writes the session once, when it ends. Collapsing follows the session with a spring.
class EditorSplitShell final : public QWidget {
    Q_OBJECT

  public:
    static constexpr QPoint leftToggleInset{94, 12};
    static constexpr QPoint pageArrowsInset{138, 12};
    // From the top-right corner.
    static constexpr QPoint rightToggleInset{10, 12};

    // The callbacks are handed to the title band and the canvas stage unchanged.
    EditorSplitShell(SessionBridge& bridge, const DesignEditorTheme& theme, CenterTitlebarCallbacks callbacks,
                     const EditorViewProvider& provider, QWidget* parent = nullptr);
    ~EditorSplitShell() override;

    void setTheme(const DesignEditorTheme& theme);

    // The widths shown now: the session's for the shell's width, or the drag's while one goes on.
    EditorResolvedPanelWidths shownWidths() const;
    bool isResizingPanel() const noexcept { return isResizingPanel_; }

    // A drag on the strip of `panel` moved by `delta` since its press; the first call of a drag freezes
    // the widths it starts from.
    void resizePanel(EditorChromePanel panel, double delta);
    // Ends a drag: the widths it showed go to the session, once.
    void finishResize();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void buildColumns(const EditorViewProvider& provider);
    void buildFloatingControls();
    void followSession();
    void followCollapsedPanels();
    void showTitlebar();
    void layOut();
    void placeColumns(const EditorResolvedPanelWidths& widths, double collapse);
    void placeFloatingControls();
    EditorResolvedPanelWidths openWidths() const;

    SessionBridge& bridge_;
    EditorSession& session_;
    DesignEditorTheme theme_;
    CenterTitlebarCallbacks callbacks_;

    QWidget* leftClip_ = nullptr;
    SidebarColumnSurface* leftColumn_ = nullptr;
    LeftTitlebarSegment* leftTitlebar_ = nullptr;
    QWidget* leftSidebar_ = nullptr;
    QWidget* centerColumn_ = nullptr;
    CenterTitlebarSegment* centerTitlebar_ = nullptr;
    QWidget* canvasStage_ = nullptr;
    SidebarColumnSurface* rightColumn_ = nullptr;
    QWidget* workTitlebar_ = nullptr;
    QWidget* workContent_ = nullptr;
    QGraphicsOpacityEffect* rightFade_ = nullptr;
    PanelResizeHitArea* leftStrip_ = nullptr;
    PanelResizeHitArea* rightStrip_ = nullptr;
    PanelToggleButton* leftToggle_ = nullptr;
    QWidget* pageArrows_ = nullptr;
    PanelToggleButton* rightToggle_ = nullptr;

    std::optional<EditorResolvedPanelWidths> resizeStartWidths_;
    std::optional<EditorResolvedPanelWidths> liveResizeWidths_;
    bool isResizingPanel_ = false;

    EditorResolvedPanelWidths lastShownWidths_;
    // Collapse motion: the widths shown when it began, and how far (0 ... 1) it has gone to the session's.
    bool wasLeftCollapsed_ = false;
    bool wasRightCollapsed_ = false;
    EditorResolvedPanelWidths collapseFrom_;
    double collapseProgress_ = 1;
    QVariantAnimation collapseAnimation_;
};

} // namespace zentik
