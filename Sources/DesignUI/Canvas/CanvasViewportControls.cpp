/*
 * Lays out two zoom buttons around a menu button and passes what the user does on to callbacks
 * given at construction, without ever changing the zoom itself. A click, a menu entry and a
 * shortcut for the same action end in the same callback. The new zoom comes back through setState,
 * which refreshes the icons, the enabled flags, the percentage and the check mark. It also stores
 * the theme that paintEvent later draws the background with.
 */
#include "DesignUI/Canvas/CanvasViewportControls.hpp"

#include "DesignUI/Canvas/CanvasMaterial.hpp"
#include "DesignUI/Controls/EditorShortcutKeys.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/MenuButtonArrow.hpp"
#include "DesignUI/Theme/SymbolIcons.hpp"
#include "DuzaziDurOred/Session/State/EditorActions.hpp"

#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QShortcut>
#include <QToolButton>

namespace zentik {

namespace {

constexpr int zoomControlSpacing = 6;
constexpr int zoomControlPadding = 8;
constexpr double zoomControlCornerRadius = 8;
constexpr int zoomControlMenuMinimumWidth = 70;

// The tool tip doubles as the accessible name, since the buttons otherwise show just an icon or a
// percentage. Qt::NoFocus leaves the keyboard focus where it was when a button is clicked.
QToolButton* zoomControlZoomButton(const QString& toolTip, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setToolTip(toolTip);
    button->setAccessibleName(toolTip);
    button->setAutoRaise(false);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// The shortcut is a child of `owner` and dies with it, and `owner` is also the context of the
// connection. Qt::WindowShortcut lets the keys work wherever the focus is in that window, which
// matters because the buttons themselves take no focus.
void zoomControlBindShortcut(QWidget& owner, const QKeySequence& keys, std::function<void()> activated) {
    auto* shortcut = new QShortcut(keys, &owner);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, &owner, std::move(activated));
}

// The keys the editor's action table gives an action; the window's menus leave the zoom actions to the
// canvas.
void zoomControlBindActionShortcut(QWidget& owner, EditorActionID id,
                                   const std::function<void()>& activated) {
    // An action without a descriptor or without a shortcut binds nothing; one with several key
    // sequences gets a QShortcut for each, all with the same callback.
    const std::optional<EditorActionDescriptor> descriptor = EditorActionRegistry::descriptor(id);
    if (!descriptor || !descriptor->shortcut) {
        return;
    }
    for (const QKeySequence& keys : keySequences(*descriptor->shortcut)) {
        zoomControlBindShortcut(owner, keys, activated);
    }
}

} // namespace

CanvasViewportControls::CanvasViewportControls(CanvasViewportControlsCallbacks callbacks, QWidget* parent)
    : QWidget(parent), callbacks_(std::move(callbacks)),
      zoomOut_(zoomControlZoomButton(QStringLiteral("Zoom out"), this)),
      zoomMenu_(zoomControlZoomButton(QStringLiteral("Zoom options"), this)),
      zoomIn_(zoomControlZoomButton(QStringLiteral("Zoom in"), this)), menu_(new QMenu(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(zoomControlPadding, zoomControlPadding, zoomControlPadding, zoomControlPadding);
    row->setSpacing(zoomControlSpacing);
    // The widget is held at the layout's size hint, so it resizes itself when a longer percentage
    // needs more room.
    row->setSizeConstraint(QLayout::SetFixedSize);
    row->addWidget(zoomOut_, 0, Qt::AlignVCenter);
    row->addWidget(zoomMenu_, 0, Qt::AlignVCenter);
    row->addWidget(zoomIn_, 0, Qt::AlignVCenter);
    // Texts that need less than this width leave the row alone, so the zoom-in button does not
    // shift under the pointer while the zoom changes.
    zoomMenu_->setMinimumWidth(zoomControlMenuMinimumWidth);
    zoomMenu_->setPopupMode(QToolButton::InstantPopup);
    zoomMenu_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    zoomMenu_->setMenu(menu_);
    centreMenuArrow(*zoomMenu_);
    // Must run before setState below, which dereferences the precisionToggle_ created here.
    buildMenu();

    connect(zoomOut_, &QToolButton::clicked, this, [this] { call(callbacks_.onZoomOut); });
    connect(zoomIn_, &QToolButton::clicked, this, [this] { call(callbacks_.onZoomIn); });
    // Each key is bound here only: an ambiguous shortcut fires neither binding. At a limit the step keeps
    // the limit, as the disabled button would.
    zoomControlBindShortcut(*this, QKeySequence(Qt::CTRL | Qt::Key_Minus),
                            [this] { call(callbacks_.onZoomOut); });
    zoomControlBindShortcut(*this, QKeySequence(Qt::CTRL | Qt::Key_Plus),
                            [this] { call(callbacks_.onZoomIn); });
    // On layouts where plus is typed with Shift, the key press can carry the Shift modifier;
    // Ctrl+= serves those where plus shares the key with the equals sign.
    zoomControlBindShortcut(*this, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Plus),
                            [this] { call(callbacks_.onZoomIn); });
    zoomControlBindShortcut(*this, QKeySequence(Qt::CTRL | Qt::Key_Equal),
                            [this] { call(callbacks_.onZoomIn); });
    zoomControlBindActionShortcut(*this, EditorActionID::zoomToFit, [this] { call(callbacks_.onZoomToFit); });
    zoomControlBindActionShortcut(*this, EditorActionID::zoomToActualSize,
                                  [this] { call(callbacks_.onZoomToActualSize); });
    // Shows the defaults (100%, both buttons enabled, overlays checked) until the first state
    // arrives from outside.
    setState({}, theme_);
}

void CanvasViewportControls::buildMenu() {
    connect(menu_->addAction(QStringLiteral("Fit to view")), &QAction::triggered, this,
            [this] { call(callbacks_.onZoomToFit); });
    connect(menu_->addAction(QStringLiteral("Actual size")), &QAction::triggered, this,
            [this] { call(callbacks_.onZoomToActualSize); });
    menu_->addSeparator();
    connect(menu_->addAction(QStringLiteral("Zoom out")), &QAction::triggered, this,
            [this] { call(callbacks_.onZoomOut); });
    connect(menu_->addAction(QStringLiteral("Zoom in")), &QAction::triggered, this,
            [this] { call(callbacks_.onZoomIn); });
    menu_->addSeparator();
    precisionToggle_ = menu_->addAction(QStringLiteral("Show precision overlays"));
    precisionToggle_->setCheckable(true);
    // Listens to triggered, not toggled: setChecked in setState emits toggled but not triggered,
    // so applying a state does not call the callback back.
    connect(precisionToggle_, &QAction::triggered, this, [this](bool checked) {
        if (callbacks_.onShowsPrecisionOverlaysChanged) {
            callbacks_.onShowsPrecisionOverlaysChanged(checked);
        }
    });
}

void CanvasViewportControls::setState(const CanvasViewportControlsState& state,
                                      const DesignEditorTheme& theme) {
    // The constructor passes theme_ itself, so this can be a self-assignment.
    theme_ = theme;
    // The buttons and the menu in the window's colours, also where the canvas stands alone.
    setPalette(editorPalette(theme));
    const QColor tint = toQColor(theme.strongForeground());
    zoomOut_->setIcon(SymbolIcons::icon("minus.magnifyingglass", tint));
    zoomIn_->setIcon(SymbolIcons::icon("plus.magnifyingglass", tint));
    zoomOut_->setEnabled(state.canZoomOut);
    zoomIn_->setEnabled(state.canZoomIn);
    zoomMenu_->setText(QString::number(state.zoomPercent) + QLatin1Char('%'));
    precisionToggle_->setChecked(state.showsPrecisionOverlays);
    update();
}

// Calling an empty std::function throws std::bad_function_call, so an action whose callback was
// left unset does nothing instead.
void CanvasViewportControls::call(const std::function<void()>& callback) const {
    if (callback) {
        callback();
    }
}

void CanvasViewportControls::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    paintCanvasMaterial(painter, QRectF(rect()), zoomControlCornerRadius, theme_);
}

} // namespace zentik
