/*
 * Lays out the editor's three columns by hand, with resize strips and floating buttons above them.
 * Session reports, window resizes, drags and animation ticks lead to one layout pass, which asks
 * for the widths to show and then places everything. Those widths come from a live drag, from a
 * blend between the last drawn and the target widths, or from the session. Buttons only report an
 * action; the shell moves once the session's collapsed state has changed. A drag stays local until
 * it ends, when its widths are stored in the session.
 */
#include "DesignUI/Shell/EditorSplitShell.hpp"

#include "DesignUI/Canvas/CanvasStage.hpp"
#include "DesignUI/Controls/ChromePrimitives.hpp"
#include "DesignUI/Controls/PanelResizeHitArea.hpp"
#include "DesignUI/Controls/PlainColumnSurface.hpp"
#include "DesignUI/Services/Motion.hpp"
#include "DesignUI/Services/SessionBridge.hpp"
#include "DesignUI/Shell/CollapseSpring.hpp"
#include "DesignUI/Shell/LeftTitlebarSegment.hpp"
#include "DesignUI/Shell/PanelResizeArithmetic.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"

#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace zentik {

namespace {

// A column's title bar above the view that fills the rest of it.
QWidget* stackedColumn(QWidget* titlebar, QWidget* body) {
    // The returned column has no parent, so the caller must give it one. The body alone has a
    // stretch factor and takes the height the title bar leaves.
    auto* column = new QWidget;
    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addWidget(titlebar);
    stack->addWidget(body, 1);
    titlebar->setParent(column);
    body->setParent(column);
    return column;
}

// Linear and not clamped: from 240 to 0 at progress 0.25 gives 180.
double mix(double from, double to, double progress) {
    return from + (to - from) * progress;
}

// One progress value drives all three widths, so if both ends add up to the same total, every step
// between them does too.
EditorResolvedPanelWidths mixedWidths(const EditorResolvedPanelWidths& from,
                                      const EditorResolvedPanelWidths& to, double progress) {
    return EditorResolvedPanelWidths{mix(from.leftWidth, to.leftWidth, progress),
                                     mix(from.centerWidth, to.centerWidth, progress),
                                     mix(from.rightWidth, to.rightWidth, progress)};
}

// Device pixels per point of the primary screen, read afresh; 1 without a screen.
double primaryScreenScale() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->devicePixelRatio() : 1.0;
}

CenterTitlebarSnapshot titlebarSnapshot(const EditorSession& session, const DesignEditorTheme& theme) {
    CenterTitlebarSnapshot snapshot;
    snapshot.title = session.title();
    snapshot.workspaceMode = session.workspaceMode();
    snapshot.themePreference = session.themePreference();
    snapshot.isLeftSidebarCollapsed = session.isPanelCollapsed(EditorChromePanel::leftSidebar);
    snapshot.isInspectorCollapsed = session.isPanelCollapsed(EditorChromePanel::inspector);
    snapshot.canUndo = session.canUndo();
    snapshot.canRedo = session.canRedo();
    snapshot.theme = theme;
    return snapshot;
}

// Only a plain surface is themed from here; a view of another type is left alone.
void followTheme(QWidget* view, const DesignEditorTheme& theme) {
    if (auto* plain = qobject_cast<PlainColumnSurface*>(view)) {
        plain->setTheme(theme);
    }
}

} // namespace

// The collapsed flags start from the session's state, so a panel already collapsed at start-up
// does not animate. They are read through session_, which must therefore be declared before them
// in the class.
EditorSplitShell::EditorSplitShell(SessionBridge& bridge, const DesignEditorTheme& theme,
                                   CenterTitlebarCallbacks callbacks, const EditorViewProvider& provider,
                                   QWidget* parent)
    : QWidget(parent), bridge_(bridge), session_(bridge.session()), theme_(theme),
      callbacks_(std::move(callbacks)),
      wasLeftCollapsed_(session_.isPanelCollapsed(EditorChromePanel::leftSidebar)),
      wasRightCollapsed_(session_.isPanelCollapsed(EditorChromePanel::inspector)) {
    setObjectName(QStringLiteral("editorSplitShell"));
    buildColumns(provider);
    buildFloatingControls();

    // The animation carries progress from 0 to 1 and not widths, so each tick reads the target
    // afresh and follows a window resized on the way.
    collapseAnimation_.setStartValue(0.0);
    collapseAnimation_.setEndValue(1.0);
    collapseAnimation_.setDuration(collapseSpringDurationMs);
    collapseAnimation_.setEasingCurve(collapseSpringCurve());
    connect(&collapseAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        collapseProgress_ = value.toDouble();
        layOut();
    });
    // Pins progress to exactly 1, whatever the curve's last value was, because the layout treats
    // anything below 1 as still moving. Stopping the animation early does not emit this signal, so
    // code that calls stop() must set the progress itself.
    connect(&collapseAnimation_, &QVariantAnimation::finished, this, [this] {
        collapseProgress_ = 1;
        layOut();
    });

    bridge_.watch({EditorSessionField::title, EditorSessionField::workspaceMode,
                   EditorSessionField::themePreference, EditorSessionField::canUndo,
                   EditorSessionField::canRedo},
                  this, &EditorSplitShell::showTitlebar);
    bridge_.watch({EditorSessionField::collapsedPanels}, this, &EditorSplitShell::followCollapsedPanels);
    bridge_.watch({EditorSessionField::panelLayout}, this, &EditorSplitShell::layOut);
}

EditorSplitShell::~EditorSplitShell() = default;

void EditorSplitShell::buildColumns(const EditorViewProvider& provider) {
    // The project column is clipped to its width, so it can shrink to nothing while it collapses.
    leftClip_ = new QWidget(this);
    leftClip_->setObjectName(QStringLiteral("projectColumn"));
    leftTitlebar_ = new LeftTitlebarSegment(bridge_, theme_);
    leftSidebar_ = provider.makeLeftSidebar(session_, bridge_, theme_, nullptr);
    // The column's parent is the clip and not the shell, so its geometry is relative to the clip,
    // which cuts off what reaches past it.
    leftColumn_ = new SidebarColumnSurface(theme_, SidebarDividerEdge::trailing, theme_.leftColumnSurface(),
                                           true, stackedColumn(leftTitlebar_, leftSidebar_), leftClip_);

    centerTitlebar_ = new CenterTitlebarSegment(titlebarSnapshot(session_, theme_), callbacks_);
    canvasStage_ = provider.makeCanvasStage(
        session_, bridge_, theme_, CanvasStageCallbacks{callbacks_.onChromeAction, callbacks_.onShowExamples},
        nullptr);
    centerColumn_ = stackedColumn(centerTitlebar_, canvasStage_);
    centerColumn_->setParent(this);
    centerColumn_->setObjectName(QStringLiteral("centerColumn"));

    workTitlebar_ = provider.makeWorkPanelTitlebar(session_, bridge_, theme_, nullptr);
    workContent_ = provider.makeWorkPanelContent(session_, bridge_, theme_, nullptr);
    rightColumn_ = new SidebarColumnSurface(theme_, SidebarDividerEdge::leading, theme_.rightColumnSurface(),
                                            false, stackedColumn(workTitlebar_, workContent_), this);
    rightColumn_->setObjectName(QStringLiteral("workColumn"));

    leftStrip_ = new PanelResizeHitArea(
        PanelResizeSide::left, theme_,
        [this](double delta) { resizePanel(EditorChromePanel::leftSidebar, delta); },
        [this] { finishResize(); }, this);
    rightStrip_ = new PanelResizeHitArea(
        PanelResizeSide::right, theme_,
        [this](double delta) { resizePanel(EditorChromePanel::inspector, delta); },
        [this] { finishResize(); }, this);
}

// The buttons are children of the shell and not of the columns, so they stay in place and usable
// while a side column is collapsed.
void EditorSplitShell::buildFloatingControls() {
    const auto report = [this](EditorChromeAction action) {
        if (callbacks_.onChromeAction) {
            callbacks_.onChromeAction(action);
        }
    };
    leftToggle_ = new PanelToggleButton(
        PanelToggleSide::left, wasLeftCollapsed_, theme_,
        [report] { report(EditorChromeAction::toggleLeftSidebar); }, this);
    leftToggle_->setObjectName(QStringLiteral("leftPanelToggle"));
    pageArrows_ = new HeaderNavigationButtons(report, this);
    pageArrows_->setObjectName(QStringLiteral("pageArrows"));
    rightToggle_ = new PanelToggleButton(
        PanelToggleSide::right, wasRightCollapsed_, theme_,
        [report] { report(EditorChromeAction::toggleInspector); }, this);
    rightToggle_->setObjectName(QStringLiteral("rightPanelToggle"));
    for (QWidget* control :
         {static_cast<QWidget*>(leftToggle_), pageArrows_, static_cast<QWidget*>(rightToggle_)}) {
        // No layout manages these buttons, so they must be sized here; the right toggle's position
        // is later worked out from its width.
        control->adjustSize();
    }
}

void EditorSplitShell::setTheme(const DesignEditorTheme& theme) {
    // Stored first, because the title bar snapshot at the end is built from the member.
    theme_ = theme;
    leftColumn_->setTheme(theme, theme.leftColumnSurface());
    rightColumn_->setTheme(theme, theme.rightColumnSurface());
    leftTitlebar_->setTheme(theme);
    for (QWidget* view : {leftSidebar_, canvasStage_, workTitlebar_, workContent_}) {
        followTheme(view, theme);
    }
    leftStrip_->setTheme(theme);
    rightStrip_->setTheme(theme);
    leftToggle_->setTheme(theme);
    rightToggle_->setTheme(theme);
    showTitlebar();
}

void EditorSplitShell::showTitlebar() {
    centerTitlebar_->setSnapshot(titlebarSnapshot(session_, theme_));
}

// Starts a collapse or an opening when either side's state has really changed; a report that
// changes neither must not restart the animation.
void EditorSplitShell::followCollapsedPanels() {
    const bool isLeftCollapsed = session_.isPanelCollapsed(EditorChromePanel::leftSidebar);
    const bool isRightCollapsed = session_.isPanelCollapsed(EditorChromePanel::inspector);
    if (isLeftCollapsed == wasLeftCollapsed_ && isRightCollapsed == wasRightCollapsed_) {
        return;
    }
    // Starts from the widths last drawn, so a reversal does not jump: a 240 wide column caught at
    // 120 while closing grows back from 120.
    collapseFrom_ = lastShownWidths_;
    wasLeftCollapsed_ = isLeftCollapsed;
    wasRightCollapsed_ = isRightCollapsed;
    leftToggle_->setCollapsed(isLeftCollapsed);
    rightToggle_->setCollapsed(isRightCollapsed);
    showTitlebar();
    collapseAnimation_.stop();
    // During a drag the new state is shown at once, since live widths take precedence over a
    // blend.
    if (isResizingPanel_) {
        collapseProgress_ = 1;
        layOut();
        return;
    }
    collapseProgress_ = 0;
    // Draws the starting widths before the first tick, which also makes a column that is about to
    // open visible.
    layOut();
    Motion::start(collapseAnimation_);
}

// A live drag comes first, then a running collapse, then the session's resolved widths. A progress
// of 1 or more shows the target itself, so a blend never goes past it.
EditorResolvedPanelWidths EditorSplitShell::shownWidths() const {
    if (liveResizeWidths_) {
        return *liveResizeWidths_;
    }
    const EditorResolvedPanelWidths target = session_.resolvedPanelWidths(width());
    return collapseProgress_ < 1 ? mixedWidths(collapseFrom_, target, collapseProgress_) : target;
}

// The widths as if neither panel were collapsed: the size a side column's content keeps while the
// column moves.
EditorResolvedPanelWidths EditorSplitShell::openWidths() const {
    return session_.panelLayout().resolvedWidths(width(), false, false);
}

void EditorSplitShell::resizePanel(EditorChromePanel panel, double delta) {
    // The first call of a drag fixes the starting widths, and each delta is applied to those, not
    // to the previous step. Deltas of 5 and then 12 on a 240 wide panel work from 240 both times.
    // They are taken before the collapse is ended below, so the drag starts from what is on
    // screen.
    const EditorResolvedPanelWidths current = resizeStartWidths_.value_or(shownWidths());
    resizeStartWidths_ = current;
    isResizingPanel_ = true;
    // A drag never animates: a collapse under way jumps to its end.
    collapseAnimation_.stop();
    collapseProgress_ = 1;
    liveResizeWidths_ =
        liveResizeWidths(session_.panelLayout(), panel, width(), current, delta, primaryScreenScale(),
                         session_.isPanelCollapsed(EditorChromePanel::leftSidebar),
                         session_.isPanelCollapsed(EditorChromePanel::inspector));
    layOut();
}

void EditorSplitShell::finishResize() {
    // The widths are stored before the live ones are dropped, so the layout below reads the new
    // values from the session. A finish without a drag step stores nothing.
    if (liveResizeWidths_) {
        session_.setResolvedPanelWidths(width(), liveResizeWidths_->leftWidth, liveResizeWidths_->rightWidth);
    }
    isResizingPanel_ = false;
    resizeStartWidths_.reset();
    liveResizeWidths_.reset();
    layOut();
}

void EditorSplitShell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut();
}

void EditorSplitShell::layOut() {
    // Columns first: placing them raises the resize strips, and the buttons must then be raised
    // above those.
    placeColumns(shownWidths(), collapseProgress_);
    placeFloatingControls();
}

void EditorSplitShell::placeColumns(const EditorResolvedPanelWidths& widths, double collapse) {
    // Remembered on every pass as the starting point of the next collapse.
    lastShownWidths_ = widths;
    const bool isCollapsing = collapse < 1;
    const bool isLeftCollapsed = session_.isPanelCollapsed(EditorChromePanel::leftSidebar);
    const bool isRightCollapsed = session_.isPanelCollapsed(EditorChromePanel::inspector);
    const EditorResolvedPanelWidths open = openWidths();
    const int total = width();
    const int rowHeight = height();
    const int left = static_cast<int>(std::lround(widths.leftWidth));
    // Rounds the shared edge and not the centre's width, so columns meet without gaps. Widths of
    // 240.4 and 700.4 put the edges at 240 and 941, and in a 1200 wide shell the right column gets
    // the remaining 259. The lower bound keeps the centre from a negative width.
    const int rightEdge =
        std::max(left, static_cast<int>(std::lround(widths.leftWidth + widths.centerWidth)));
    const int right = std::max(0, total - rightEdge);

    // While it moves, a side column keeps its open width and is clipped or slid, so its content does not
    // squeeze.
    leftClip_->setGeometry(0, 0, left, rowHeight);
    leftClip_->setVisible(!isLeftCollapsed || isCollapsing);
    // With an open width of 240 and 90 shown, the column stays 240 wide and the clip hides the
    // other 150. At rest the two widths are equal.
    const int leftColumnWidth =
        isCollapsing ? std::max(left, static_cast<int>(std::lround(open.leftWidth))) : left;
    leftColumn_->setGeometry(0, 0, leftColumnWidth, rowHeight);
    // The strip lies inside the left column's trailing edge, while the right strip starts at the
    // right column's leading edge, so neither covers the centre.
    leftStrip_->setGeometry(left - PanelResizeHitArea::stripWidth, 0, PanelResizeHitArea::stripWidth,
                            rowHeight);
    leftStrip_->setVisible(!isLeftCollapsed);

    centerColumn_->setGeometry(left, 0, rightEdge - left, rowHeight);

    // The right column has no clip of its own: it keeps its open width, slides past the shell's
    // edge and is cut off there.
    const int rightColumnWidth =
        isCollapsing ? std::max(right, static_cast<int>(std::lround(open.rightWidth))) : right;
    rightColumn_->setGeometry(rightEdge, 0, rightColumnWidth, rowHeight);
    rightColumn_->setVisible(!isRightCollapsed || isCollapsing);
    if (isCollapsing && rightColumn_->isVisible() && rightColumnWidth > 0) {
        if (rightFade_ == nullptr) {
            rightFade_ = new QGraphicsOpacityEffect(rightColumn_);
            rightColumn_->setGraphicsEffect(rightFade_);
        }
        // Opacity is the share of the column still inside the shell: 75 of 300 gives 0.25.
        rightFade_->setOpacity(std::clamp(static_cast<double>(right) / rightColumnWidth, 0.0, 1.0));
    } else if (rightFade_ != nullptr) {
        // The widget owns its effect and deletes it here, so the pointer must be cleared along
        // with it.
        rightColumn_->setGraphicsEffect(nullptr);
        rightFade_ = nullptr;
    }
    rightStrip_->setGeometry(rightEdge, 0, PanelResizeHitArea::stripWidth, rowHeight);
    rightStrip_->setVisible(!isRightCollapsed);
    leftStrip_->raise();
    rightStrip_->raise();
}

void EditorSplitShell::placeFloatingControls() {
    leftToggle_->move(leftToggleInset);
    pageArrows_->move(pageArrowsInset);
    // Measured from the right edge, so it moves with the window: a width of 1200, an inset of 12
    // and a 28 wide button give 1160.
    rightToggle_->move(width() - rightToggleInset.x() - rightToggle_->width(), rightToggleInset.y());
    leftToggle_->raise();
    pageArrows_->raise();
    rightToggle_->raise();
}

} // namespace zentik
